#!/usr/bin/env python3
"""Draws the local game server's full-screen textbook: ten 1280x720 page pictures and their
320x180 thumbnails, the pages the reader benchmark swipes through (the server repeats them for
books of any length). A page is a sheet in the book's colour with a white card, a path of tiles to
a flag, and as many yellow dots as its page number, the small books' pages drawn large.

Only straight edges, so a page is drawn in a moment with the standard library alone and can be
remade exactly; run
    python3 tools/images/make_fullscreen_textbook_pictures.py data/Images/Server/Textbooks/book-fullscreen
and commit the result.
"""
import struct
import sys
import zlib
from pathlib import Path

WIDTH, HEIGHT = 1280, 720
PAGES = 10
SHEET, SHADE, WHITE = (0x9B, 0x51, 0xE0), (0x6C, 0x33, 0xA8), (0xFF, 0xFF, 0xFF)
TILE, POLE, FLAG, DOT = (0x8F, 0xD1, 0x8F), (0x6B, 0x4E, 0x2E), (0xEB, 0x57, 0x57), (0xFF, 0xC9, 0x28)


class Sheet:
    """Opaque RGB pixels, a bytearray a row."""

    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.rows = [bytearray(bytes(colour) * width) for _ in range(height)]

    def span(self, y, left, right, colour):
        left, right = max(0, int(left)), min(self.width, int(right))
        if 0 <= y < self.height and left < right:
            self.rows[y][left * 3:right * 3] = bytes(colour) * (right - left)

    def rect(self, left, top, right, bottom, colour):
        for y in range(max(0, int(top)), min(self.height, int(bottom))):
            self.span(y, left, right, colour)

    def flag(self, left, top, right, bottom, colour):
        """A pennant pointing right: full height at `left`, a point at `right`."""
        middle, half = (top + bottom) / 2, (bottom - top) / 2
        for y in range(int(top), int(bottom)):
            reach = 1 - abs(y + 0.5 - middle) / half
            self.span(y, left, left + (right - left) * reach, colour)

    def write(self, path):
        raw = b''.join(b'\x00' + bytes(row) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)
        path.write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                         chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def page(number, scale):
    def s(value):
        return round(value * scale)

    p = Sheet(s(WIDTH), s(HEIGHT), SHADE)
    p.rect(s(20), s(20), s(WIDTH - 20), s(HEIGHT - 20), SHEET)
    p.rect(s(72), s(72), s(WIDTH - 72), s(HEIGHT - 72), WHITE)
    for tile in range(5):
        left = 160 + tile * 170
        p.rect(s(left), s(470), s(left + 150), s(580), TILE)
    p.rect(s(1050), s(280), s(1064), s(580), POLE)
    p.flag(s(1064), s(284), s(1200), s(380), FLAG)
    # The page number as dots, up to five a row.
    for dot in range(number):
        row, col = divmod(dot, 5)
        left, top = 170 + col * 130, 150 + row * 130
        p.rect(s(left), s(top), s(left + 90), s(top + 90), DOT)
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    for number in range(1, PAGES + 1):
        page(number, 1).write(out / f'page_{number}.png')
        page(number, 0.25).write(out / f'thumb_{number}.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/Server/Textbooks/book-fullscreen')
