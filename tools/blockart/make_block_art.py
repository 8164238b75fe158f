#!/usr/bin/env python3
"""Draws the command blocks' pictures as PNG files: palette tiles, placed-block bodies, icons, the
loop and if bodies with their pickers, locks, markers and badges, and the run and stop buttons.

Every picture is built from a few simple shapes (rounded boxes, circles, strokes, polygons) in one
style: a saturated colour per family with a darker lip underneath, and thick white symbols that a
six-year-old can tell apart at a glance. The drawing is exact, so the files can be remade at will;
run
    python3 tools/blockart/make_block_art.py data/CommandBlocks
and commit the result. Only the standard library is used.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

# Family colours: (face, lip underneath).
BLUE = ((0x3D, 0x8B, 0xEA), (0x2A, 0x62, 0xB0))      # moves and turns
ORANGE = ((0xF5, 0x9E, 0x1B), (0xC0, 0x74, 0x0C))    # collect, jump, stop
PURPLE = ((0x8E, 0x5C, 0xD9), (0x64, 0x3C, 0xA3))    # loop
GREEN = ((0x22, 0xB0, 0x6E), (0x15, 0x80, 0x4E))     # if
PINK = ((0xE8, 0x50, 0x8C), (0xB0, 0x33, 0x64))      # functions (told apart by their number)
GREY = ((0xB4, 0xB9, 0xC2), (0x8A, 0x8F, 0x98))      # dimmed
RED = ((0xD7, 0x0E, 0x0E), (0x9E, 0x0A, 0x0A))       # the stop button
WHITE = (0xFF, 0xFF, 0xFF)
INK = (0x2B, 0x2D, 0x42)
YELLOW = (0xFF, 0xD2, 0x3F)
CRYSTAL = (0x4F, 0xE3, 0xF5)


class Canvas:
    """Premultiplied RGBA floats, painted shape by shape with one pixel of anti-aliasing."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, distance, colour, alpha=1.0, box=None):
        """Fills where distance(x, y) < 0 (pixels, negative inside) over what is there."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.width, int(x1) + 3), min(self.height, int(y1) + 3)
        r, g, b = (c / 255.0 for c in colour)
        for y in range(y0, y1):
            row = y * self.width
            for x in range(x0, x1):
                cover = 0.5 - distance(x + 0.5, y + 0.5)
                if cover <= 0:
                    continue
                a = min(1.0, cover) * alpha
                p = self.pixels[row + x]
                keep = 1.0 - a
                p[0] = r * a + p[0] * keep
                p[1] = g * a + p[1] * keep
                p[2] = b * a + p[2] * keep
                p[3] = a + p[3] * keep

    def save(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                r, g, b, a = self.pixels[y * self.width + x]
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                raw += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        Path(path).write_bytes(png + chunk(b"IEND", b""))


# --- Distances (pixels; negative inside) --------------------------------------------------------

def round_box(cx, cy, hw, hh, radius):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def segment(ax, ay, bx, by, width):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - width / 2
    return d


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: min(p(x, y) for p in parts)


def polygon(points):
    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, radius, start, end, width):
    """A stroke along a circle from angle start to end (degrees, clockwise on screen from +x)."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        angle = math.atan2(y - cy, x - cx)
        span = (a1 - a0) % (2 * math.pi)
        if (angle - a0) % (2 * math.pi) <= span:
            return abs(math.hypot(x - cx, y - cy) - radius) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return d


def union(*parts):
    return lambda x, y: min(p(x, y) for p in parts)


def subtract(base, cut):
    return lambda x, y: max(base(x, y), -cut(x, y))


def outline(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


def arrow_head(tip_x, tip_y, angle_deg, length, spread):
    """A filled triangle pointing along angle_deg (screen degrees, 0 = right, 90 = down)."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    bx, by = tip_x - dx * length, tip_y - dy * length
    return polygon([(tip_x, tip_y), (bx - dy * spread, by + dx * spread), (bx + dy * spread, by - dx * spread)])


# --- Symbols, drawn into a square of side s at (ox, oy) -----------------------------------------

def sym_arrow_up(s, ox=0, oy=0):
    c = s / 2
    shaft = round_box(ox + c, oy + s * 0.58, s * 0.1, s * 0.24, s * 0.05)
    head = polygon([(ox + c, oy + s * 0.14), (ox + s * 0.82, oy + s * 0.48), (ox + s * 0.18, oy + s * 0.48)])
    return union(shaft, head)


def sym_forward(s, ox=0, oy=0):
    w = s * 0.14
    top = polyline([(ox + s * 0.22, oy + s * 0.5), (ox + s * 0.5, oy + s * 0.22), (ox + s * 0.78, oy + s * 0.5)], w)
    low = polyline([(ox + s * 0.22, oy + s * 0.78), (ox + s * 0.5, oy + s * 0.5), (ox + s * 0.78, oy + s * 0.78)], w)
    return union(top, low)


def arc_arrow(cx, cy, radius, start, end, width, head_length, head_spread):
    """An arc drawn clockwise on screen from start to end (degrees), ending in an arrowhead that
    follows the circle."""
    ring = arc(cx, cy, radius, start, end, width)
    a = math.radians(end)
    ex, ey = cx + radius * math.cos(a), cy + radius * math.sin(a)
    tangent = end + 90
    t = math.radians(tangent)
    tip_x, tip_y = ex + math.cos(t) * head_length * 0.55, ey + math.sin(t) * head_length * 0.55
    return union(ring, arrow_head(tip_x, tip_y, tangent, head_length, head_spread))


def sym_turn_right(s, ox=0, oy=0):
    """A stem from below that bends to the right into an arrowhead, as on a road sign."""
    stem = segment(ox + s * 0.32, oy + s * 0.88, ox + s * 0.32, oy + s * 0.55, s * 0.14)
    bend = arc(ox + s * 0.56, oy + s * 0.55, s * 0.24, 180, 270, s * 0.14)
    arm = segment(ox + s * 0.56, oy + s * 0.31, ox + s * 0.64, oy + s * 0.31, s * 0.14)
    head = arrow_head(ox + s * 0.92, oy + s * 0.31, 0, s * 0.3, s * 0.2)
    return union(stem, bend, arm, head)


def sym_turn_left(s, ox=0, oy=0):
    right = sym_turn_right(s, 0, 0)
    return lambda x, y: right(s - (x - ox), y - oy)


def sym_crystal(s, ox=0, oy=0):
    return polygon([(ox + s * 0.5, oy + s * 0.12), (ox + s * 0.8, oy + s * 0.4), (ox + s * 0.5, oy + s * 0.88),
                    (ox + s * 0.2, oy + s * 0.4)])


def sym_crystal_facets(s, ox=0, oy=0):
    w = s * 0.035
    return union(segment(ox + s * 0.2, oy + s * 0.4, ox + s * 0.8, oy + s * 0.4, w),
                 segment(ox + s * 0.5, oy + s * 0.12, ox + s * 0.5, oy + s * 0.88, w))


def sym_jump(s, ox=0, oy=0):
    """A hop over the top from one cell to the next, landing on the ground line."""
    hop = arc_arrow(ox + s * 0.5, oy + s * 0.74, s * 0.3, 190, 330, s * 0.12, s * 0.26, s * 0.16)
    ground = round_box(ox + s * 0.5, oy + s * 0.88, s * 0.4, s * 0.045, s * 0.045)
    return union(hop, ground)


def sym_pause(s, ox=0, oy=0):
    return union(round_box(ox + s * 0.36, oy + s * 0.5, s * 0.09, s * 0.28, s * 0.05),
                 round_box(ox + s * 0.64, oy + s * 0.5, s * 0.09, s * 0.28, s * 0.05))


def sym_loop(s, ox=0, oy=0):
    """Round and round: a circle of arrow with a gap at the top."""
    return arc_arrow(ox + s * 0.5, oy + s * 0.54, s * 0.28, 300, 210, s * 0.13, s * 0.28, s * 0.17)


def sym_question(s, ox=0, oy=0):
    hook = arc(ox + s * 0.5, oy + s * 0.36, s * 0.17, 180, 90, s * 0.12)
    stem = segment(ox + s * 0.5, oy + s * 0.53, ox + s * 0.5, oy + s * 0.6, s * 0.12)
    dot = circle(ox + s * 0.5, oy + s * 0.8, s * 0.075)
    return union(hook, stem, dot)


def sym_box(s, ox=0, oy=0):
    """A gift box: the function holds several blocks in one."""
    body = round_box(ox + s * 0.5, oy + s * 0.6, s * 0.3, s * 0.24, s * 0.05)
    lid = round_box(ox + s * 0.5, oy + s * 0.32, s * 0.36, s * 0.08, s * 0.04)
    return union(body, lid)


def sym_digit(digit, s, ox=0, oy=0):
    w = s * 0.13
    if digit == 1:
        return union(segment(ox + s * 0.5, oy + s * 0.2, ox + s * 0.5, oy + s * 0.8, w),
                     segment(ox + s * 0.36, oy + s * 0.32, ox + s * 0.5, oy + s * 0.2, w))
    if digit == 2:
        return union(arc(ox + s * 0.5, oy + s * 0.37, s * 0.16, 180, 30, w),
                     polyline([(ox + s * 0.64, oy + s * 0.46), (ox + s * 0.34, oy + s * 0.8),
                               (ox + s * 0.68, oy + s * 0.8)], w))
    if digit == 3:
        return union(arc(ox + s * 0.5, oy + s * 0.35, s * 0.14, 200, 90, w),
                     arc(ox + s * 0.5, oy + s * 0.64, s * 0.16, 270, 160, w))
    if digit == 4:
        return union(polyline([(ox + s * 0.58, oy + s * 0.8), (ox + s * 0.58, oy + s * 0.2),
                               (ox + s * 0.3, oy + s * 0.6), (ox + s * 0.72, oy + s * 0.6)], w))
    if digit == 5:
        return union(polyline([(ox + s * 0.68, oy + s * 0.2), (ox + s * 0.38, oy + s * 0.2),
                               (ox + s * 0.36, oy + s * 0.46)], w),
                     arc(ox + s * 0.5, oy + s * 0.62, s * 0.17, 210, 150, w))
    raise ValueError(digit)


def sym_infinity(s, ox=0, oy=0):
    w = s * 0.12
    return union(arc(ox + s * 0.33, oy + s * 0.5, s * 0.15, 0, 359.9, w),
                 arc(ox + s * 0.67, oy + s * 0.5, s * 0.15, 0, 359.9, w))


def sym_padlock(s, ox=0, oy=0):
    shackle = arc(ox + s * 0.5, oy + s * 0.42, s * 0.17, 180, 0, s * 0.1)
    legs = union(segment(ox + s * 0.33, oy + s * 0.42, ox + s * 0.33, oy + s * 0.5, s * 0.1),
                 segment(ox + s * 0.67, oy + s * 0.42, ox + s * 0.67, oy + s * 0.5, s * 0.1))
    body = round_box(ox + s * 0.5, oy + s * 0.66, s * 0.28, s * 0.2, s * 0.06)
    return union(shackle, legs, body)


# --- Pictures -----------------------------------------------------------------------------------

def tile(path, family, symbol, size=128, extra=None):
    """A palette tile: the family face on its lip, a white symbol in the middle."""
    face, lip = family
    canvas = Canvas(size, size)
    r = size * 0.2
    canvas.paint(round_box(size / 2, size / 2 + size * 0.03, size / 2 - 4, size / 2 - 4 - size * 0.03, r), lip)
    canvas.paint(round_box(size / 2, size / 2 - size * 0.02, size / 2 - 4, size / 2 - 4 - size * 0.03, r), face)
    canvas.paint(symbol(size * 0.7, size * 0.15, size * 0.12), WHITE)
    if extra:
        extra(canvas, size)
    canvas.save(path)


def corner_badge(digit, family):
    def draw(canvas, size):
        cx, cy, r = size * 0.8, size * 0.8, size * 0.17
        canvas.paint(circle(cx, cy, r + 3), family[1])
        canvas.paint(circle(cx, cy, r), WHITE)
        canvas.paint(sym_digit(digit, r * 1.6, cx - r * 0.8, cy - r * 0.8), family[1])
    return draw


def icon(path, symbol, size=96, facets=False, extra=None):
    """A placed block's icon: a white symbol with a thin ink outline, on a clear ground."""
    canvas = Canvas(size, size)
    shape = symbol(size, 0, 0)
    canvas.paint(lambda x, y: shape(x, y) - 3, INK, 0.35)
    canvas.paint(shape, WHITE)
    if facets:
        canvas.paint(sym_crystal_facets(size), (0xC8, 0xD6, 0xE0))
    if extra:
        extra(canvas, size)
    canvas.save(path)


def block_body(path, family, width=160, height=100):
    """A placed block's body, nine-sliced: a rounded face on a lip, borders of 32 pixels."""
    face, lip = family
    canvas = Canvas(width, height)
    canvas.paint(round_box(width / 2, height / 2 + 3, width / 2 - 2, height / 2 - 5, 24), lip)
    canvas.paint(round_box(width / 2, height / 2 - 2, width / 2 - 2, height / 2 - 5, 24), face)
    canvas.paint(round_box(width / 2, 12, width / 2 - 26, 3, 3), WHITE, 0.3)
    canvas.save(path)


def bracket(path, family, width=200, height=240, header=100, spine=20, foot=40):
    """A loop or if body, nine-sliced: a header across the top, a spine down the left and a foot
    across the bottom, so the body's blocks sit inside the C. Borders: left 24, top 100, right 40,
    bottom 44."""
    face, lip = family
    canvas = Canvas(width, height)
    for colour, dy in ((lip, 3), (face, -2)):
        head = round_box(width / 2, header / 2 + dy, width / 2 - 2, header / 2 - 5, 24)
        side = round_box(spine / 2 + 2, height / 2 + dy, spine / 2, height / 2 - 5, 16)
        base = round_box(width * 0.35, height - foot / 2 + dy, width * 0.35 - 2, foot / 2 - 5, 16)
        canvas.paint(union(head, side, base), colour)
    canvas.paint(round_box(width / 2, 12, width / 2 - 26, 3, 3), WHITE, 0.3)
    canvas.save(path)


def option_button(path, family, symbol=None, size=112):
    face, lip = family
    canvas = Canvas(size, size)
    canvas.paint(circle(size / 2, size / 2 + 4, size / 2 - 6), lip)
    canvas.paint(circle(size / 2, size / 2 - 1, size / 2 - 6), face)
    if symbol:
        canvas.paint(symbol(size * 0.64, size * 0.18, size * 0.17), WHITE)
    canvas.save(path)


def condition_picture(path, kind, size=112):
    """The four conditions of an if block, each on a green disc around the character's cell (a
    white tile with a dot): a crystal on it, an open tile to the left or right, a wall ahead."""
    face, lip = GREEN
    canvas = Canvas(size, size)
    canvas.paint(circle(size / 2, size / 2 + 4, size / 2 - 6), lip)
    canvas.paint(circle(size / 2, size / 2 - 1, size / 2 - 6), face)
    s = size
    half = s * 0.13

    def cell(cx, cy, alpha=1.0):
        canvas.paint(round_box(cx, cy, half, half, s * 0.04), WHITE, alpha)

    def you(cx, cy):
        cell(cx, cy)
        canvas.paint(circle(cx, cy, s * 0.045), INK)

    if kind == "crystal":
        cell(s * 0.5, s * 0.6)
        canvas.paint(sym_crystal(s * 0.4, s * 0.3, s * 0.2), CRYSTAL)
        canvas.paint(outline(sym_crystal(s * 0.4, s * 0.3, s * 0.2), 3), INK)
    elif kind in ("left", "right"):
        sign = -1 if kind == "left" else 1
        you(s * 0.5 - sign * s * 0.17, s * 0.5)
        cell(s * 0.5 + sign * s * 0.2, s * 0.5, 0.55)
        canvas.paint(arrow_head(s * 0.5 + sign * s * 0.27, s * 0.5, 0 if sign > 0 else 180, s * 0.16, s * 0.1), INK)
    else:
        you(s * 0.5, s * 0.66)
        wall = round_box(s * 0.5, s * 0.3, s * 0.22, s * 0.1, s * 0.03)
        canvas.paint(wall, (0xE0, 0x4B, 0x3A))
        canvas.paint(outline(wall, 3), WHITE)
        canvas.paint(segment(s * 0.5, s * 0.2, s * 0.5, s * 0.4, 3), WHITE)
    canvas.save(path)


def lock_icon(path, size=64):
    canvas = Canvas(size, size)
    shape = sym_padlock(size)
    canvas.paint(lambda x, y: shape(x, y) - 3, INK)
    canvas.paint(shape, YELLOW)
    canvas.save(path)


def tube_lock(path, width=120, height=40):
    """The lock band under a locked block, nine-sliced (borders of 18): yellow and ink stripes."""
    canvas = Canvas(width, height)
    band = round_box(width / 2, height / 2, width / 2 - 2, height / 2 - 4, 14)
    canvas.paint(band, YELLOW)
    for i in range(-2, width // 16 + 2):
        x = i * 16
        stripe = polygon([(x, height), (x + 8, height), (x + 8 + height, 0), (x + height, 0)])
        canvas.paint(lambda px, py, s=stripe: max(s(px, py), band(px, py)), INK, 0.8)
    canvas.paint(outline(band, 3), INK)
    canvas.save(path)


def line_marker(path, width=120, height=16):
    canvas = Canvas(width, height)
    canvas.paint(round_box(width / 2, height / 2, width / 2 - 2, height / 2 - 2, height / 2 - 2), YELLOW)
    canvas.save(path)


def highlight_arrow(path, size=64):
    canvas = Canvas(size, size)
    shape = polygon([(size * 0.2, size * 0.15), (size * 0.85, size * 0.5), (size * 0.2, size * 0.85)])
    canvas.paint(lambda x, y: shape(x, y) - 4, INK, 0.6)
    canvas.paint(shape, YELLOW)
    canvas.save(path)


def count_badge(path, size=56):
    canvas = Canvas(size, size)
    canvas.paint(circle(size / 2, size / 2, size / 2 - 2), INK)
    canvas.paint(circle(size / 2, size / 2, size / 2 - 6), WHITE)
    canvas.save(path)


def backdrop(path, size=16):
    canvas = Canvas(size, size)
    canvas.paint(lambda x, y: -1, INK, 0.35)
    canvas.save(path)


def main(folder):
    out = Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    turn = lambda symbol, degrees: rotated(symbol, degrees)
    palette = {
        "palette_up": (BLUE, sym_arrow_up),
        "palette_down": (BLUE, turn(sym_arrow_up, 180)),
        "palette_left": (BLUE, turn(sym_arrow_up, -90)),
        "palette_right": (BLUE, turn(sym_arrow_up, 90)),
        "palette_turn_left": (BLUE, sym_turn_left),
        "palette_turn_right": (BLUE, sym_turn_right),
        "palette_forward": (BLUE, sym_forward),
        "palette_collect": (ORANGE, sym_crystal),
        "palette_jump": (ORANGE, sym_jump),
        "palette_stop": (ORANGE, sym_pause),
        "palette_loop": (PURPLE, sym_loop),
        "palette_if": (GREEN, sym_question),
    }
    for name, (family, symbol) in palette.items():
        tile(out / f"{name}.png", family, symbol)
    for digit in (1, 2):
        word = "one" if digit == 1 else "two"
        tile(out / f"palette_function_{word}.png", PINK, sym_box, extra=corner_badge(digit, PINK))
        tile(out / f"palette_function_{word}_dim.png", GREY, sym_box, extra=corner_badge(digit, GREY))
    icon(out / "icon_move.png", sym_arrow_up)
    icon(out / "icon_forward.png", sym_forward)
    icon(out / "icon_turn_right.png", sym_turn_right)
    icon(out / "icon_collect.png", sym_crystal, facets=True)
    icon(out / "icon_jump.png", sym_jump)
    icon(out / "icon_stop.png", sym_pause)
    icon(out / "icon_loop.png", sym_loop)
    icon(out / "icon_if.png", sym_question)
    icon(out / "icon_function_one.png", sym_box, extra=corner_badge(1, PINK))
    icon(out / "icon_function_two.png", sym_box, extra=corner_badge(2, PINK))
    block_body(out / "block_directional.png", BLUE)
    block_body(out / "block_actions.png", ORANGE)
    block_body(out / "block_function.png", PINK)
    block_body(out / "button_run.png", GREEN)
    block_body(out / "button_stop.png", RED)
    bracket(out / "body_loop.png", PURPLE)
    bracket(out / "body_if.png", GREEN)
    option_button(out / "option_loop_forever.png", PURPLE, sym_infinity)
    for digit in range(1, 6):
        option_button(out / f"option_loop_{digit}.png", PURPLE, lambda s, ox, oy, d=digit: sym_digit(d, s, ox, oy))
    for kind in ("crystal", "left", "right", "blocked"):
        condition_picture(out / f"condition_{kind}.png", kind)
    lock_icon(out / "lock.png")
    tube_lock(out / "tube_lock.png")
    line_marker(out / "line.png")
    highlight_arrow(out / "highlight.png")
    count_badge(out / "badge.png")
    backdrop(out / "backdrop.png")


def rotated(symbol, degrees):
    """The symbol turned clockwise on screen by degrees about the centre of its square."""
    a = math.radians(degrees)
    cos_a, sin_a = math.cos(a), math.sin(a)

    def make(s, ox=0, oy=0):
        shape = symbol(s, 0, 0)
        c = s / 2

        def d(x, y):
            px, py = x - ox - c, y - oy - c
            return shape(c + px * cos_a + py * sin_a, c - px * sin_a + py * cos_a)
        return d
    return make


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/CommandBlocks")
