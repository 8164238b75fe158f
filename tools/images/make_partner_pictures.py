#!/usr/bin/env python3
"""Draws the partner edition's map pictures as PNG files with straight alpha: the two planets the
local game server hands out as level pictures, and the stage map's own pictures (mission circles
by status, the route, clouds, stars, the lock, the rocket marker and the two astronauts).

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_partner_pictures.py data/Images
and commit the result (data/Images/Server for the server's pictures, data/Images/Partner for the
game's). Only the standard library is used; the drawing is the report pictures' own.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_report_pictures import Picture, WHITE, INK, rgb, star_points  # noqa: E402


def planet(body, shade, ring, spots):
    """A round planet with a lighter crescent, a few craters and a tilted ring."""
    p = Picture(256, 256)

    def band(x, y):
        return ((x - 128) / 124) ** 2 + ((y - 150) / 30) ** 2 <= 1 < ((x - 128) / 106) ** 2 + ((y - 150) / 20) ** 2

    p.fill(lambda x, y: band(x, y) and y <= 150, rgb(ring, 0.9))
    p.circle(128, 128, 88, rgb(shade))
    p.circle(116, 116, 78, rgb(body))
    for cx, cy, r in spots:
        p.circle(cx, cy, r, rgb(shade, 0.8))
    p.fill(lambda x, y: band(x, y) and y > 150, rgb(ring, 0.95))
    p.circle(88, 86, 14, rgb('FFFFFF', 0.35))
    return p


def mission_circle(fill, edge, with_shine):
    p = Picture(120, 120)
    p.circle(60, 62, 56, rgb(edge))
    p.circle(60, 58, 50, rgb(fill))
    if with_shine:
        p.circle(42, 38, 10, rgb('FFFFFF', 0.45))
    return p


def cloud(tint):
    p = Picture(320, 160)
    colour = rgb(tint, 0.92)
    for cx, cy, r in ((90, 100, 50), (160, 80, 66), (230, 100, 50), (130, 118, 40), (200, 118, 40)):
        p.circle(cx, cy, r, colour)
    p.rounded_rect(60, 100, 260, 150, 25, colour)
    return p


def star(colour):
    p = Picture(64, 64)
    p.polygon(star_points(32, 34, 30, 13), rgb(colour))
    return p


def lock():
    p = Picture(64, 64)
    p.ring(32, 26, 16, 10, rgb('5B5B6B'))
    p.fill(lambda x, y: y > 26 and abs(x - 32) <= 16 and (x - 32) ** 2 + (y - 26) ** 2 >= 100, WHITE)
    p.rounded_rect(14, 28, 50, 58, 6, rgb('5B5B6B'))
    p.circle(32, 41, 5, rgb('FFC928'))
    p.rounded_rect(30, 42, 34, 52, 2, rgb('FFC928'))
    return p


def rocket():
    p = Picture(96, 128)
    p.polygon([(20, 96), (34, 70), (34, 104)], rgb('E5533D'))
    p.polygon([(76, 96), (62, 70), (62, 104)], rgb('E5533D'))
    p.fill(lambda x, y: ((x - 48) / 18) ** 2 + ((y - 62) / 52) ** 2 <= 1, rgb('F4F6FA'))
    p.fill(lambda x, y: ((x - 48) / 18) ** 2 + ((y - 62) / 52) ** 2 <= 1 and y < 30, rgb('E5533D'))
    p.circle(48, 56, 10, rgb('3D8BE0'))
    p.circle(45, 53, 3, rgb('FFFFFF', 0.7))
    p.polygon([(40, 112), (56, 112), (48, 127)], rgb('FFC928'))
    return p


def astronaut(suit, hair):
    """A smiling astronaut's head in a helmet; the girl has pigtails."""
    p = Picture(160, 160)
    p.circle(80, 84, 70, rgb(suit))
    p.circle(80, 80, 56, rgb('BFE3FF'))
    p.circle(80, 86, 40, rgb('F6D2B0'))
    p.fill(lambda x, y: (x - 80) ** 2 + (y - 70) ** 2 <= 42 * 42 and y < 66, rgb(hair))
    if hair == '6B3A1E':
        p.circle(38, 84, 12, rgb(hair))
        p.circle(122, 84, 12, rgb(hair))
    p.circle(66, 86, 5, INK)
    p.circle(94, 86, 5, INK)
    p.fill(lambda x, y: (x - 80) ** 2 + (y - 96) ** 2 <= 14 * 14 and y >= 100, INK)
    p.circle(58, 100, 6, rgb('F28B82', 0.6))
    p.circle(102, 100, 6, rgb('F28B82', 0.6))
    p.circle(56, 54, 8, rgb('FFFFFF', 0.6))
    return p


def route(colour, dashed):
    """The dotted path between a page's missions; a locked stage's is grey."""
    p = Picture(1000, 40)
    for i in range(25):
        if dashed or i % 2 == 0:
            p.circle(20 + i * 40, 20, 8, rgb(colour))
    return p


def arrow(direction):
    p = Picture(80, 80)
    p.circle(40, 40, 38, rgb('FFC928'))
    points = [(30, 18), (58, 40), (30, 62)] if direction == 'right' else [(50, 18), (22, 40), (50, 62)]
    p.polygon(points, INK)
    return p


def main(folder):
    server = Path(folder) / 'Server'
    partner = Path(folder) / 'Partner'
    server.mkdir(parents=True, exist_ok=True)
    partner.mkdir(parents=True, exist_ok=True)
    planet('F2994A', 'C9721F', 'FFD88A', [(150, 150, 14), (96, 160, 10), (150, 96, 8)]).write(server / 'level_1.png')
    planet('56CCF2', '2D9CDB', 'C6F1FF', [(140, 160, 12), (100, 140, 8), (160, 104, 10)]).write(server / 'level_2.png')
    mission_circle('FFC928', 'D9A400', True).write(partner / 'Mission_Playable.png')
    mission_circle('D7DBE3', 'A9AFBB', False).write(partner / 'Mission_Waiting.png')
    mission_circle('8E95A3', '646B79', False).write(partner / 'Mission_Locked.png')
    route('FFFFFF', True).write(partner / 'Route_Open.png')
    route('8E95A3', False).write(partner / 'Route_Locked.png')
    for index, tint in enumerate(('FFFFFF', 'F1F5FF', 'FFF6EC', 'EEF9F2')):
        cloud(tint).write(partner / f'Cloud_{index + 1}.png')
    star('FFC928').write(partner / 'Star_On.png')
    star('5C6478').write(partner / 'Star_Off.png')
    lock().write(partner / 'Lock.png')
    rocket().write(partner / 'Rocket.png')
    astronaut('F4F6FA', '3A2A1A').write(partner / 'Astronaut_Boy.png')
    astronaut('FDE2F3', '6B3A1E').write(partner / 'Astronaut_Girl.png')
    arrow('left').write(partner / 'Arrow_Left.png')
    arrow('right').write(partner / 'Arrow_Right.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images')
