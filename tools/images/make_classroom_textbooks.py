#!/usr/bin/env python3
"""Draws the classroom textbooks' pages from their text sources: for each book of
data/classroom/textbooks/lessons.txt, every page of data/classroom/textbooks/<book>.txt as a
picture a teacher can project (page_N.png, 1280x720) and its thumbnail (thumb_N.png, a quarter of
the size), into data/Images/Server/Textbooks/<book>/, where the local game server finds them.

A page is a white card on the book's colour: its heading, its paragraphs in big letters, and the
stage or program it shows drawn as the game draws them (tiles by height, the character with the
way it faces, crystals, the flag; blocks in their colours, loops and ifs holding their bodies). A
page that sends the class to a mission carries the mission's badge. A page sending the class to
the book's team mission (team_missions.json) shows that mission's own map: each seat's character
and flag carry the seat's number and colour, so the group sees who plays which character.

The letters are Noto Sans from Debian's font packages (fonts-noto-core), the face the game itself
uses for Latin text, read here by a small TrueType reader; everything else is plain geometry, so
the pictures can be remade exactly. Run
    python3 tools/images/make_classroom_textbooks.py
and commit the result. Only the standard library is used.
"""
import json
import re
import struct
import sys
import zlib
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
SOURCES = TOP / 'data' / 'classroom' / 'textbooks'
OUTPUT = TOP / 'data' / 'Images' / 'Server' / 'Textbooks'
FONTS = Path('/usr/share/fonts/truetype/noto')
WIDTH, HEIGHT, THUMB = 1280, 720, 4
SUB = 4  # sub-scanlines per pixel row, for smooth edges


def rgb(hex_colour):
    value = int(hex_colour, 16)
    return (value >> 16 & 255, value >> 8 & 255, value & 255)


WHITE, INK, SOFT_INK = rgb('FFFFFF'), rgb('3A3A4A'), rgb('6A6A7A')


# --- A small TrueType reader: advance widths and glyph outlines as polygons ---------------------

class Font:
    def __init__(self, path):
        data = path.read_bytes()
        self.data = data
        count = struct.unpack_from('>H', data, 4)[0]
        self.tables = {}
        for index in range(count):
            tag, _, offset, length = struct.unpack_from('>4sIII', data, 12 + 16 * index)
            self.tables[tag.decode('latin-1')] = offset
        head = self.tables['head']
        self.units = struct.unpack_from('>H', data, head + 18)[0]
        self.long_loca = struct.unpack_from('>h', data, head + 50)[0] == 1
        self.glyph_count = struct.unpack_from('>H', data, self.tables['maxp'] + 4)[0]
        self.metrics = struct.unpack_from('>H', data, self.tables['hhea'] + 34)[0]
        self.cmap = self.read_cmap()
        self.cache = {}

    def read_cmap(self):
        data, base = self.data, self.tables['cmap']
        mapping = {}
        for index in range(struct.unpack_from('>H', data, base + 2)[0]):
            platform, encoding, offset = struct.unpack_from('>HHI', data, base + 4 + 8 * index)
            table = base + offset
            if platform == 3 and encoding == 1 and struct.unpack_from('>H', data, table)[0] == 4:
                segments = struct.unpack_from('>H', data, table + 6)[0] // 2
                ends = table + 14
                starts = ends + 2 * segments + 2
                deltas = starts + 2 * segments
                ranges = deltas + 2 * segments
                for s in range(segments):
                    end, start = struct.unpack_from('>H', data, ends + 2 * s)[0], struct.unpack_from('>H', data, starts + 2 * s)[0]
                    delta = struct.unpack_from('>h', data, deltas + 2 * s)[0]
                    range_offset = struct.unpack_from('>H', data, ranges + 2 * s)[0]
                    for code in range(start, min(end, 0x2FFF) + 1):
                        if range_offset == 0:
                            glyph = (code + delta) & 0xFFFF
                        else:
                            at = ranges + 2 * s + range_offset + 2 * (code - start)
                            glyph = struct.unpack_from('>H', data, at)[0]
                            glyph = (glyph + delta) & 0xFFFF if glyph else 0
                        mapping[code] = glyph
                return mapping
        raise SystemExit(f'{self}: no Unicode character map')

    def advance(self, glyph):
        index = min(glyph, self.metrics - 1)
        return struct.unpack_from('>H', self.data, self.tables['hmtx'] + 4 * index)[0]

    def glyph_range(self, glyph):
        loca = self.tables['loca']
        if self.long_loca:
            start, end = struct.unpack_from('>II', self.data, loca + 4 * glyph)
        else:
            start, end = (2 * value for value in struct.unpack_from('>HH', self.data, loca + 2 * glyph))
        return self.tables['glyf'] + start, end - start

    def contours(self, glyph):
        """The glyph's outline as closed polylines in font units, y up."""
        if glyph in self.cache:
            return self.cache[glyph]
        offset, length = self.glyph_range(glyph)
        result = []
        if length:
            count = struct.unpack_from('>h', self.data, offset)[0]
            result = self.simple(offset, count) if count >= 0 else self.composite(offset)
        self.cache[glyph] = result
        return result

    def simple(self, offset, count):
        data = self.data
        ends = struct.unpack_from(f'>{count}H', data, offset + 10)
        total = ends[-1] + 1 if count else 0
        at = offset + 10 + 2 * count
        at += 2 + struct.unpack_from('>H', data, at)[0]
        flags = []
        while len(flags) < total:
            flag = data[at]
            at += 1
            flags.append(flag)
            if flag & 8:
                flags.extend([flag] * data[at])
                at += 1
        coordinates = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            value, values = 0, []
            for flag in flags:
                if flag & short_bit:
                    step = data[at]
                    at += 1
                    value += step if flag & same_bit else -step
                elif not flag & same_bit:
                    value += struct.unpack_from('>h', data, at)[0]
                    at += 2
                values.append(value)
            coordinates.append(values)
        points = list(zip(coordinates[0], coordinates[1], (flag & 1 for flag in flags)))
        contours, start = [], 0
        for end in ends:
            contours.append(flatten(points[start:end + 1]))
            start = end + 1
        return contours

    def composite(self, offset):
        data, at, result = self.data, offset + 10, []
        while True:
            flags, glyph = struct.unpack_from('>HH', data, at)
            at += 4
            if flags & 1:
                dx, dy = struct.unpack_from('>hh', data, at)
                at += 4
            else:
                dx, dy = struct.unpack_from('>bb', data, at)
                at += 2
            at += 2 if flags & 8 else 4 if flags & 0x40 else 8 if flags & 0x80 else 0
            for contour in self.contours(glyph):
                result.append([(x + dx, y + dy) for x, y in contour])
            if not flags & 0x20:
                return result


def flatten(points):
    """A TrueType contour (on- and off-curve points) to a polyline, each curve in eight steps."""
    if not points:
        return []
    expanded = []
    for index, (x, y, on) in enumerate(points):
        nx, ny, non = points[(index + 1) % len(points)]
        expanded.append((x, y, on))
        if not on and not non:
            expanded.append(((x + nx) / 2, (y + ny) / 2, 1))
    start = next((i for i, point in enumerate(expanded) if point[2]), 0)
    expanded = expanded[start:] + expanded[:start]
    line = [expanded[0][:2]]
    index = 1
    while index <= len(expanded):
        x, y, on = expanded[index % len(expanded)]
        if on:
            line.append((x, y))
            index += 1
            continue
        x0, y0 = line[-1]
        x2, y2, _ = expanded[(index + 1) % len(expanded)]
        for step in range(1, 9):
            t = step / 8
            line.append(((1 - t) ** 2 * x0 + 2 * (1 - t) * t * x + t * t * x2,
                         (1 - t) ** 2 * y0 + 2 * (1 - t) * t * y + t * t * y2))
        index += 2
    return line


REGULAR = Font(FONTS / 'NotoSans-Regular.ttf')
BOLD = Font(FONTS / 'NotoSans-Bold.ttf')


# --- The canvas: polygons filled by the non-zero rule with edge coverage ------------------------

class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes(colour) * (width * height))

    def fill(self, polygons, colour):
        edges = []
        for points in polygons:
            for index, (x0, y0) in enumerate(points):
                x1, y1 = points[(index + 1) % len(points)]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1) if y0 < y1 else (x1, y1, x0, y0) + (0,))
        if not edges:
            return
        top = max(0, int(min(edge[1] for edge in edges)))
        bottom = min(self.height - 1, int(max(edge[3] for edge in edges)) + 1)
        edges.sort(key=lambda edge: edge[1])
        for y in range(top, bottom + 1):
            coverage = {}
            for sub in range(SUB):
                sample = y + (sub + 0.5) / SUB
                crossings = []
                for edge in edges:
                    if edge[1] > sample:
                        break
                    x0, y0, x1, y1 = edge[:4]
                    if y0 <= sample < y1:
                        winding = -1 if len(edge) == 5 else 1
                        crossings.append((x0 + (sample - y0) * (x1 - x0) / (y1 - y0), winding))
                crossings.sort()
                winding = 0
                for index, (x, turn) in enumerate(crossings):
                    before = winding
                    winding += turn
                    if before == 0 and winding != 0:
                        start = x
                    elif before != 0 and winding == 0:
                        self.span(coverage, start, x)
            self.blend_row(y, coverage, colour)

    def span(self, coverage, start, end):
        start, end = max(0.0, start), min(float(self.width), end)
        if end <= start:
            return
        first, last = int(start), int(end)
        if first == last:
            coverage[first] = coverage.get(first, 0) + (end - start) / SUB
            return
        coverage[first] = coverage.get(first, 0) + (first + 1 - start) / SUB
        for x in range(first + 1, last):
            coverage[x] = coverage.get(x, 0) + 1 / SUB
        if last < self.width:
            coverage[last] = coverage.get(last, 0) + (end - last) / SUB

    def blend_row(self, y, coverage, colour):
        row = y * self.width
        for x, amount in coverage.items():
            amount = min(1.0, amount)
            at = 3 * (row + x)
            for channel in range(3):
                self.pixels[at + channel] = round(self.pixels[at + channel] * (1 - amount) + colour[channel] * amount)

    def rect(self, left, top, right, bottom, colour, radius=0):
        self.fill([rounded(left, top, right, bottom, radius)], colour)

    def circle(self, cx, cy, radius, colour):
        self.fill([ellipse(cx, cy, radius, radius)], colour)

    def polygon(self, points, colour):
        self.fill([points], colour)

    def text(self, words, x, y, size, colour, font=REGULAR):
        """Draws a line of text with its baseline at y; returns its width."""
        scale = size / font.units
        polygons, pen = [], x
        for character in words:
            glyph = font.cmap.get(ord(character), 0)
            for contour in font.contours(glyph):
                polygons.append([(pen + px * scale, y - py * scale) for px, py in contour])
            pen += font.advance(glyph) * scale
        self.fill(polygons, colour)
        return pen - x

    def shrunk(self, factor):
        width, height = self.width // factor, self.height // factor
        small = Canvas(width, height, WHITE)
        area = factor * factor
        for y in range(height):
            for x in range(width):
                for channel in range(3):
                    total = 0
                    for sy in range(factor):
                        at = 3 * ((y * factor + sy) * self.width + x * factor) + channel
                        total += sum(self.pixels[at:at + 3 * factor:3])
                    small.pixels[3 * (y * width + x) + channel] = round(total / area)
        return small

    def write(self, path):
        stride = 3 * self.width
        rows = b''.join(b'\x00' + bytes(self.pixels[y * stride:(y + 1) * stride]) for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 2, 0, 0, 0)
        Path(path).write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                               chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def ellipse(cx, cy, rx, ry, steps=40):
    from math import cos, pi, sin
    return [(cx + rx * cos(2 * pi * i / steps), cy + ry * sin(2 * pi * i / steps)) for i in range(steps)]


def rounded(left, top, right, bottom, radius):
    from math import cos, pi, sin
    radius = min(radius, (right - left) / 2, (bottom - top) / 2)
    if radius <= 0:
        return [(left, top), (right, top), (right, bottom), (left, bottom)]
    points = []
    for cx, cy, start in ((right - radius, top + radius, -90), (right - radius, bottom - radius, 0),
                          (left + radius, bottom - radius, 90), (left + radius, top + radius, 180)):
        for step in range(7):
            angle = (start + 15 * step) * pi / 180
            points.append((cx + radius * cos(angle), cy + radius * sin(angle)))
    return points


def measure(words, size, font=REGULAR):
    return sum(font.advance(font.cmap.get(ord(c), 0)) for c in words) * size / font.units


def wrap(paragraph, size, width, font=REGULAR):
    lines, line = [], ''
    for word in paragraph.split():
        candidate = f'{line} {word}'.strip()
        if line and measure(candidate, size, font) > width:
            lines.append(line)
            line = word
        else:
            line = candidate
    return lines + ([line] if line else [])


# --- Stages and programs -----------------------------------------------------------------------

TILE_TOPS = [rgb('8FD18F'), rgb('B5E08A'), rgb('E3E58A'), rgb('F2CF7E')]  # by height
TILE_SIDE = rgb('5E9E5E')
CRYSTAL, CRYSTAL_SHADE = rgb('56CCF2'), rgb('2D9CDB')
PATH = rgb('E2574C')
FACING = {'^': (0, -1), 'v': (0, 1), '<': (-1, 0), '>': (1, 0)}
SEATS = [rgb('F2994A'), rgb('9B51E0'), rgb('D85C9B'), rgb('2D9CDB')]  # seat 1..4; one player is seat 1
ROTATIONS = {1: '^', 2: 'v', 3: '<', 4: '>'}  # the map format's start rotations


def draw_stage(canvas, rows, left, top, width, height):
    grid = [row.split() for row in rows]
    columns = max(len(row) for row in grid)
    cell = min(110, width / columns, height / len(grid))
    x0 = left + (width - cell * columns) / 2
    y0 = top + (height - cell * len(grid)) / 2
    for r, row in enumerate(grid):
        for c, token in enumerate(row):
            if token == '.':
                continue
            level = int(token[0])
            x, y = x0 + c * cell, y0 + r * cell
            lift = 8 * level
            canvas.rect(x + 4, y + 4 - lift, x + cell - 4, y + cell - 4, TILE_SIDE, 12)
            canvas.rect(x + 4, y + 4 - lift, x + cell - 4, y + cell - 12, TILE_TOPS[min(level, 3)], 12)
            if level:
                canvas.text(str(level), x + 12, y + 34 - lift, 22, TILE_SIDE, BOLD)
            cx, cy = x + cell / 2, y + cell / 2 - 4 - lift
            if 'c' in token[1:]:
                s = cell * 0.22
                canvas.polygon([(cx, cy - s), (cx + s * 0.8, cy), (cx, cy + s), (cx - s * 0.8, cy)], CRYSTAL_SHADE)
                canvas.polygon([(cx, cy - s * 0.7), (cx + s * 0.5, cy), (cx, cy + s * 0.7), (cx - s * 0.5, cy)], CRYSTAL)
            end = re.search(r'E(\d?)', token)
            if end:
                canvas.rect(cx - 4, cy - cell * 0.32, cx + 2, cy + cell * 0.28, rgb('6B4E2E'), 2)
                canvas.polygon([(cx + 2, cy - cell * 0.32), (cx + cell * 0.3, cy - cell * 0.2),
                                (cx + 2, cy - cell * 0.08)], rgb('EB5757'))
            start = re.search(r'S([\^v<>])(\d?)', token)
            if start:
                seat = int(start.group(2) or 1)
                draw_character(canvas, cx, cy, cell * 0.3, FACING[start.group(1)], SEATS[seat - 1])
            seat = (start.group(2) if start else '') or (end.group(1) if end else '')
            if seat:
                # On the tile's corner, clear of the character and the flag.
                radius = max(10, cell * 0.17)
                canvas.circle(x + 6, y + 6 - lift, radius, SEATS[int(seat) - 1])
                canvas.text(seat, x + 6 - measure(seat, radius * 1.4, BOLD) / 2,
                            y + 6 + radius * 0.5 - lift, radius * 1.4, WHITE, BOLD)


def walk(rows, blocks):
    """The cells a program visits on a drawn stage (the character's moves only), from the start."""
    grid = [row.split() for row in rows]
    cells = {(c, r): token for r, row in enumerate(grid) for c, token in enumerate(row) if token != '.'}
    (x, y), token = next((cell, token) for cell, token in cells.items() if 'S' in token)
    state = {'at': (x, y), 'facing': FACING[re.search(r'S([\^v<>])', token).group(1)],
             'collected': set(), 'path': [(x, y)], 'steps': 0}

    def ahead():
        return (state['at'][0] + state['facing'][0], state['at'][1] + state['facing'][1])

    def done():
        return 'E' in cells[state['at']] or state['steps'] > 60

    def run(program):
        for word, children in program:
            if done():
                return
            state['steps'] += 1
            dx, dy = state['facing']
            if word in ('Fwd', 'Jump') and ahead() in cells:
                state['at'] = ahead()
                state['path'].append(state['at'])
            elif word == 'TurnL':
                state['facing'] = (dy, -dx)
            elif word == 'TurnR':
                state['facing'] = (-dy, dx)
            elif word == 'Collect':
                state['collected'].add(state['at'])
            elif word.startswith('Loop'):
                for _ in range(60 if word[4:] == '*' else int(word[4:])):
                    run(children)
                    if done():
                        return
            elif word == 'IfCrystal' and 'c' in cells[state['at']][1:] and state['at'] not in state['collected']:
                run(children)
            elif word == 'IfBlocked' and ahead() not in cells:
                run(children)

    run(blocks)
    return state['path']


def draw_path(canvas, rows, path, left, top, width, height):
    """Arrows from tile to tile along the path, drawn over the stage."""
    from math import hypot
    grid = [row.split() for row in rows]
    columns = max(len(row) for row in grid)
    cell = min(110, width / columns, height / len(grid))
    x0 = left + (width - cell * columns) / 2
    y0 = top + (height - cell * len(grid)) / 2
    lift = {(c, r): 8 * int(token[0]) for r, row in enumerate(grid) for c, token in enumerate(row) if token != '.'}
    centres = [(x0 + (c + 0.5) * cell, y0 + (r + 0.5) * cell + cell * 0.22 - lift[(c, r)]) for c, r in path]
    for (ax, ay), (bx, by) in zip(centres, centres[1:]):
        length = hypot(bx - ax, by - ay)
        ux, uy = (bx - ax) / length, (by - ay) / length
        nx, ny = -uy * 4, ux * 4
        canvas.polygon([(ax + nx, ay + ny), (bx - ux * 14 + nx, by - uy * 14 + ny),
                        (bx - ux * 14 - nx, by - uy * 14 - ny), (ax - nx, ay - ny)], PATH)
        canvas.polygon([(bx, by), (bx - ux * 18 + nx * 3, by - uy * 18 + ny * 3),
                        (bx - ux * 18 - nx * 3, by - uy * 18 - ny * 3)], PATH)


def team_stage(team_map):
    """A team map in the page's stage cells, rows from the top: tiles by height, each seat's start
    ('S' with its facing and seat) and flag ('E' with its seat), an end above no tile drawn as one."""
    cells = {}
    for tile in team_map['stageMap']:
        at = (tile['posX'], tile['posY'])
        cells[at] = [max(tile['posZ'], cells.get(at, [0])[0]), '']
    for seat, player in enumerate(team_map['players'], 1):
        start = (player['startPosX'], player['startPosY'])
        cells.setdefault(start, [player['startPosZ'], ''])[1] += f"S{ROTATIONS[player['startRotation']]}{seat}"
        end = (player['endPosX'], player['endPosY'])
        cells.setdefault(end, [player['endPosZ'], ''])[1] += f'E{seat}'
    xs, ys = [x for x, _ in cells], [y for _, y in cells]
    return [' '.join(f'{min(cells[(x, y)][0], 9)}{cells[(x, y)][1]}' if (x, y) in cells else '.'
                     for x in range(min(xs), max(xs) + 1))
            for y in range(max(ys), min(ys) - 1, -1)]


def draw_character(canvas, cx, cy, radius, facing, body=SEATS[0]):
    dx, dy = facing
    tip = (cx + dx * radius * 1.7, cy + dy * radius * 1.7)
    side = (-dy * radius * 0.6, dx * radius * 0.6)
    base = (cx + dx * radius * 0.9, cy + dy * radius * 0.9)
    canvas.polygon([tip, (base[0] + side[0], base[1] + side[1]), (base[0] - side[0], base[1] - side[1])], body)
    canvas.circle(cx, cy, radius, body)
    canvas.circle(cx, cy, radius * 0.8, rgb('FFD8A8'))
    for offset in (-1, 1):
        ex = cx + dx * radius * 0.35 + (-dy) * offset * radius * 0.32
        ey = cy + dy * radius * 0.35 + dx * offset * radius * 0.32
        canvas.circle(ex, ey, radius * 0.13, INK)


BLOCKS = {'Fwd': ('Forward', '2F80ED'), 'TurnL': ('Turn Left', '9B51E0'), 'TurnR': ('Turn Right', '9B51E0'),
          'Jump': ('Jump', 'F2994A'), 'Collect': ('Collect', '27AE60'), 'Up': ('Up', '2F80ED'),
          'Down': ('Down', '2F80ED'), 'Left': ('Left', '2F80ED'), 'Right': ('Right', '2F80ED'),
          'Fn1': ('Function 1', 'D85C9B'), 'Fn2': ('Function 2', 'D85C9B'), 'Stop': ('Stop', 'EB5757')}
CONDITIONS = {'Crystal': 'a crystal?', 'Blocked': 'blocked?', 'Left': 'a way left?', 'Right': 'a way right?'}
BLOCK_HEIGHT, BLOCK_GAP, BLOCK_TEXT = 52, 8, 28


def parse_program(text):
    """'Loop3{Fwd TurnL} Fwd' to [(word, [children])]."""
    tokens = re.findall(r'[A-Za-z]+[0-9*]?\{|\}|[A-Za-z]+[0-9*]?', text)
    stack = [[]]
    for token in tokens:
        if token.endswith('{'):
            block = (token[:-1], [])
            stack[-1].append(block)
            stack.append(block[1])
        elif token == '}':
            stack.pop()
        else:
            stack[-1].append((token, []))
    return stack[0]


def label_of(word):
    if word.startswith('Loop'):
        count = word[4:]
        return ('Repeat forever' if count == '*' else f'Repeat {count} times'), 'F2C94C'
    if word.startswith('If'):
        return f'If {CONDITIONS[word[2:]]}', '16A6A0'
    return BLOCKS[word]


def program_height(blocks, scale=1.0):
    return sum((BLOCK_HEIGHT + BLOCK_GAP) * scale + (program_height(children, scale) + 24 * scale if children else 0)
               for _, children in blocks)


def draw_program(canvas, blocks, left, top, scale=1.0):
    """Draws the blocks one under another, a loop's or an if's body indented inside it."""
    y, height, size = top, BLOCK_HEIGHT * scale, BLOCK_TEXT * scale
    for word, children in blocks:
        label, colour = label_of(word)
        width = measure(label, size, BOLD) + 48 * scale
        if children:
            inner = program_height(children, scale)
            foot = y + height + inner
            canvas.rect(left, y, left + 28 * scale, foot + 24 * scale, rgb(colour), 10 * scale)
            canvas.rect(left, foot + 4 * scale, left + 160 * scale, foot + 24 * scale, rgb(colour), 10 * scale)
        canvas.rect(left, y, left + width, y + height, rgb(colour), 12 * scale)
        canvas.text(label, left + 24 * scale, y + 36 * scale, size, WHITE if colour != 'F2C94C' else INK, BOLD)
        y += (BLOCK_HEIGHT + BLOCK_GAP) * scale
        if children:
            draw_program(canvas, children, left + 40 * scale, y, scale)
            y += program_height(children, scale) + 24 * scale
    return y


# --- Sources and pages -------------------------------------------------------------------------

def read_lessons():
    books = []
    for raw in (SOURCES / 'lessons.txt').read_text(encoding='utf-8').splitlines():
        words = raw.split()
        if words and words[0] == 'book':
            books.append((words[1], rgb(words[2]), rgb(words[3])))
    return books


def read_book(book):
    pages = []
    for number, raw in enumerate((SOURCES / f'{book}.txt').read_text(encoding='utf-8').splitlines(), 1):
        if not raw.strip() or raw.startswith('#') or raw.startswith('title '):
            continue
        keyword, _, rest = raw.strip().partition(' ')
        if not raw.startswith(' '):
            if keyword != 'page':
                raise SystemExit(f'{book}.txt:{number}: expected a page')
            pages.append({'heading': rest, 'text': [], 'stage': None, 'program': None, 'mission': None, 'team': None})
        elif not pages or keyword not in ('text', 'stage', 'program', 'mission'):
            raise SystemExit(f'{book}.txt:{number}: cannot read "{raw.strip()}"')
        elif keyword == 'text':
            pages[-1]['text'].append(rest)
        else:
            pages[-1][keyword] = rest
    return pages


def draw_page(page, number, colour, shade):
    canvas = Canvas(WIDTH, HEIGHT, shade)
    canvas.rect(10, 10, WIDTH - 10, HEIGHT - 10, colour, 26)
    canvas.rect(40, 40, WIDTH - 40, HEIGHT - 40, WHITE, 24)
    canvas.rect(40, 40, WIDTH - 40, 132, rgb('F4F6FA'), 24)
    canvas.rect(40, 110, WIDTH - 40, 132, rgb('F4F6FA'))
    canvas.text(page['heading'], 80, 106, 50, INK, BOLD)
    picture = page['stage'] or page['program'] or page['team']
    text_width = 500 if page['team'] else 600 if picture else WIDTH - 160
    size = 30 if page['team'] else 34  # a team page gives its map more room
    y = 200
    for paragraph in page['text']:
        for line in wrap(paragraph, size, text_width):
            canvas.text(line, 80, y, size, INK)
            y += size * 48 // 34
        y += 18
    if page['mission'] and y > HEIGHT - 150:
        raise SystemExit(f"the text of the page '{page['heading']}' runs into its mission badge")
    if page['stage'] and page['program']:
        # The stage on the right, the program under the text, made smaller when it is long.
        rows = page['stage'].split('|')
        blocks = parse_program(page['program'])
        draw_stage(canvas, rows, 700, 160, 520, 440)
        draw_path(canvas, rows, walk(rows, blocks), 700, 160, 520, 440)
        room = HEIGHT - (160 if page['mission'] else 70) - y
        draw_program(canvas, blocks, 80, y, min(1.0, room / program_height(blocks)))
    elif page['stage']:
        draw_stage(canvas, page['stage'].split('|'), 720, 160, 500, 440)
    elif page['team']:
        draw_stage(canvas, page['team'], 610, 160, 610, 440)
    elif page['program']:
        blocks = parse_program(page['program'])
        draw_program(canvas, blocks, 760, max(170, 380 - program_height(blocks) // 2))
    if page['mission']:
        badge = f"Mission {page['mission']}"
        width = measure(badge, 34, BOLD) + 110
        canvas.rect(80, HEIGHT - 140, 80 + width, HEIGHT - 72, colour, 34)
        star = [(100 + 22 * (1 if i % 2 == 0 else 0.45) * __import__('math').sin(i * 3.14159 / 5) + 22,
                 HEIGHT - 106 - 22 * (1 if i % 2 == 0 else 0.45) * __import__('math').cos(i * 3.14159 / 5))
                for i in range(10)]
        canvas.polygon(star, rgb('FFC928'))
        canvas.text(badge, 160, HEIGHT - 94, 34, WHITE, BOLD)
    canvas.circle(WIDTH - 90, HEIGHT - 90, 30, colour)
    label = str(number)
    canvas.text(label, WIDTH - 90 - measure(label, 30, BOLD) / 2, HEIGHT - 79, 30, WHITE, BOLD)
    return canvas


def main(only=None):
    missions = json.loads((SOURCES / 'missions.json').read_text(encoding='utf-8'))
    team = json.loads((SOURCES / 'team_missions.json').read_text(encoding='utf-8'))
    team_maps = {(mission['book'], mission['order']): SOURCES / team['mapFolder'] / mission['file']
                 for mission in team['questions']}
    for book, colour, shade in read_lessons():
        if only and book not in only:
            continue
        out = OUTPUT / book
        out.mkdir(parents=True, exist_ok=True)
        pages = read_book(book)
        if not 8 <= len(pages) <= 16:
            raise SystemExit(f'{book}: a book has eight to sixteen pages, not {len(pages)}')
        for page in pages:
            if not page['mission']:
                continue
            order = int(page['mission'])
            if (book, order) in team_maps:
                page['team'] = team_stage(json.loads(team_maps[(book, order)].read_text(encoding='utf-8')))
            elif not 1 <= order <= len(missions.get(book, [])):
                raise SystemExit(f"{book}: the page '{page['heading']}' sends the class to a mission the book lacks")
        for old in out.glob('*.png'):
            old.unlink()
        for number, page in enumerate(pages, 1):
            canvas = draw_page(page, number, colour, shade)
            canvas.write(out / f'page_{number}.png')
            canvas.shrunk(THUMB).write(out / f'thumb_{number}.png')
        print(f'{book}: {len(pages)} pages')


if __name__ == '__main__':
    main(set(sys.argv[1:]))
