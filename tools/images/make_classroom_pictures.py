#!/usr/bin/env python3
"""Draws the classroom menu's pictures as PNG files with straight alpha: one round badge for each
of the menu's four entries (an open book for the lessons, two friends for the collaboration, a
little map with a flag for the created missions, a clipboard with ticks for the assignments), a
lit bulb for the textbooks' third lesson (programs that decide), the pair-account badge and the
spinner the sign-in panel turns while it waits.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_classroom_pictures.py data/Images/Classroom
and commit the result. Only the standard library is used; the drawing is the report pictures' own.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_report_pictures import Picture, WHITE, INK, rgb, star_points  # noqa: E402

SIZE = 160


def badge(colour, shade):
    p = Picture(SIZE, SIZE)
    p.circle(80, 84, 76, rgb(shade))
    p.circle(80, 78, 72, rgb(colour))
    p.circle(56, 50, 14, rgb('FFFFFF', 0.25))
    return p


def lesson():
    p = badge('2F80ED', '1B5FBF')
    p.polygon([(30, 56), (78, 66), (78, 122), (30, 112)], WHITE)
    p.polygon([(82, 66), (130, 56), (130, 112), (82, 122)], WHITE)
    p.rounded_rect(77, 62, 83, 124, 3, rgb('C9D3E0'))
    for row in range(3):
        y = 78 + row * 12
        p.polygon([(38, y), (70, y + 6), (70, y + 9), (38, y + 3)], rgb('9AB8E8'))
        p.polygon([(90, y + 6), (122, y), (122, y + 3), (90, y + 9)], rgb('9AB8E8'))
    return p


def bright_idea():
    p = badge('27AE60', '1E8449')
    for i in range(7):
        angle = math.pi * (1.0 + i / 6)
        x, y = 80 + 52 * math.cos(angle), 70 + 52 * math.sin(angle)
        p.circle(x, y, 5, rgb('FFF3B0'))
    p.circle(80, 70, 32, rgb('FFC928'))
    p.polygon([(62, 86), (98, 86), (92, 106), (68, 106)], rgb('FFC928'))
    p.circle(70, 60, 8, rgb('FFFFFF', 0.6))
    for row in range(3):
        y = 108 + row * 8
        p.rounded_rect(66, y, 94, y + 6, 3, rgb('C9D3E0') if row % 2 == 0 else rgb('9AA8BC'))
    return p


def person(p, cx, colour):
    p.circle(cx, 62, 16, rgb('F6D2B0'))
    p.rounded_rect(cx - 22, 82, cx + 22, 126, 18, rgb(colour))


def collaboration():
    p = badge('56C271', '2E9E4F')
    person(p, 56, 'F2994A')
    person(p, 104, 'FFC928')
    p.circle(80, 98, 11, WHITE)
    return p


def missions():
    p = badge('9B51E0', '7330B0')
    p.rounded_rect(30, 46, 130, 126, 10, WHITE)
    for row in range(3):
        for col in range(3):
            if (row + col) % 2 == 0:
                x, y = 36 + col * 31, 52 + row * 24
                p.rounded_rect(x, y, x + 27, y + 20, 4, rgb('E3D4F5'))
    p.rounded_rect(96, 36, 100, 84, 2, INK)
    p.polygon([(100, 36), (124, 46), (100, 56)], rgb('E5533D'))
    p.polygon(star_points(52, 104, 13, 6), rgb('FFC928'))
    return p


def assignment():
    p = badge('F2994A', 'C9721F')
    p.rounded_rect(42, 40, 118, 130, 10, WHITE)
    p.rounded_rect(62, 32, 98, 48, 6, rgb('A0785A'))
    for row in range(3):
        y = 64 + row * 20
        p.polygon([(52, y + 2), (58, y + 8), (70, y - 4), (73, y - 1), (58, y + 14), (49, y + 5)], rgb('3DB36B'))
        p.rounded_rect(78, y - 1, 108, y + 5, 3, rgb('C9D3E0'))
    return p


def pair_account():
    p = Picture(96, 96)
    p.circle(48, 48, 46, WHITE)
    p.circle(48, 38, 16, rgb('2F80ED'))
    p.fill(lambda x, y: (x - 48) ** 2 + (y - 86) ** 2 <= 32 ** 2 and (x - 48) ** 2 + (y - 48) ** 2 <= 44 ** 2,
           rgb('2F80ED'))
    return p


def spinner():
    p = Picture(96, 96)
    for i in range(12):
        angle = i * math.pi / 6
        x = 48 + 34 * math.cos(angle)
        y = 48 + 34 * math.sin(angle)
        p.circle(x, y, 7, rgb('2F80ED', 0.25 + 0.75 * i / 11))
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    lesson().write(out / 'Entry_Lesson.png')
    collaboration().write(out / 'Entry_Collaboration.png')
    missions().write(out / 'Entry_CreativeSpace.png')
    bright_idea().write(out / 'Entry_LessonIdeas.png')
    assignment().write(out / 'Entry_Assignment.png')
    pair_account().write(out / 'Icon_PairAccount.png')
    spinner().write(out / 'Spinner.png')
    dot = Picture(24, 24)
    dot.circle(12, 12, 11, rgb('FFFFFF'))
    dot.circle(12, 12, 9, rgb('E5533D'))
    dot.write(out / 'RedDot.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/Classroom')
