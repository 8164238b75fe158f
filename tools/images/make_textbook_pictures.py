#!/usr/bin/env python3
"""Draws the local game server's small textbooks: for each book a page picture and a thumbnail of
every page. A page is a sheet in the book's colour with a white card, a path of tiles to a flag,
and as many stars as its page number, so a child (and a test) can tell the pages apart; the
thumbnail is the same page drawn small.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_textbook_pictures.py data/Images/Server/Textbooks
and commit the result. Only the standard library is used; the drawing is the report pictures' own.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_report_pictures import SAMPLES, Picture, WHITE, rgb, star_points  # noqa: E402


class PagePicture(Picture):
    """A picture whose shapes only visit the pixels of their own bounding box."""

    box = None

    def fill(self, inside, colour):
        left, top, right, bottom = self.box
        step = 1.0 / SAMPLES
        for y in range(max(0, int(top)), min(self.height, int(bottom) + 1)):
            for x in range(max(0, int(left)), min(self.width, int(right) + 1)):
                covered = sum(1 for sy in range(SAMPLES) for sx in range(SAMPLES)
                              if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step))
                if covered:
                    self.blend(x, y, colour, covered / (SAMPLES * SAMPLES))

    def rounded_rect(self, left, top, right, bottom, radius, colour):
        self.box = (left, top, right, bottom)
        super().rounded_rect(left, top, right, bottom, radius, colour)

    def polygon(self, points, colour):
        xs, ys = [x for x, _ in points], [y for _, y in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))
        super().polygon(points, colour)

BOOKS = {
    'book-68-1': ('2F80ED', '1B5FBF', 3),
    'book-68-2': ('56C271', '2E9E4F', 12),
    'book-69-1': ('F2994A', 'C86F22', 3),
}
WIDTH, HEIGHT = 480, 300


def page(colour, shade, number, scale):
    def s(value):
        return value * scale

    p = PagePicture(round(s(WIDTH)), round(s(HEIGHT)))
    p.rounded_rect(0, 0, s(WIDTH), s(HEIGHT), s(18), rgb(shade))
    p.rounded_rect(s(8), s(8), s(WIDTH - 8), s(HEIGHT - 8), s(14), rgb(colour))
    p.rounded_rect(s(28), s(28), s(WIDTH - 28), s(HEIGHT - 28), s(16), WHITE)
    for tile in range(4):
        left = 60 + tile * 70
        p.rounded_rect(s(left), s(196), s(left + 60), s(246), s(8), rgb('8FD18F'))
    p.rounded_rect(s(346), s(120), s(352), s(246), s(3), rgb('6B4E2E'))
    p.polygon([(s(352), s(122)), (s(410), s(140)), (s(352), s(160))], rgb('EB5757'))
    # Up to four stars in a row; more pages take two rows of smaller stars.
    per_row = 4 if number <= 4 else 6
    radius, inner, gap = (34, 15, 78) if number <= 4 else (20, 9, 46)
    for star in range(number):
        row, col = divmod(star, per_row)
        cx = 84 + col * gap
        cy = 108 if number <= 4 else 78 + row * 48
        p.polygon([(s(x), s(y)) for x, y in star_points(cx, cy, radius, inner)], rgb('FFC928'))
    return p


def main(folder):
    for book, (colour, shade, pages) in BOOKS.items():
        out = Path(folder) / book
        out.mkdir(parents=True, exist_ok=True)
        for number in range(1, pages + 1):
            page(colour, shade, number, 1).write(out / f'page_{number}.png')
            page(colour, shade, number, 0.25).write(out / f'thumb_{number}.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/Server/Textbooks')
