#!/usr/bin/env python3
"""Draws the shared-device classroom game's pictures as PNG files with straight alpha: the
hold-to-join button (a round green face with a pointing hand's finger tip), the tag bases (a grey
speech bubble for the system and one bubble a player in the players' colours), the three pages of
the mission description (a flag at the end of a path, two friends side by side, an hourglass) and
the pending list's row card, and the die of the random difficulty.

The shapes are plain geometry, so they can be remade exactly; run
    python3 tools/images/make_classroom_game_pictures.py data/Images/ClassroomGame
and commit the result. Only the standard library is used; the drawing is the report pictures' own.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from make_report_pictures import Picture, WHITE, INK, rgb  # noqa: E402

# The players' colours, as the characters' legs are tinted: blue, red, green, orange.
PLAYERS = [('2F80ED', '1B5FBF'), ('EB5757', 'B83B3B'), ('27AE60', '1E8449'), ('F2994A', 'C0732F')]


def join_button():
    p = Picture(300, 110)
    p.rounded_rect(0, 6, 300, 110, 40, rgb('1E8449'))
    p.rounded_rect(0, 0, 300, 102, 40, rgb('27AE60'))
    p.rounded_rect(18, 10, 282, 40, 15, rgb('FFFFFF', 0.22))
    # A finger tip pressing: a round pad with a ring around it.
    p.ring(150, 52, 34, 26, WHITE)
    p.circle(150, 52, 16, WHITE)
    return p


def bubble(colour, shade):
    p = Picture(360, 96)
    p.rounded_rect(0, 6, 360, 84, 30, rgb(shade))
    p.rounded_rect(0, 0, 360, 78, 30, rgb(colour))
    p.polygon([(40, 76), (76, 76), (44, 96)], rgb(colour))
    p.rounded_rect(16, 8, 344, 26, 9, rgb('FFFFFF', 0.22))
    return p


def page_frame():
    p = Picture(480, 300)
    p.rounded_rect(0, 0, 480, 300, 28, rgb('DCEBFA'))
    p.rounded_rect(12, 12, 468, 288, 20, rgb('F7FBFF'))
    return p


def reach_goal():
    p = page_frame()
    for i in range(5):  # stepping stones to the flag
        p.rounded_rect(50 + i * 64, 210 - i * 22, 100 + i * 64, 236 - i * 22, 10, rgb('9BC3EA'))
    p.rounded_rect(372, 60, 380, 170, 3, INK)
    p.polygon([(380, 62), (440, 84), (380, 106)], rgb('EB5757'))
    p.circle(76, 180, 22, rgb('2F80ED'))
    return p


def teammates():
    p = page_frame()
    for cx, (colour, shade) in ((170, PLAYERS[0]), (310, PLAYERS[1])):
        p.circle(cx, 110, 40, rgb(colour))
        p.rounded_rect(cx - 52, 160, cx + 52, 250, 34, rgb(shade))
        p.circle(cx - 14, 104, 6, WHITE)
        p.circle(cx + 14, 104, 6, WHITE)
    p.rounded_rect(200, 186, 280, 206, 10, rgb('F2C94C'))  # holding hands
    return p


def wait_until():
    p = page_frame()
    p.rounded_rect(180, 50, 300, 66, 6, INK)
    p.rounded_rect(180, 234, 300, 250, 6, INK)
    p.polygon([(192, 66), (288, 66), (244, 150), (236, 150)], rgb('9BC3EA'))
    p.polygon([(236, 150), (244, 150), (288, 234), (192, 234)], rgb('9BC3EA'))
    p.polygon([(214, 110), (266, 110), (244, 146), (236, 146)], rgb('F2C94C'))
    p.polygon([(240, 190), (276, 234), (204, 234)], rgb('F2C94C'))
    return p


def die():
    p = Picture(96, 96)
    p.rounded_rect(4, 4, 92, 92, 18, WHITE)
    for cx, cy in ((28, 28), (48, 48), (68, 68), (28, 68), (68, 28)):
        p.circle(cx, cy, 8, INK)
    return p


def row_card():
    p = Picture(220, 120)
    p.rounded_rect(0, 4, 220, 120, 22, rgb('B9D4F0'))
    p.rounded_rect(0, 0, 220, 114, 22, rgb('F7FBFF'))
    p.circle(50, 57, 34, rgb('DCEBFA'))
    return p


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    pictures = {
        'JoinButton': join_button(),
        'Tag_System': bubble('828282', '5E5E5E'),
        'Page_ReachGoal': reach_goal(),
        'Page_Teammates': teammates(),
        'Page_Wait': wait_until(),
        'PendingRow': row_card(),
        'Die': die(),
    }
    for index, (colour, shade) in enumerate(PLAYERS):
        pictures[f'Tag_Player{index + 1}'] = bubble(colour, shade)
    for name, picture in pictures.items():
        picture.write(out / f'{name}.png')


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data/Images/ClassroomGame')
