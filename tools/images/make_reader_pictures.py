#!/usr/bin/env python3
"""Draws the textbook reader's control pictures as PNG files with straight alpha: the icon of the
thumbnail button (six little pages in two rows), the icon of the missions button (a flag with a
star) and the frame that marks the thumbnail of the page on show.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_reader_pictures.py data/Images/Textbook
and commit the result. Only the standard library is used; the drawing is the report pictures' own.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_report_pictures import Picture, INK, rgb, star_points  # noqa: E402


def thumbnails():
    p = Picture(96, 96)
    for row in range(2):
        for col in range(3):
            left, top = 8 + col * 28, 22 + row * 28
            p.rounded_rect(left, top, left + 24, top + 22, 4, INK)
            p.rounded_rect(left + 3, top + 3, left + 21, top + 19, 2, rgb('FFFFFF'))
    return p


def missions():
    p = Picture(96, 96)
    p.rounded_rect(22, 12, 30, 86, 3, INK)
    p.polygon([(30, 14), (80, 30), (30, 48)], rgb('E5533D'))
    p.polygon(star_points(66, 70, 16, 7), rgb('FFC928'))
    return p


def thumbnail_frame():
    p = Picture(300, 174)
    p.fill(lambda x, y: not (8 <= x < 292 and 8 <= y < 166), rgb('FFC928'))
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    thumbnails().write(out / 'Icon_Thumbnails.png')
    missions().write(out / 'Icon_Missions.png')
    thumbnail_frame().write(out / 'Thumbnail_Frame.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/Textbook')
