#!/usr/bin/env python3
"""Draws the progress report's pictures (avatars, grade labels, tabs, level icons, the grade disk,
arrows and a star) as PNG files with straight alpha.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_report_pictures.py data/Images/IAR
and commit the result. Only the standard library is used.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SAMPLES = 4  # per axis, for smooth edges


class Picture:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, inside, colour):
        """Paints colour (r, g, b, a in 0..1) over the pixels where inside(x, y) holds, by coverage."""
        step = 1.0 / SAMPLES
        for y in range(self.height):
            for x in range(self.width):
                covered = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            covered += 1
                if covered:
                    self.blend(x, y, colour, covered / (SAMPLES * SAMPLES))

    def blend(self, x, y, colour, coverage):
        r, g, b, a = colour
        a *= coverage
        dr, dg, db, da = self.pixels[y][x]
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        mix = lambda s, d: (s * a + d * da * (1 - a)) / out_a
        self.pixels[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), out_a)

    def circle(self, cx, cy, radius, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius, colour)

    def ring(self, cx, cy, outer, inner, colour):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            return inner * inner <= d <= outer * outer
        self.fill(inside, colour)

    def rounded_rect(self, left, top, right, bottom, radius, colour):
        def inside(x, y):
            if not (left <= x <= right and top <= y <= bottom):
                return False
            cx = min(max(x, left + radius), right - radius)
            cy = min(max(y, top + radius), bottom - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        self.fill(inside, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        self.fill(inside, colour)

    def write(self, path):
        rows = b''
        for row in self.pixels:
            rows += b'\x00' + bytes(int(round(max(0.0, min(1.0, c)) * 255)) for p in row for c in p)
        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
        Path(path).write_bytes(png)


def rgb(hex_colour, alpha=1.0):
    value = int(hex_colour, 16)
    return ((value >> 16 & 255) / 255, (value >> 8 & 255) / 255, (value & 255) / 255, alpha)


WHITE = rgb('FFFFFF')
INK = rgb('3A3A4A')

# Program colours: full version, Explorer, Hour of Code, Tinkerweek, Pebblerun.
PROGRAMS = {
    'FullVersion': ('2F80ED', '1B5FBF'),
    'Explorer': ('1FA39A', '14776F'),
    'HourOfCode': ('F2994A', 'C9721F'),
    'Tinkerweek': ('9B51E0', '7330B0'),
    'Pebblerun': ('A0785A', '7A5638'),
}


def star_points(cx, cy, outer, inner, tips=5):
    points = []
    for i in range(tips * 2):
        angle = -math.pi / 2 + i * math.pi / tips
        radius = outer if i % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def avatar(face, cheek, smile, crown):
    """A round robot face: antenna, eyes and a mouth; the best band wears a star."""
    p = Picture(200, 200)
    p.rounded_rect(96, 14, 104, 40, 4, rgb('5B5B6B'))
    p.circle(100, 14, 9, rgb(cheek))
    p.circle(100, 110, 82, rgb(face))
    p.rounded_rect(40, 70, 160, 150, 30, WHITE)
    p.circle(75, 100, 11, INK)
    p.circle(125, 100, 11, INK)
    p.circle(78, 96, 4, WHITE)
    p.circle(128, 96, 4, WHITE)
    if smile:
        p.fill(lambda x, y: (x - 100) ** 2 + (y - 118) ** 2 <= 22 * 22 and y >= 122, INK)
    else:
        p.rounded_rect(82, 126, 118, 132, 3, INK)
    p.circle(52, 132, 8, rgb(cheek, 0.6))
    p.circle(148, 132, 8, rgb(cheek, 0.6))
    if crown:
        p.polygon(star_points(160, 42, 30, 13), rgb('FFC928'))
    return p


def tab(colour, shade):
    p = Picture(240, 72)
    p.rounded_rect(0, 6, 240, 72, 18, rgb(shade))
    p.rounded_rect(0, 0, 240, 66, 18, rgb(colour))
    return p


# Programs with more than two levels, and how many; each level has its own picture.
LEVELS = {'FullVersion': 3}


def level_icon(colour, shade, order):
    """A planet in the program's colour; the second level wears a ring, the third a moon too."""
    p = Picture(96, 96)
    p.circle(48, 48, 38, rgb(shade))
    p.circle(44, 44, 34, rgb(colour))
    p.circle(34, 34, 8, rgb('FFFFFF', 0.5))
    if order >= 2:
        p.fill(lambda x, y: abs(((x - 48) / 46) ** 2 + ((y - 52) / 12) ** 2 - 1) < 0.18 and not (y < 52 and (x - 48) ** 2 + (y - 48) ** 2 < 38 * 38), rgb('FFC928'))
    if order == 3:
        p.circle(80, 16, 13, rgb('FFFFFF'))
        p.circle(80, 16, 10, rgb('FFC928'))
    return p


def arrow(direction):
    p = Picture(48, 48)
    points = [(30, 8), (12, 24), (30, 40), (36, 34), (24, 24), (36, 14)]
    if direction == 'right':
        points = [(48 - x, y) for x, y in points]
    p.polygon(points, WHITE)
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    avatar('B8BCC6', '9AA0AD', False, False).write(out / 'Avatar_Dim.png')
    avatar('F2994A', 'E5533D', True, False).write(out / 'Avatar_Level1.png')
    avatar('56C271', '2E9E4F', True, False).write(out / 'Avatar_Level2.png')
    avatar('2F80ED', '9B51E0', True, True).write(out / 'Avatar_Level3.png')
    for band, colour in (('1', 'E5533D'), ('2', 'F2B63D'), ('3', '3DB36B')):
        label = Picture(120, 44)
        label.rounded_rect(0, 0, 120, 44, 22, rgb(colour))
        label.write(out / f'GradeLabel_Level{band}.png')
    unselected = Picture(240, 72)
    unselected.rounded_rect(0, 6, 240, 72, 18, rgb('C9D3E0'))
    unselected.rounded_rect(0, 0, 240, 66, 18, WHITE)
    unselected.write(out / 'Tab_Unselected.png')
    for program, (colour, shade) in PROGRAMS.items():
        tab(colour, shade).write(out / f'Tab_{program}.png')
        for order in range(1, LEVELS.get(program, 2) + 1):
            level_icon(colour, shade, order).write(out / f'LevelIcon_{program}_{order}.png')
    back = Picture(220, 220)
    back.ring(110, 110, 108, 84, rgb('E3E8EF'))
    back.write(out / 'Disk_Back.png')
    fill = Picture(220, 220)
    fill.ring(110, 110, 108, 84, rgb('FFC928'))
    fill.write(out / 'Disk_Fill.png')
    arrow('left').write(out / 'Arrow_Left.png')
    arrow('right').write(out / 'Arrow_Right.png')
    star = Picture(48, 48)
    star.polygon(star_points(24, 25, 22, 10), rgb('FFC928'))
    star.write(out / 'Star.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/IAR')
