#!/usr/bin/env python3
"""Draws the room game's pictures as PNG files with straight alpha: each seat's astronaut avatar
(a boy and a girl for the four seat colours), each seat's ready frame, the in-game rank medals
(gold, silver, bronze, then blue) and the rank plates of the team report's rows.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_room_pictures.py data/Images/Rooms
and commit the result. Only the standard library is used; the drawing is the report pictures' own.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_home_pictures import avatar  # noqa: E402
from make_report_pictures import INK, WHITE, Picture, rgb, star_points  # noqa: E402

# One colour a seat, with its darker shade: orange, blue, green, purple.
SEATS = [('FF8A3D', 'D0641F'), ('2F80ED', '1B5FBF'), ('56C271', '2E9E4F'), ('9B51E0', '7330B0')]
MEDALS = {'Gold': ('FFC928', 'D89A00'), 'Silver': ('D5DCE6', '9AA5B5'), 'Bronze': ('E0915A', 'A85D2C'),
          'Blue': ('7FB2F0', '4A7FC0')}


def seat_avatar(seat, girl):
    """The home screen's astronaut, its helmet ring in the seat's colour."""
    colour, shade = SEATS[seat]
    p = avatar(girl)
    p.ring(64, 64, 63, 53, rgb(shade))
    p.ring(64, 64, 61, 55, rgb(colour))
    return p


def ready_frame(seat):
    """A rounded tag in the seat's colour with a lighter lip; the word READY is written over it."""
    colour, shade = SEATS[seat]
    p = Picture(180, 64)
    p.rounded_rect(0, 4, 180, 64, 22, rgb(shade))
    p.rounded_rect(0, 0, 180, 58, 22, rgb(colour))
    p.rounded_rect(10, 6, 170, 18, 6, rgb('FFFFFF', 0.3))
    return p


def medal(colour, shade):
    """A round medal on two ribbon tails; the rank's number is written over its face."""
    p = Picture(112, 112)
    p.polygon([(30, 70), (48, 70), (40, 110), (26, 100)], rgb('E2412F'))
    p.polygon([(64, 70), (82, 70), (86, 100), (72, 110)], rgb('2F80ED'))
    p.circle(56, 50, 46, INK)
    p.circle(56, 50, 41, rgb(shade))
    p.circle(56, 47, 38, rgb(colour))
    p.ring(56, 47, 31, 28, rgb('FFFFFF', 0.5))
    p.circle(42, 32, 7, rgb('FFFFFF', 0.5))
    return p


def rank_plate(colour, shade, starred):
    """The report row's rank plate: a rounded square, with a small star on the top three."""
    p = Picture(96, 96)
    p.rounded_rect(4, 8, 92, 94, 22, rgb(shade))
    p.rounded_rect(4, 2, 92, 88, 22, rgb(colour))
    if starred:
        p.polygon(star_points(76, 18, 12, 5), WHITE)
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for seat in range(4):
        seat_avatar(seat, False).write(out / f'Avatar_Seat{seat + 1}_Boy.png')
        seat_avatar(seat, True).write(out / f'Avatar_Seat{seat + 1}_Girl.png')
        ready_frame(seat).write(out / f'ReadyFrame_Seat{seat + 1}.png')
    for name, (colour, shade) in MEDALS.items():
        medal(colour, shade).write(out / f'Medal_{name}.png')
        rank_plate(colour, shade, name != 'Blue').write(out / f'RankPlate_{name}.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/Rooms')
