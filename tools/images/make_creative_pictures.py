#!/usr/bin/env python3
"""Draws the created maps' pictures (the map editor's palette of things to place, the flames of
the three most played missions with their rank, the mark of a mission in the latest list, the button that brings the board back into view, the result's marks
for the shortest program and for one that could be shorter, the badges that place, remove and turn
an object being moved)
as PNG files with straight alpha, in the stage's colours with the game's thick dark outlines.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_creative_pictures.py data/Images/CreativeSpace
and commit the result. Only the standard library is used.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_game_pictures import OUTLINE, outlined_polygon  # noqa: E402
from make_home_pictures import thick_line  # noqa: E402
from make_report_pictures import INK, WHITE, Picture, rgb, star_points  # noqa: E402


def arc(p, cx, cy, radius, width, start, end, colour):
    """A stroke along the circle from `start` to `end` degrees (clockwise on the picture, 0 = right)."""
    def inside(x, y):
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        on = start <= angle <= end if start <= end else angle >= start or angle <= end
        return on and abs(math.hypot(x - cx, y - cy) - radius) <= width / 2
    p.fill(inside, colour)
    for angle in (start, end):
        a = math.radians(angle)
        p.circle(cx + radius * math.cos(a), cy + radius * math.sin(a), width / 2, colour)


# Numerals as strokes in a 0..1 box (x right, y down): lines and arcs.
NUMERALS = {
    1: [('line', 0.5, 0.0, 0.5, 1.0), ('line', 0.5, 0.0, 0.25, 0.22)],
    2: [('arc', 0.5, 0.28, 0.28, 180, 20), ('line', 0.76, 0.4, 0.2, 1.0), ('line', 0.2, 1.0, 0.82, 1.0)],
    3: [('arc', 0.5, 0.26, 0.26, 190, 90), ('arc', 0.5, 0.74, 0.26, 270, 170)],
}


def numeral(p, digit, left, top, width, height, stroke, colour):
    for part in NUMERALS[digit]:
        if part[0] == 'line':
            _, x0, y0, x1, y1 = part
            thick_line(p, left + x0 * width, top + y0 * height, left + x1 * width, top + y1 * height, stroke, colour)
        else:
            _, cx, cy, r, start, end = part
            arc(p, left + cx * width, top + cy * height, r * height, stroke, start, end, colour)


def flame_points(cx, bottom, width, height):
    """A flame: a round belly and three tongues, the middle one the tallest."""
    points = []
    for i in range(0, 181, 10):  # the belly, from the right round to the left
        a = math.radians(i)
        points.append((cx + width / 2 * math.cos(a), bottom - width / 2 + width / 2 * math.sin(a)))
    top = bottom - height
    points += [(cx - width / 2, bottom - width * 0.7), (cx - width * 0.34, top + height * 0.3),
               (cx - width * 0.16, bottom - width * 0.85), (cx, top), (cx + width * 0.16, bottom - width * 0.85),
               (cx + width * 0.34, top + height * 0.3), (cx + width / 2, bottom - width * 0.7)]
    return points


def fire(rank):
    """The flame of a most played mission, hottest for the first, with its rank in white."""
    outer, inner = {1: ('FF5A2E', 'FFC928'), 2: ('FF8A2E', 'FFD866'), 3: ('FFA64D', 'FFE39A')}[rank]
    p = Picture(128, 128)
    outlined_polygon(p, flame_points(64, 120, 92, 114), rgb(outer), grow=OUTLINE)
    p.polygon(flame_points(64, 112, 62, 74), rgb(inner))
    numeral(p, rank, 50, 64, 28, 40, 12 + 2 * OUTLINE, INK)
    numeral(p, rank, 50, 64, 28, 40, 12, WHITE)
    return p


def astronaut_start():
    """The start: the astronaut's helmet on its white pad, the yellow mark showing where it faces."""
    p = Picture(128, 128)
    p.fill(lambda x, y: ((x - 64) / 58) ** 2 + ((y - 104) / 20) ** 2 <= 1, INK)
    p.fill(lambda x, y: ((x - 64) / 52) ** 2 + ((y - 102) / 15) ** 2 <= 1, rgb('F5F5F5'))
    p.rounded_rect(40, 58, 88, 104, 16, INK)
    p.rounded_rect(46, 62, 82, 100, 12, rgb('F0F0F0'))
    p.circle(64, 44, 36, INK)
    p.circle(64, 44, 30, WHITE)
    p.rounded_rect(40, 30, 88, 58, 14, rgb('3F8CE6'))
    p.circle(52, 38, 5, rgb('FFFFFF', 0.7))
    p.rounded_rect(56, 110, 72, 124, 4, rgb('F2C12E'))
    return p


def end_ring():
    """The end: a golden ring standing on the ground with the pink flag beside it."""
    p = Picture(128, 128)
    p.fill(lambda x, y: ((x - 58) / 44) ** 2 + ((y - 112) / 12) ** 2 <= 1, rgb('3A3A4A', 0.35))
    p.ring(58, 64, 46, 22, INK)
    p.ring(58, 64, 40, 28, rgb('FFE58A'))
    p.ring(58, 64, 40, 36, rgb('E0B840'))
    thick_line(p, 104, 16, 104, 116, 8 + OUTLINE, INK)
    thick_line(p, 104, 16, 104, 116, 8, WHITE)
    outlined_polygon(p, [(106, 14), (126, 26), (106, 40)], rgb('FF3B6E'), grow=4)
    return p


def obstacle():
    """A rock of metal the astronaut cannot pass: a riveted block in the stage's grey."""
    p = Picture(128, 128)
    p.rounded_rect(10, 18, 118, 118, 16, INK)
    p.rounded_rect(16, 30, 112, 112, 10, rgb('4A5160'))
    p.rounded_rect(16, 24, 112, 100, 10, rgb('606878'))
    p.rounded_rect(24, 32, 104, 40, 4, rgb('FFFFFF', 0.25))
    for x, y in ((30, 52), (98, 52), (30, 88), (98, 88)):
        p.circle(x, y, 6, rgb('3A3F4A'))
        p.circle(x - 1, y - 1, 3, rgb('8A93A6'))
    return p


def crystal():
    """The crystal to collect: a cut gem in the stage's green."""
    p = Picture(128, 128)
    outline = [(64, 4), (112, 44), (64, 124), (16, 44)]
    outlined_polygon(p, outline, rgb('22E6A0'), grow=OUTLINE)
    p.polygon([(64, 4), (112, 44), (64, 44)], rgb('7DF5C9'))
    p.polygon([(16, 44), (64, 44), (64, 124)], rgb('14B37B'))
    p.polygon([(40, 24), (52, 14), (58, 30)], rgb('FFFFFF', 0.6))
    return p


def recentre_icon():
    """Four corners of a frame round a dot: bring the whole board back into view."""
    p = Picture(96, 96)
    corners = ((16, 16, 1, 1), (80, 16, -1, 1), (16, 80, 1, -1), (80, 80, -1, -1))
    for width, colour in ((12 + 2 * OUTLINE, INK), (12, WHITE)):
        for x, y, dx, dy in corners:
            thick_line(p, x, y, x + 22 * dx, y, width, colour)
            thick_line(p, x, y, x, y + 22 * dy, width, colour)
    p.circle(48, 48, 12 + OUTLINE, INK)
    p.circle(48, 48, 12, WHITE)
    return p


def perfect_mark():
    """A gold medal with a white star on its red ribbon: the shortest program was found."""
    p = Picture(128, 128)
    outlined_polygon(p, [(30, 4), (58, 4), (70, 52), (42, 52)], rgb('E5533D'), grow=4)
    outlined_polygon(p, [(70, 4), (98, 4), (86, 52), (58, 52)], rgb('FF7A5C'), grow=4)
    p.circle(64, 80, 44, INK)
    p.circle(64, 80, 38, rgb('E0A800'))
    p.circle(64, 77, 35, rgb('FFC928'))
    p.polygon(star_points(64, 79, 26, 11), INK)
    p.polygon(star_points(64, 78, 21, 9), WHITE)
    return p


def not_best_mark():
    """A lit bulb: it works, and a shorter program is still to be found."""
    p = Picture(128, 128)
    p.circle(64, 52, 42, INK)
    p.rounded_rect(42, 80, 86, 122, 10, INK)
    p.circle(64, 52, 36, rgb('FFE58A'))
    p.rounded_rect(48, 84, 80, 96, 4, rgb('FFE58A'))
    p.rounded_rect(48, 98, 80, 116, 5, rgb('9AA0AD'))
    thick_line(p, 50, 106, 78, 106, 3, INK)
    thick_line(p, 56, 60, 64, 72, 5, rgb('E0A800'))
    thick_line(p, 64, 72, 72, 60, 5, rgb('E0A800'))
    p.circle(50, 38, 8, rgb('FFFFFF', 0.7))
    return p


def mission_logo():
    """A child's map, the mark of a mission in the latest list: a board of three by three tiles,
    the end ring's flag on one and a crystal on another."""
    p = Picture(128, 128)
    p.rounded_rect(4, 4, 124, 124, 18, INK)
    p.rounded_rect(10, 10, 118, 118, 13, rgb('3DA9FC'))
    for row in range(3):
        for column in range(3):
            left, top = 16 + column * 33, 16 + row * 33
            p.rounded_rect(left, top, left + 30, top + 30, 6, INK)
            p.rounded_rect(left + 3, top + 3, left + 27, top + 27, 4, rgb('D6E9FA'))
    # the crystal on the bottom left tile
    outlined_polygon(p, [(31, 86), (41, 95), (31, 109), (21, 95)], rgb('22E6A0'), grow=3)
    # the flag on the top right tile
    thick_line(p, 90, 22, 90, 44, 4 + 2, INK)
    thick_line(p, 90, 22, 90, 44, 4, WHITE)
    outlined_polygon(p, [(92, 22), (106, 28), (92, 34)], rgb('FF3B6E'), grow=3)
    return p


def relocation_button(colour, shade, symbol):
    """A round badge over an object being moved, with its symbol in white: place it, take it away
    or turn it."""
    p = Picture(128, 128)
    p.circle(64, 64, 60, INK)
    p.circle(64, 66, 60 - OUTLINE, rgb(shade))
    p.circle(64, 62, 60 - OUTLINE - 2, rgb(colour))
    for width, ink in ((16 + 2 * OUTLINE, INK), (16, WHITE)):
        symbol(p, width, ink)
    return p


def tick_symbol(p, width, ink):
    thick_line(p, 36, 66, 56, 86, width, ink)
    thick_line(p, 56, 86, 94, 44, width, ink)


def cross_symbol(p, width, ink):
    thick_line(p, 42, 42, 86, 86, width, ink)
    thick_line(p, 86, 42, 42, 86, width, ink)


def turn_symbol(clockwise):
    """Most of a circle, open at the top, with an arrowhead where it ends: the way the object turns."""
    def draw(p, width, ink):
        cx, cy, r = 64, 68, 34
        arc(p, cx, cy, r, width - 4, 300, 240, ink)
        end = math.radians(240 if clockwise else 300)
        tx, ty = (-math.sin(end), math.cos(end)) if clockwise else (math.sin(end), -math.cos(end))
        nx, ny = math.cos(end), math.sin(end)
        ex, ey = cx + r * nx, cy + r * ny
        grow = (width - 16) / 2 * 1.6
        head = 13 + grow
        p.polygon([(ex + tx * (head + 6), ey + ty * (head + 6)), (ex + nx * head - tx * 4, ey + ny * head - ty * 4),
                   (ex - nx * head - tx * 4, ey - ny * head - ty * 4)], ink)
    return draw

def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for rank in (1, 2, 3):
        fire(rank).write(out / f'Fire_{rank}.png')
    astronaut_start().write(out / 'Palette_StartPoint.png')
    end_ring().write(out / 'Palette_EndPoint.png')
    obstacle().write(out / 'Palette_Obstacle.png')
    crystal().write(out / 'Palette_Crystal.png')
    recentre_icon().write(out / 'Icon_Recentre.png')
    perfect_mark().write(out / 'Mark_Perfect.png')
    not_best_mark().write(out / 'Mark_NotBest.png')
    mission_logo().write(out / 'Mission_Logo.png')
    relocation_button('3DB36B', '23824A', tick_symbol).write(out / 'Relocate_Confirm.png')
    relocation_button('F2554B', 'C23A32', cross_symbol).write(out / 'Relocate_Remove.png')
    relocation_button('FFC928', 'D9A400', turn_symbol(False)).write(out / 'Relocate_TurnLeft.png')
    relocation_button('FFC928', 'D9A400', turn_symbol(True)).write(out / 'Relocate_TurnRight.png')

if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/CreativeSpace')
