#!/usr/bin/env python3
"""Draws the home screen's pictures (the rounded cards and buttons the screen stretches, the program
icons, the account's role and avatar pictures, the report, classroom and login icons, the badge and
the error screen's face, the Google sign-in mark) as PNG files with straight alpha, in the progress report's colours.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_home_pictures.py data/Images/Home
and commit the result. Only the standard library is used.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_report_pictures import INK, PROGRAMS, WHITE, Picture, rgb, star_points  # noqa: E402

# The home screen adds the learning kit to the report's programs.
COLOURS = dict(PROGRAMS, LearningKit=('3DB36B', '23824A'))
YELLOW = rgb('FFC928')
SKIN = rgb('F7C49C')


def card(colour, shade, size=96, radius=26, drop=6):
    """A rounded card with a darker lip under it; the screen stretches it by its corners."""
    p = Picture(size, size)
    p.rounded_rect(0, drop, size, size, radius, rgb(shade))
    p.rounded_rect(0, 0, size, size - drop, radius, rgb(colour))
    return p


def round_button():
    p = Picture(104, 104)
    p.circle(52, 55, 49, rgb('C9D3E0'))
    p.circle(52, 50, 49, WHITE)
    return p


def thick_line(p, x0, y0, x1, y1, width, colour):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2) ** 2
    p.fill(inside, colour)


def planet_icon():
    p = Picture(128, 128)
    p.circle(64, 64, 40, WHITE)
    p.circle(52, 50, 10, rgb('BFD9FF'))
    p.circle(78, 80, 6, rgb('BFD9FF'))
    p.fill(lambda x, y: abs(((x - 64) / 62) ** 2 + ((y - 70) / 16) ** 2 - 1) < 0.16
           and not (y < 70 and (x - 64) ** 2 + (y - 64) ** 2 < 40 * 40), YELLOW)
    return p


def rocket_icon():
    p = Picture(128, 128)
    p.polygon([(64, 8), (86, 40), (86, 92), (42, 92), (42, 40)], WHITE)
    p.polygon([(42, 62), (22, 96), (42, 90)], rgb('E5533D'))
    p.polygon([(86, 62), (106, 96), (86, 90)], rgb('E5533D'))
    p.circle(64, 50, 11, rgb('2F80ED'))
    p.circle(61, 47, 4, rgb('BFD9FF'))
    p.polygon([(48, 94), (80, 94), (64, 124)], YELLOW)
    return p


def clock_icon():
    p = Picture(128, 128)
    p.circle(64, 66, 48, WHITE)
    p.ring(64, 66, 48, 42, rgb('FFE2C4'))
    for hour in range(12):
        angle = hour * math.pi / 6
        p.circle(64 + 34 * math.sin(angle), 66 - 34 * math.cos(angle), 3, rgb('C9721F'))
    thick_line(p, 64, 66, 64, 36, 7, INK)
    thick_line(p, 64, 66, 86, 76, 7, INK)
    p.circle(64, 66, 6, rgb('F2994A'))
    return p


def cards_icon():
    p = Picture(128, 128)
    p.rounded_rect(18, 30, 78, 104, 10, rgb('D8F3E1'))
    p.rounded_rect(34, 22, 94, 96, 10, rgb('ECFAF1'))
    p.rounded_rect(50, 14, 110, 88, 10, WHITE)
    p.polygon([(66, 51), (84, 35), (84, 45), (96, 45), (96, 57), (84, 57), (84, 67)], rgb('3DB36B'))
    return p


def calendar_icon():
    p = Picture(128, 128)
    p.rounded_rect(16, 22, 112, 112, 14, WHITE)
    p.rounded_rect(16, 22, 112, 48, 14, rgb('E5533D'))
    p.fill(lambda x, y: 16 <= x <= 112 and 36 <= y <= 48, rgb('E5533D'))
    for x in (40, 88):
        p.rounded_rect(x - 5, 12, x + 5, 34, 5, rgb('7A5638'))
    p.polygon(star_points(64, 80, 26, 11), YELLOW)
    return p


def trophy_icon():
    p = Picture(128, 128)
    p.ring(32, 48, 20, 12, YELLOW)
    p.ring(96, 48, 20, 12, YELLOW)
    p.fill(lambda x, y: 30 <= x <= 98 and 20 <= y <= 60 + 30 * (1 - ((x - 64) / 34) ** 2) and
           ((x - 64) / 34) ** 2 + ((y - 20) / 66) ** 2 <= 1, YELLOW)
    p.rounded_rect(56, 80, 72, 100, 4, rgb('E0A800'))
    p.rounded_rect(38, 98, 90, 114, 6, rgb('E0A800'))
    p.polygon(star_points(64, 46, 14, 6), WHITE)
    return p


def role_badge(colour, symbol):
    p = Picture(80, 80)
    p.circle(40, 40, 38, WHITE)
    p.circle(40, 40, 33, rgb(colour))
    symbol(p)
    return p


def mortarboard(p):
    p.polygon([(40, 20), (64, 32), (40, 44), (16, 32)], WHITE)
    p.rounded_rect(28, 38, 52, 54, 5, WHITE)
    thick_line(p, 60, 33, 60, 50, 3, YELLOW)
    p.circle(60, 52, 4, YELLOW)


def pencil(p):
    p.polygon([(26, 60), (28, 48), (52, 22), (62, 32), (38, 58)], WHITE)
    p.polygon([(26, 60), (28, 48), (38, 58)], rgb('F7C49C'))
    p.polygon([(52, 22), (56, 18), (66, 28), (62, 32)], rgb('FF8FA3'))


def avatar(girl):
    """A child astronaut's face in its helmet, as on the stage."""
    p = Picture(128, 128)
    p.circle(64, 64, 62, rgb('DDEFFF'))
    p.ring(64, 64, 62, 54, rgb('FF8A3D' if not girl else 'FF5FA8'))
    hair = rgb('2E1B10' if girl else '5A3A22')
    if girl:
        p.circle(28, 74, 15, hair)
        p.circle(100, 74, 15, hair)
    p.circle(64, 70, 34, SKIN)
    p.fill(lambda x, y: (x - 64) ** 2 + (y - 58) ** 2 <= 36 * 36 and y <= 58 - 0.35 * (x - 64) * (1 if girl else -1) + (2 if girl else 0), hair)
    p.circle(52, 74, 5, INK)
    p.circle(76, 74, 5, INK)
    p.circle(54, 72, 2, WHITE)
    p.circle(78, 72, 2, WHITE)
    p.fill(lambda x, y: (x - 64) ** 2 + (y - 84) ** 2 <= 9 * 9 and y >= 86, INK)
    p.circle(44, 86, 5, rgb('FF8FA3', 0.6))
    p.circle(84, 86, 5, rgb('FF8FA3', 0.6))
    if girl:
        p.circle(88, 40, 8, rgb('FF5FA8'))
    return p


def person_icon():
    p = Picture(64, 64)
    p.circle(32, 20, 12, INK)
    p.fill(lambda x, y: y >= 36 and ((x - 32) / 22) ** 2 + ((y - 58) / 22) ** 2 <= 1 and y <= 58, INK)
    return p


def report_icon():
    p = Picture(96, 96)
    p.rounded_rect(14, 74, 82, 80, 3, rgb('C9D3E0'))
    for left, top, colour in ((18, 46, '2F80ED'), (40, 24, '3DB36B'), (62, 36, 'F2994A')):
        p.rounded_rect(left, top, left + 16, 74, 4, rgb(colour))
    p.polygon(star_points(70, 18, 12, 5), YELLOW)
    return p


def classroom_icon():
    p = Picture(96, 96)
    p.polygon([(48, 10), (86, 38), (10, 38)], rgb('E5533D'))
    p.rounded_rect(18, 36, 78, 84, 4, rgb('F3F7FC'))
    p.rounded_rect(40, 56, 56, 84, 3, rgb('2F80ED'))
    p.rounded_rect(24, 46, 36, 58, 2, rgb('7CC4FF'))
    p.rounded_rect(60, 46, 72, 58, 2, rgb('7CC4FF'))
    p.circle(48, 28, 5, YELLOW)
    return p


def badge():
    p = Picture(40, 40)
    p.circle(20, 20, 19, WHITE)
    p.circle(20, 20, 15, rgb('E5533D'))
    return p


def oops_face():
    p = Picture(160, 160)
    p.rounded_rect(76, 8, 84, 30, 4, rgb('5B5B6B'))
    p.circle(80, 10, 8, rgb('E5533D'))
    p.circle(80, 90, 66, rgb('F2994A'))
    p.rounded_rect(32, 56, 128, 122, 26, WHITE)
    p.circle(60, 82, 9, INK)
    p.circle(100, 82, 9, INK)
    p.ring(80, 108, 10, 5, INK)
    return p


def google_mark():
    """The Google sign-in mark: a thick G of four colours, red at the top, yellow on the left, green
    at the bottom and blue on the right with its bar."""
    p = Picture(96, 96)
    cx, cy, outer, inner = 48, 48, 42, 26
    quarters = (('EA4335', 200, 315), ('FBBC05', 135, 200), ('34A853', 40, 135), ('4285F4', 0, 40))

    def part(start, end):
        def inside(x, y):
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            return inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= outer ** 2 and start <= angle < end
        return inside

    for colour, start, end in quarters:
        p.fill(part(start, end), rgb(colour))
    p.rounded_rect(48, 40, 90, 56, 2, rgb('4285F4'))
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    card('FFFFFF', 'C9D3E0').write(out / 'Panel.png')
    card('FFC928', 'D9A400').write(out / 'Button_Yellow.png')
    card('FFFFFF', 'C9D3E0').write(out / 'Button_White.png')
    round_button().write(out / 'Round_White.png')
    for program, (colour, shade) in COLOURS.items():
        card(colour, shade).write(out / f'ProgramCard_{program}.png')
    icons = {'FullVersion': planet_icon, 'Explorer': rocket_icon, 'HourOfCode': clock_icon,
             'LearningKit': cards_icon, 'Pebblerun': calendar_icon, 'Tinkerweek': trophy_icon}
    for program, draw in icons.items():
        draw().write(out / f'ProgramIcon_{program}.png')
    role_badge('2F80ED', mortarboard).write(out / 'Role_Teacher.png')
    role_badge('3DB36B', pencil).write(out / 'Role_Student.png')
    avatar(False).write(out / 'Avatar_Boy.png')
    avatar(True).write(out / 'Avatar_Girl.png')
    person_icon().write(out / 'Icon_Login.png')
    report_icon().write(out / 'Icon_Report.png')
    classroom_icon().write(out / 'Icon_Classroom.png')
    badge().write(out / 'Badge.png')
    oops_face().write(out / 'Icon_Oops.png')
    google_mark().write(out / 'Mark_Google.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/Home')
