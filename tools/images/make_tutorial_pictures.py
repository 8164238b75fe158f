#!/usr/bin/env python3
"""Draws the tutorial's hint pictures (the pointing hand, the thumbs-up hand, the single arrow, the
three arrows and the swipe of the camera hints, the stage map's ring, the speech panel's next button
and the dim) as PNG
files with straight alpha, in the game scene's style: rounded shapes with thick dark outlines, so
a six-year-old reads them at a glance over the stage.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_tutorial_pictures.py data/Images/Tutorial
and commit the result. Only the standard library is used.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_game_pictures import OUTLINE, outlined_polygon, round_button  # noqa: E402
from make_home_pictures import SKIN, YELLOW, thick_line  # noqa: E402
from make_report_pictures import INK, WHITE, Picture, rgb  # noqa: E402

SKIN_SHADE = rgb('E0A57E')
CUFF = rgb('2F80ED')


def outlined_rounded_rect(p, left, top, right, bottom, radius, colour):
    p.rounded_rect(left - OUTLINE, top - OUTLINE, right + OUTLINE, bottom + OUTLINE, radius + OUTLINE, INK)
    p.rounded_rect(left, top, right, bottom, radius, colour)


def pointing_hand():
    """A hand with its index finger up beside the thumb and the other three fingers folded: the
    fingertip, near the picture's top left third, is where the child presses."""
    p = Picture(128, 160)
    # Ink first for every part, so the outlines merge into one shape.
    for grow, skin in ((OUTLINE, INK), (0, None)):
        fill = skin or SKIN
        p.rounded_rect(38 - grow, 8 - grow, 62 + grow, 92 + grow, 12 + grow, fill)    # the finger
        p.rounded_rect(30 - grow, 62 - grow, 104 + grow, 130 + grow, 22 + grow, fill)  # the palm
        p.rounded_rect(14 - grow, 76 - grow, 44 + grow, 104 + grow, 14 + grow, fill)   # the thumb
    for left in (66, 80, 94):  # the three folded fingers
        p.rounded_rect(left - 1, 62, left + 12, 86, 6, SKIN_SHADE)
        p.rounded_rect(left, 64, left + 10, 82, 5, SKIN)
    p.rounded_rect(42, 14, 58, 30, 7, rgb('FFFFFF', 0.55))  # the nail
    outlined_rounded_rect(p, 36, 128, 98, 150, 6, CUFF)
    return p


def good_hand():
    """A thumbs-up: the step was done right."""
    p = Picture(128, 144)
    for grow, skin in ((OUTLINE, INK), (0, None)):
        fill = skin or SKIN
        p.rounded_rect(48 - grow, 10 - grow, 74 + grow, 70 + grow, 13 + grow, fill)    # the thumb
        p.rounded_rect(28 - grow, 52 - grow, 104 + grow, 118 + grow, 20 + grow, fill)  # the fist
    for top in (66, 82, 98):
        p.rounded_rect(80, top, 104, top + 4, 2, SKIN_SHADE)
    outlined_rounded_rect(p, 16, 56, 34, 122, 6, CUFF)
    for cx, cy, r in ((100, 24, 7), (114, 44, 5), (20, 28, 5)):  # sparkles
        p.circle(cx, cy, r + 3, INK)
        p.circle(cx, cy, r, YELLOW)
    return p


def arrow():
    """A fat yellow arrow pointing down at what to press."""
    p = Picture(112, 144)
    outlined_polygon(p, [(34, 10), (78, 10), (78, 74), (102, 74), (56, 132), (10, 74), (34, 74)], YELLOW)
    p.rounded_rect(42, 18, 52, 66, 5, rgb('FFFFFF', 0.5))
    return p


def three_arrows():
    """Three arrows along a curve: turn the stage round with a finger."""
    p = Picture(256, 128)
    for i, alpha in enumerate((0.55, 0.8, 1.0)):
        left = 26 + i * 72
        lift = 18 - abs(i - 1) * 14
        points = [(left, 40 + lift), (left + 44, 64 + lift - 10), (left, 88 + lift - 20)]
        outlined_polygon(p, points, rgb('FFC928', alpha), grow=9)
    return p


def swipe():
    """A fading trail with the pointing hand at its end: drag across the stage."""
    p = Picture(320, 176)

    def trail(width, colour):
        for x in range(24, 200, 4):
            fade = (x - 24) / 176
            p.circle(x, 40, width / 2 * (0.4 + 0.6 * fade), rgb(colour, 0.25 + 0.6 * fade))

    trail(30, '0B1530')
    trail(18, 'FFFFFF')
    hand = pointing_hand()
    for y in range(hand.height):
        for x in range(hand.width):
            colour = hand.pixels[y][x]
            if colour[3] > 0 and 180 + x < p.width and 12 + y < p.height:
                p.blend(180 + x, 12 + y, colour, 1.0)
    return p


def ring():
    """A thick yellow ring with a dark edge, drawn round the mission to play."""
    p = Picture(160, 160)
    p.ring(80, 80, 76, 54, INK)
    p.ring(80, 80, 70, 60, YELLOW)
    return p


def next_button():
    """The speech panel's round green button with a white play arrow: go on."""
    p = round_button('3DB36B', '23824A')
    outlined_polygon(p, [(44, 32), (78, 54), (44, 76)], WHITE, grow=7)
    return p


def dim():
    """The overlay's one dark colour; the panel sets how much of it shows."""
    p = Picture(8, 8)
    p.fill(lambda x, y: True, rgb('0B1530'))
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    pointing_hand().write(out / 'Hand_Point.png')
    good_hand().write(out / 'Hand_Good.png')
    arrow().write(out / 'Arrow.png')
    three_arrows().write(out / 'Arrows_Three.png')
    swipe().write(out / 'Swipe.png')
    ring().write(out / 'Ring.png')
    next_button().write(out / 'Button_Next.png')
    dim().write(out / 'Dim.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/Tutorial')
