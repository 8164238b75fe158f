#!/usr/bin/env python3
"""Draws the game scene's pictures (the round top buttons and their icons: the speed arrows, pause,
restart, the door out, the cross that closes a panel, the arrows that open and close a list, the
settings gear; the settings' on and off switches and the tick of the chosen language; the result panel's gold and empty stars and its coloured buttons; the
astronaut avatars of the player's profile; the padlock of a certificate not yet earned, the learning
kit's three pawns, its board game's card picture and the picture of a mission that has none of its own) as PNG files with straight alpha, in the home screen's
colours: rounded shapes with thick dark outlines, so they read at a glance on the stage.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_game_pictures.py data/Images/InGame
and commit the result. Only the standard library is used.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_home_pictures import YELLOW, avatar, card, thick_line  # noqa: E402
from make_report_pictures import INK, WHITE, Picture, rgb, star_points  # noqa: E402

OUTLINE = 6  # picture pixels of the dark edge round every shape
PAWN_COLOURS = (('FF5A5F', 'C73B40'), ('3DB36B', '23824A'), ('2F80ED', '1F5FB8'))


def round_button(colour, shade):
    """A round button with a darker lip under it and a dark edge."""
    p = Picture(112, 112)
    p.circle(56, 59, 53, INK)
    p.circle(56, 59, 53 - OUTLINE, rgb(shade))
    p.circle(56, 54, 53 - OUTLINE, rgb(colour))
    p.circle(44, 36, 10, rgb('FFFFFF', 0.45))
    return p


def outlined_polygon(p, points, colour, grow=OUTLINE):
    """The polygon drawn over a copy of itself grown from its centre by `grow` pixels, in ink."""
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    grown = []
    for x, y in points:
        length = math.hypot(x - cx, y - cy) or 1
        grown.append((x + (x - cx) / length * grow, y + (y - cy) / length * grow))
    p.polygon(grown, INK)
    p.polygon(points, colour)


def speed_icon(arrows):
    """One, two or three arrows in a row with speed streaks behind them: how fast the astronaut
    walks (and not the play button's single triangle)."""
    p = Picture(96, 96)
    width = 20
    start = 64 - arrows * width / 2
    for y, length in ((34, 14), (48, 20), (62, 14)):
        p.rounded_rect(start - 14 - length, y - 4, start - 14, y + 4, 4, INK)
    for i in range(arrows):
        left = start + i * width
        outlined_polygon(p, [(left, 28), (left + 26, 48), (left, 68)], WHITE, grow=9)
    return p


def pause_icon():
    p = Picture(96, 96)
    for left in (22, 56):
        p.rounded_rect(left - 5, 17, left + 23, 79, 9, INK)
        p.rounded_rect(left, 22, left + 18, 74, 5, WHITE)
    return p


def restart_icon():
    """A circle of arrow turning back to where it began."""
    p = Picture(96, 96)

    def arc(width):
        def inside(x, y):
            d = math.hypot(x - 48, y - 50)
            angle = math.degrees(math.atan2(y - 50, x - 48)) % 360
            return abs(d - 26) <= width / 2 and not (290 < angle < 350)
        return inside

    p.fill(arc(20), INK)
    p.fill(arc(10), WHITE)
    outlined_polygon(p, [(51, 41), (62, 11), (77, 33)], WHITE, grow=9)
    return p


def door_icon():
    """An open door with an arrow leaving through it."""
    p = Picture(96, 96)
    p.rounded_rect(14, 10, 62, 88, 8, INK)
    p.rounded_rect(20, 16, 56, 82, 4, rgb('BFD9FF'))
    p.polygon([(20, 16), (46, 24), (46, 90), (20, 82)], INK)
    p.polygon([(24, 21), (42, 27), (42, 82), (24, 77)], rgb('C9721F'))
    p.circle(37, 54, 3.5, YELLOW)
    thick_line(p, 52, 50, 80, 50, 16, INK)
    outlined_polygon(p, [(72, 34), (90, 50), (72, 66)], WHITE, grow=9)
    thick_line(p, 54, 50, 76, 50, 7, WHITE)
    return p


def close_icon():
    """A thick white cross with a dark edge: this panel goes away."""
    p = Picture(96, 96)
    for (x0, y0, x1, y1) in ((26, 26, 70, 70), (70, 26, 26, 70)):
        thick_line(p, x0, y0, x1, y1, 26, INK)
    for (x0, y0, x1, y1) in ((26, 26, 70, 70), (70, 26, 26, 70)):
        thick_line(p, x0, y0, x1, y1, 13, WHITE)
    return p


def chevron_icon(pointing_down):
    """A wide white chevron: down opens a list, up closes it."""
    p = Picture(96, 96)
    tip, ends = (66, 34) if pointing_down else (34, 66)
    for width, colour in ((26, INK), (13, WHITE)):
        thick_line(p, 20, ends, 48, tip, width, colour)
        thick_line(p, 48, tip, 76, ends, width, colour)
    return p


def gear_icon():
    """A gear with eight teeth and a hole: the settings."""
    p = Picture(96, 96)
    teeth = 8

    def gear(grow):
        def inside(x, y):
            d = math.hypot(x - 48, y - 48)
            angle = math.atan2(y - 48, x - 48) % (2 * math.pi / teeth)
            # Teeth of one width in pixels, so the dark edge runs round their sides too.
            tooth = abs(angle - math.pi / teeth) * d < 7 + grow
            outer = (38 if tooth else 29) + grow
            return 13 - grow <= d <= outer
        return inside

    p.fill(gear(OUTLINE), INK)
    p.fill(gear(0), WHITE)
    return p


def tick(p, x0, y0, x1, y1, x2, y2, width):
    """A white tick with a dark edge, through three points."""
    for w, colour in ((width + 2 * OUTLINE, INK), (width, WHITE)):
        thick_line(p, x0, y0, x1, y1, w, colour)
        thick_line(p, x1, y1, x2, y2, w, colour)


def switch_icon(on):
    """A sliding switch: green with its knob to the right and a tick when on, grey with its knob to
    the left and a cross when off, so it reads without words."""
    p = Picture(176, 96)
    face, shade = ('3DB36B', '23824A') if on else ('C9D3E0', 'A7B4C6')
    p.rounded_rect(4, 8, 172, 92, 42, INK)
    p.rounded_rect(4 + OUTLINE, 8 + OUTLINE, 172 - OUTLINE, 92 - OUTLINE, 42 - OUTLINE, rgb(shade))
    p.rounded_rect(4 + OUTLINE, 8 + OUTLINE, 172 - OUTLINE, 86 - OUTLINE, 42 - OUTLINE, rgb(face))
    knob = 128 if on else 48
    p.circle(knob, 50, 36, INK)
    p.circle(knob, 50, 36 - OUTLINE, WHITE)
    if on:
        tick(p, 28, 50, 42, 64, 68, 34, 10)
    else:
        for (x0, y0, x1, y1) in ((112, 36, 140, 64), (140, 36, 112, 64)):
            thick_line(p, x0, y0, x1, y1, 10 + 2 * OUTLINE, INK)
        for (x0, y0, x1, y1) in ((112, 36, 140, 64), (140, 36, 112, 64)):
            thick_line(p, x0, y0, x1, y1, 10, WHITE)
    return p


def tick_badge():
    """A green round badge with a white tick: this one is chosen."""
    p = Picture(96, 96)
    p.circle(48, 48, 44, INK)
    p.circle(48, 48, 44 - OUTLINE, rgb('3DB36B'))
    tick(p, 28, 50, 42, 64, 68, 34, 11)
    return p


def star(colour, shade):
    """A rounded five-pointed star with a dark edge and a darker lower half."""
    p = Picture(128, 128)
    p.polygon(star_points(64, 68, 64, 30), INK)
    p.polygon(star_points(64, 68, 54, 24), rgb(shade))
    p.polygon(star_points(64, 64, 50, 22), rgb(colour))
    p.circle(50, 48, 7, rgb('FFFFFF', 0.55))
    return p


def padlock_icon():
    """A closed golden padlock: this is not earned yet."""
    p = Picture(96, 96)
    p.ring(48, 38, 24 + OUTLINE, 12 - OUTLINE, INK)
    p.ring(48, 38, 24, 12, rgb('C9D3E0'))
    p.rounded_rect(16, 38, 80, 90, 12, INK)
    p.rounded_rect(16 + OUTLINE, 38 + OUTLINE, 80 - OUTLINE, 90 - OUTLINE, 8, rgb('E0A800'))
    p.rounded_rect(16 + OUTLINE, 38 + OUTLINE, 80 - OUTLINE, 78 - OUTLINE, 8, rgb('FFC928'))
    p.circle(48, 60, 7, INK)
    p.rounded_rect(45, 60, 51, 76, 3, INK)
    return p


def pawn(colour, shade):
    """A board-game pawn of the learning kit: a round head on a bell-shaped body."""
    p = Picture(80, 112)
    body = lambda grow: (lambda x, y: 44 - grow <= y <= 106 + grow and
                         abs(x - 40) <= 12 + grow + (y - 44) * 0.42)
    p.fill(body(OUTLINE), INK)
    p.circle(40, 28, 22 + OUTLINE, INK)
    p.fill(body(0), rgb(shade))
    p.fill(lambda x, y: body(0)(x, y) and x <= 40 + 4 + (y - 44) * 0.2, rgb(colour))
    p.rounded_rect(6, 96, 74, 106, 4, rgb(shade))
    p.circle(40, 28, 22, rgb(colour))
    p.circle(32, 20, 6, rgb('FFFFFF', 0.55))
    return p


def board_game_picture():
    """The learning kit's board game: a loop of coloured squares round the board's edge, the three
    pawns standing on it and a die in the middle."""
    p = Picture(720, 440)
    p.rounded_rect(0, 0, 720, 440, 40, INK)
    p.rounded_rect(OUTLINE, OUTLINE, 720 - OUTLINE, 440 - OUTLINE, 40 - OUTLINE, rgb('2F5FB0'))
    size, gap, left, top, columns, rows = 80, 12, 44, 42, 7, 4
    colours = ('FF5A5F', 'FFC928', '3DB36B', '9CCBF5')
    loop = [(c, 0) for c in range(columns)] + [(columns - 1, r) for r in range(1, rows)]
    loop += [(c, rows - 1) for c in range(columns - 2, -1, -1)] + [(0, r) for r in range(rows - 2, 0, -1)]
    colour_of = {cell: colours[i % len(colours)] for i, cell in enumerate(loop)}

    def square(grow, wanted=None):
        # One pass over the board for every square at once: the cell under the point, if any.
        def inside(x, y):
            c, r = int((x - left + gap / 2) // (size + gap)), int((y - top + gap / 2) // (size + gap))
            if (c, r) not in colour_of or (wanted and colour_of[(c, r)] != wanted):
                return False
            x0, y0 = left + c * (size + gap), top + r * (size + gap)
            return x0 - grow <= x <= x0 + size + grow and y0 - grow <= y <= y0 + size + grow
        return inside
    p.fill(square(OUTLINE / 2), INK)
    for colour in colours:
        p.fill(square(-OUTLINE / 2, colour), rgb(colour))

    # The die, showing five.
    p.rounded_rect(290, 150, 430, 290, 24, INK)
    p.rounded_rect(290 + OUTLINE, 150 + OUTLINE, 430 - OUTLINE, 290 - OUTLINE, 24 - OUTLINE, WHITE)
    pips = ((322, 182), (398, 182), (360, 220), (322, 258), (398, 258))
    p.fill(lambda x, y: any((x - px) ** 2 + (y - py) ** 2 <= 12 * 12 for px, py in pips), INK)

    # The pawns stand on their squares, their feet on each square's lower edge.
    for (column, row), (colour, shade) in zip(((1, 0), (6, 2), (3, 3)), PAWN_COLOURS):
        paste(p, pawn(colour, shade), left + column * (size + gap), top + row * (size + gap) + size - 108)
    return p


def paste(p, other, left, top):
    """Lays another picture over p with its top left corner at (left, top)."""
    for y, row in enumerate(other.pixels):
        for x, (r, g, b, a) in enumerate(row):
            if a > 0 and 0 <= left + x < p.width and 0 <= top + y < p.height:
                p.blend(left + x, top + y, (r, g, b, 1.0), a)


def mission_picture():
    """A mission in general: a short row of tiles on the night-blue board, the astronaut's helmet
    at its start and the flag at its end; shown where a mission has no picture of its own."""
    p = Picture(320, 240)
    p.rounded_rect(0, 0, 320, 240, 24, rgb('1E3A7A'))
    p.rounded_rect(20, 40, 300, 200, 28, rgb('2F5FB0'))
    for i in range(4):
        left = 40 + i * 62
        p.rounded_rect(left, 92, left + 56, 148, 8, INK)
        p.rounded_rect(left + 4, 96, left + 52, 144, 6, rgb('9CCBF5'))
    p.circle(68, 114, 18, INK)
    p.circle(68, 114, 14, WHITE)
    p.rounded_rect(58, 106, 78, 120, 6, rgb('3F8CE6'))
    thick_line(p, 246, 76, 246, 136, 6 + OUTLINE, INK)
    thick_line(p, 246, 76, 246, 136, 6, WHITE)
    outlined_polygon(p, [(249, 74), (276, 88), (249, 102)], rgb('FF3B6E'), grow=4)
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    round_button('FFC928', 'D9A400').write(out / 'Round_Yellow.png')
    speed_icon(1).write(out / 'Icon_Speed1.png')
    speed_icon(2).write(out / 'Icon_Speed2.png')
    speed_icon(3).write(out / 'Icon_Speed3.png')
    pause_icon().write(out / 'Icon_Pause.png')
    restart_icon().write(out / 'Icon_Restart.png')
    door_icon().write(out / 'Icon_Quit.png')
    close_icon().write(out / 'Icon_Close.png')
    chevron_icon(True).write(out / 'Icon_Down.png')
    chevron_icon(False).write(out / 'Icon_Up.png')
    gear_icon().write(out / 'Icon_Settings.png')
    switch_icon(True).write(out / 'Switch_On.png')
    switch_icon(False).write(out / 'Switch_Off.png')
    tick_badge().write(out / 'Icon_Tick.png')
    star('FFC928', 'E0A800').write(out / 'Star_Gold.png')
    star('E3E8EF', 'C9D3E0').write(out / 'Star_Empty.png')
    card('3DB36B', '23824A').write(out / 'Button_Green.png')
    card('2F80ED', '1F5FB8').write(out / 'Button_Blue.png')
    card('FFC928', 'D9A400').write(out / 'Button_Yellow.png')
    avatar(False).write(out / 'AstronautMale.png')
    avatar(True).write(out / 'AstronautFemale.png')
    padlock_icon().write(out / 'Icon_Padlock.png')
    for number, (colour, shade) in enumerate(PAWN_COLOURS, 1):
        pawn(colour, shade).write(out / f'Pawn_{number}.png')
    board_game_picture().write(out / 'BoardGame.png')
    mission_picture().write(out / 'Mission_General.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/InGame')
