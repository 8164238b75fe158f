#!/usr/bin/env python3
"""Builds the learning content from its sources.

The sources are data/curriculum/*.txt (one per program: its levels, chapters and missions, each
mission with its map drawn as text, its palette, limits, preset blocks, star conditions and model
answer) and the seven string tables data/Localization/LangString_*.xml (every text the content
shows). From them this writes:

    data/LevelDetails/levelstage_<program>.json       the level-stage file of each program
    data/LevelDetails/questions/<stage>/<name>.json   the question maps, grouped by stage
    data/curriculum/model_answers.json                 the model answers (checked, never shipped)
    data/curriculum/shipped_files.cmake                the file lists the build zips
    data/classroom/textbooks/missions/<mission>.json   the classroom textbooks' mission maps and
    data/classroom/textbooks/missions.json             each book's missions (the local game server's)
    data/curriculum/textbook_answers.json              their model answers (checked, never shipped)

Run it after editing a source and commit the result:
    python3 tools/curriculum/build_content.py
With --check it writes nothing and exits 1 when a written file would change (ctest runs this).
Only the standard library is used.

Source format (blank lines and lines starting with '#' are ignored):

    program FullVersion file=levelstage_full_version.json prefix=fv ids=1000
    level 1 Foundation                       level id and the string-table key of its name
    chapter 111 Simple_Sequences_1           stage id and the key of its chapter name
    mission [ID] skill=KEY tip=KEY [tutorial]
      palette Up Fwd:3 Loop                  blocks on offer, ":N" limits how many may be taken
      limit 6                                at most 6 blocks in the main panel
      preset Up! Loop2{Fwd}                  blocks placed in the main panel ('!' locked,
                                             '#' count or condition locked)
      fn1 4 Fwd! Collect                     function 1: its panel limit and preset body
      hidden 1                               magic boxes that hide a good crystal
      star2 EXPR / star3 EXPR                star conditions (defaults below)
      answer Up Up                           the model answer's main panel
      answer.fn1 Fwd Collect                 ... and its function panels
      from fv_1_1_1 [mirror]                 copy another mission (mirrored left to right)
      map                                    the stage, top row first, one token per cell:
        0E 0c .                              '.' no tile; a digit is the tile's height, then
        0  0x 0m                             S^ Sv S< S> start and facing, E end, c crystal,
        0S^ 0b 0s1 0d1                       x bad crystal, m magic box, f fire, b broken tile,
                                             sN / dN switch N and the door it opens

Program text: Up Down Left Right TurnL TurnR Fwd Collect Jump Stop Fn1 Fn2, LoopN{..} with N
1..5 or * (forever), IfCrystal{..} IfLeft{..} IfRight{..} IfBlocked{..}.

Objectives: a mission's skill key names the goal the child reads before the mission; in every
table it must be five words or fewer (Chinese: ten characters, Thai, which has no blanks between
words: twenty-four letters) and, outside English, a translation rather than the English text.

Textbooks: in the program of type Textbooks each chapter is one classroom book ("chapter 6811
tb-68-1": a number and the book's id); its missions are named <book>-<number>, their model
answers are kept apart, under "missions/<mission>.json", and nothing of it is shipped.

Own maps: the learning kit is sold on its own, so none of its maps may be a full-version map
or that map mirrored (the build refuses one that is).

Question ids: a mission without an id gets ids + 100 * level + 10 * chapter + mission.
Stars: the second star asks for every crystal (or, without crystals, a program of at most
N + max(2, N // 2) blocks); the third for every crystal and at most N blocks, N being the length
of the model answer's main panel (all levels, a call counting one).
"""
import argparse
import json
import re
import sys
import unicodedata
import xml.etree.ElementTree as ElementTree
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
SOURCES = TOP / "data" / "curriculum"
LEVEL_DETAILS = TOP / "data" / "LevelDetails"
TABLES = TOP / "data" / "Localization"

# String table file suffix -> member of a localized-text object, in the members' order.
LANGUAGES = [("tc", "zh_HK"), ("sc", "zh_CN"), ("en", "en_US"), ("es", "es_MX"), ("th", "th_TH"),
             ("kr", "ko_KR"), ("ar", "ar_EG")]
PROGRAMS = ["FullVersion", "Explorer", "HourOfCode", "LearningKit", "Tinkerweek", "Pebblerun", "Textbooks"]
TEXTBOOKS = TOP / "data" / "classroom" / "textbooks"
BOOK_ID = re.compile(r"[A-Za-z0-9_-]{1,60}")

ACTIONS = {"Up": 1, "Down": 2, "Left": 3, "Right": 4, "TurnL": 5, "TurnR": 6, "Fwd": 7,
           "Collect": 8, "Jump": 9, "Loop": 10, "If": 11, "Stop": 12, "Fn1": 14, "Fn2": 15}
# The palette's display order (the editor shows the palette in this order whatever the file says).
DISPLAY_ORDER = [10, 11, 1, 2, 3, 4, 7, 5, 6, 8, 9, 12, 14, 15]
TOTAL_COMMANDS = 13
CONDITIONS = {"Crystal": 1, "Left": 2, "Right": 3, "Blocked": 4}
MIRRORED_WORDS = {"Left": "Right", "Right": "Left", "TurnL": "TurnR", "TurnR": "TurnL",
                  "IfLeft": "IfRight", "IfRight": "IfLeft"}
DIRECTIONS = {"^": 1, "v": 2, "<": 3, ">": 4}  # the map format's start rotations
TILE_NORMAL, TILE_BROKEN = 1, 2
SWITCH_TYPE = 2
COLLECTABLES = {"c": 1, "f": 3, "m": 4, "x": 5}
LOOP_COUNTS = {"1": 1, "2": 2, "3": 3, "4": 4, "5": 5, "*": 999}


class SourceError(Exception):
    pass


# --- String tables --------------------------------------------------------------------------

def read_tables():
    tables = {}
    for suffix, member in LANGUAGES:
        path = TABLES / f"LangString_{suffix}.xml"
        root = ElementTree.parse(path).getroot()
        tables[member] = {entry.get("Key"): entry.get("String") for entry in root.iter("D")}
    return tables


def roman(number):
    return {1: "I", 2: "II", 3: "III", 4: "IV", 5: "V"}[number]


def skill_display_name(key):
    """The English name under which the menus look a skill up (the key with blanks)."""
    return key if key in ("Collect", "Jump") else key.replace("_", " ")


def chapter_display_name(key):
    match = re.fullmatch(r"(.*)_(\d)", key)
    if match:
        return f"{match.group(1).replace('_', ' ')} ({roman(int(match.group(2)))})"
    return key.replace("_", " ")


def level_display_name(key):
    return key.replace("_", " ")


# How long an objective may be, by table member: words for the languages that put blanks between
# words, letters for those that do not (a Chinese word is one or two characters).
OBJECTIVE_WORDS = 5
OBJECTIVE_LETTERS = {"zh_HK": 10, "zh_CN": 10, "th_TH": 24}


def letters(text):
    """Letters and digits, leaving out punctuation and the marks written above or below a letter."""
    return sum(1 for character in text if unicodedata.category(character)[0] in "LN"
               and unicodedata.category(character) != "Mn")


class Texts:
    """Localized-text objects from string-table keys; every key must be in all seven tables."""

    def __init__(self, tables):
        self.tables = tables

    def check_objective(self, key, where):
        english = self.tables["en_US"].get(key, "")
        for _, member in LANGUAGES:
            text = self.tables[member].get(key, "")
            limit = OBJECTIVE_LETTERS.get(member)
            too_long = letters(text) > limit if limit else len(text.split()) > OBJECTIVE_WORDS
            if too_long:
                measure = f"{limit} letters" if limit else f"{OBJECTIVE_WORDS} words"
                raise SourceError(f"{where}: the objective {key} is longer than {measure} in {member}: '{text}'")
            if member != "en_US" and text == english:
                raise SourceError(f"{where}: the objective {key} in {member} is the English text")

    def localized(self, key, english=None):
        result = {}
        for _, member in LANGUAGES:
            text = self.tables[member].get(key)
            if not text:
                raise SourceError(f"string-table key {key} has no text in {member}")
            result[member] = english if (english is not None and member == "en_US") else text
        return result


# --- Program text ---------------------------------------------------------------------------

TOKEN = re.compile(r"\s*([A-Za-z]+[0-9*]?)([!#]*)(\{)?|\s*(\})")


def parse_program(text, where):
    """Program text to a list of blocks: dicts with word, action, locked, fixed, count,
    condition and children."""
    position = 0
    text = text.strip()

    def parse_list():
        nonlocal position
        blocks = []
        while True:
            while position < len(text) and text[position] == " ":
                position += 1
            if position >= len(text) or text[position] == "}":
                return blocks
            match = TOKEN.match(text, position)
            if not match or match.group(4):
                raise SourceError(f"{where}: cannot read '{text[position:]}'")
            position = match.end()
            block = make_block(match.group(1), match.group(2), where)
            if match.group(3):
                if block["action"] not in (10, 11):
                    raise SourceError(f"{where}: only loops and ifs have a body")
                block["children"] = parse_list()
                if position >= len(text) or text[position] != "}":
                    raise SourceError(f"{where}: missing '}}'")
                position += 1
            blocks.append(block)

    blocks = parse_list()
    if position != len(text):
        raise SourceError(f"{where}: unexpected '{text[position:]}'")
    return blocks


def make_block(word, marks, where):
    block = {"word": word, "locked": "!" in marks, "fixed": "#" in marks, "children": []}
    if word.startswith("Loop") and len(word) == 5 and word[4] in LOOP_COUNTS:
        block.update(action=10, count=LOOP_COUNTS[word[4]])
    elif word.startswith("If") and word[2:] in CONDITIONS:
        block.update(action=11, condition=CONDITIONS[word[2:]])
    elif word in ACTIONS and word not in ("Loop", "If"):
        block["action"] = ACTIONS[word]
    else:
        raise SourceError(f"{where}: unknown block '{word}'")
    return block


def count_blocks(blocks):
    return sum(1 + count_blocks(block["children"]) for block in blocks)


def mirror_text(text):
    return re.sub(r"[A-Za-z]+", lambda match: MIRRORED_WORDS.get(match.group(0), match.group(0)), text)


# --- Maps -----------------------------------------------------------------------------------

CELL = re.compile(r"(\d)(S[\^v<>]|E|c|x|m|f|b|s\d|d\d)*")
MARK = re.compile(r"S[\^v<>]|E|c|x|m|f|b|s\d|d\d")


def parse_map(rows, where):
    """The drawn stage to its cells: (x, y, height, marks), y counted from the bottom row."""
    grid = [row.split() for row in rows]
    width = max(len(row) for row in grid)
    if any(len(row) != width for row in grid):
        raise SourceError(f"{where}: every map row needs {width} cells")
    cells = []
    for row_index, row in enumerate(grid):
        y = len(grid) - 1 - row_index
        for x, token in enumerate(row):
            if token == ".":
                continue
            if not CELL.fullmatch(token):
                raise SourceError(f"{where}: cannot read map cell '{token}'")
            cells.append((x, y, int(token[0]), MARK.findall(token[1:])))
    return cells, width


def mirror_rows(rows):
    swapped = {"S<": "S>", "S>": "S<"}
    result = []
    for row in rows:
        tokens = [re.sub(r"S[<>]", lambda match: swapped[match.group(0)], token) for token in row.split()]
        result.append(" ".join(reversed(tokens)))
    return result


# --- Missions -------------------------------------------------------------------------------

class Mission:
    """One mission as written; fields left unwritten are None until a copy or the defaults fill them."""

    COPIED = ("skill", "tip", "palette", "limit", "preset", "functions", "hidden", "star2", "star3",
              "answer", "rows")

    def __init__(self, where):
        self.where = where
        self.id = None
        self.tutorial = False
        self.source = None  # (file stem, mirror)
        for field in self.COPIED:
            setattr(self, field, None)

    def copy_from(self, other, mirror):
        flip = mirror_text if mirror else (lambda text: text)
        copied = {
            "palette": [flip(entry) for entry in other.palette],
            "preset": flip(other.preset),
            "functions": {name: (limit, flip(body)) for name, (limit, body) in other.functions.items()},
            "answer": {panel: flip(text) for panel, text in other.answer.items()},
            "rows": mirror_rows(other.rows) if mirror else list(other.rows),
        }
        for field in self.COPIED:
            if getattr(self, field) is None:
                setattr(self, field, copied.get(field, getattr(other, field)))

    def fill_defaults(self):
        defaults = {"palette": [], "limit": -1, "preset": "", "functions": {}, "hidden": 0,
                    "answer": {}, "rows": []}
        for field, value in defaults.items():
            if getattr(self, field) is None:
                setattr(self, field, value)
        self.answer = {panel: self.answer.get(panel, "") for panel in ("main", "fn1", "fn2")}


def read_source(path):
    program = None
    current = None
    lines = path.read_text(encoding="utf-8").splitlines()
    index = 0
    while index < len(lines):
        raw = lines[index]
        index += 1
        where = f"{path.name}:{index}"
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        words = raw.split()
        keyword = words[0]
        if not raw.startswith(" "):
            current = None
            if keyword == "program":
                options = dict(word.split("=", 1) for word in words[2:])
                program = {"type": words[1], "file": options["file"], "prefix": options["prefix"],
                           "ids": int(options["ids"]), "levels": []}
            elif keyword == "level":
                program["levels"].append({"id": int(words[1]), "name": words[2], "chapters": []})
            elif keyword == "chapter":
                program["levels"][-1]["chapters"].append(
                    {"id": int(words[1]), "name": words[2], "missions": []})
            elif keyword == "mission":
                current = Mission(where)
                for word in words[1:]:
                    if word.isdigit():
                        current.id = int(word)
                    elif word == "tutorial":
                        current.tutorial = True
                    elif word.startswith("skill="):
                        current.skill = word[6:]
                    elif word.startswith("tip="):
                        current.tip = word[4:]
                    else:
                        raise SourceError(f"{where}: unknown mission option '{word}'")
                program["levels"][-1]["chapters"][-1]["missions"].append(current)
            else:
                raise SourceError(f"{where}: unknown line '{raw.strip()}'")
            continue
        if current is None:
            raise SourceError(f"{where}: indented line outside a mission")
        rest = raw.strip()[len(keyword):].strip()
        if keyword == "map":
            current.rows = []
            while index < len(lines) and lines[index].startswith("    ") and lines[index].strip():
                current.rows.append(lines[index].strip())
                index += 1
        elif keyword == "palette":
            current.palette = rest.split()
        elif keyword == "limit":
            current.limit = int(rest)
        elif keyword == "preset":
            current.preset = rest
        elif keyword in ("fn1", "fn2"):
            limit, _, body = rest.partition(" ")
            current.functions = dict(current.functions or {}, **{keyword: (int(limit), body.strip())})
        elif keyword == "hidden":
            current.hidden = int(rest)
        elif keyword in ("star2", "star3"):
            setattr(current, keyword, rest)
        elif keyword == "answer":
            current.answer = dict(current.answer or {}, main=rest)
        elif keyword in ("answer.fn1", "answer.fn2"):
            current.answer = dict(current.answer or {}, **{keyword[7:]: rest})
        elif keyword == "from":
            parts = rest.split()
            current.source = (parts[0], len(parts) > 1 and parts[1] == "mirror")
        else:
            raise SourceError(f"{where}: unknown mission line '{keyword}'")
    return program


# --- Writing the map JSON -------------------------------------------------------------------

def preset_items(blocks, functions, where, top_level=True, placed=None):
    """Preset blocks to the map's "presetCommand" items. The first call of a function in the
    main panel carries that function's limit and body; a function that is not called there
    gets a call item that places no block."""
    placed = set() if placed is None else placed
    items = []
    for block in blocks:
        item = {"type": block["action"], "isLocked": block["locked"]}
        if block["action"] == 10:
            item.update(count=block["count"], isCountLocked=block["fixed"])
        if block["action"] == 11:
            shown = [{"isShow": option >= block["condition"]} for option in range(1, 5)]
            item.update(isConditionLocked=block["fixed"], condition=shown)
        if block["action"] in (14, 15):
            name = "fn1" if block["action"] == 14 else "fn2"
            if name not in functions:
                raise SourceError(f"{where}: a preset call of {name} needs its '{name}' line")
            limit, body = functions[name]
            item.update(inMain=True, count=limit,
                        commands=[] if name in placed else function_items(body, where))
            placed.add(name)
        else:
            item["commands"] = preset_items(block["children"], functions, where, False, placed)
        items.append(item)
    if top_level:
        for name, (limit, body) in sorted(functions.items()):
            if name not in placed:
                items.append({"type": 14 if name == "fn1" else 15, "isLocked": False, "inMain": False,
                              "count": limit, "commands": function_items(body, where)})
    return items


def function_items(body, where):
    blocks = parse_program(body, where)
    if any(block["action"] in (14, 15) for block in walk(blocks)):
        raise SourceError(f"{where}: a function panel cannot hold a call")
    return preset_items(blocks, {}, where, False)


def walk(blocks):
    for block in blocks:
        yield block
        yield from walk(block["children"])


def palette_items(mission):
    entries = {}
    for entry in mission.palette:
        name, _, limit = entry.partition(":")
        if name not in ACTIONS:
            raise SourceError(f"{mission.where}: unknown palette block '{name}'")
        entries[ACTIONS[name]] = int(limit) if limit else -1
    items = [{"typeId": action, "limitCount": entries[action]} for action in DISPLAY_ORDER if action in entries]
    items.append({"typeId": TOTAL_COMMANDS, "limitCount": mission.limit})
    return items


def map_json(mission, difficulty):
    cells, _ = parse_map(mission.rows, mission.where)
    tiles, players, additional = [], [], []
    starts, ends, switches, doors = [], [], {}, {}
    visible_good, boxes = 0, 0
    for x, y, height, marks in cells:
        is_end = "E" in marks
        tile = TILE_BROKEN if "b" in marks else TILE_NORMAL
        if not is_end:
            tiles.append({"posX": x, "posY": y, "posZ": height, "typeId": tile})
        for mark in marks:
            if mark.startswith("S"):
                starts.append((x, y, height, DIRECTIONS[mark[1]]))
            elif mark == "E":
                ends.append((x, y, height))
            elif mark in COLLECTABLES:
                additional.append({"typeId": COLLECTABLES[mark], "pos1X": x, "pos1Y": y, "pos1Z": height,
                                   "pos2X": 0, "pos2Y": 0, "pos2Z": 0})
                visible_good += mark == "c"
                boxes += mark == "m"
            elif mark[0] == "s":
                switches[mark[1]] = (x, y, height)
            elif mark[0] == "d":
                doors[mark[1]] = (x, y, height)
    if len(starts) != 1 or len(ends) != 1:
        raise SourceError(f"{mission.where}: a map needs one start and one end")
    if sorted(switches) != sorted(doors):
        raise SourceError(f"{mission.where}: every switch needs its door and every door its switch")
    if mission.hidden > boxes:
        raise SourceError(f"{mission.where}: more hidden crystals than magic boxes")
    for number in sorted(switches):
        (x1, y1, z1), (x2, y2, z2) = switches[number], doors[number]
        additional.append({"typeId": SWITCH_TYPE, "pos1X": x1, "pos1Y": y1, "pos1Z": z1,
                           "pos2X": x2, "pos2Y": y2, "pos2Z": z2})
    (sx, sy, sz, facing), (ex, ey, ez) = starts[0], ends[0]
    players.append({"startPosX": sx, "startPosY": sy, "startPosZ": sz, "startRotation": facing, "team": 1,
                    "endPosX": ex, "endPosY": ey, "endPosZ": ez})
    crystals = visible_good + mission.hidden
    length = count_blocks(parse_program(mission.answer["main"], mission.where))
    result = {"stageMap": tiles, "players": players, "additonal": additional, "totalNoOfCrystal": crystals,
              "limitation": palette_items(mission)}
    presets = preset_items(parse_program(mission.preset, mission.where), mission.functions, mission.where)
    if presets:
        result["presetCommand"] = presets
    result["starCondition"] = {"star_1": "", "star_2": mission.star2 or default_star2(length, crystals),
                               "star_3": mission.star3 or default_star3(length, crystals)}
    result["difficulty"] = difficulty
    return result


def default_star2(length, crystals):
    if crystals > 0:
        return f"no_of_cst>={crystals}"
    return f"no_of_cmds<={length + max(2, length // 2)}"


def default_star3(length, crystals):
    return f"no_of_cmds<={length}" + (f"&&no_of_cst>={crystals}" if crystals > 0 else "")


def map_text(node):
    """Question maps: one tile, player or item per line, so a change reads as a small diff."""
    lines = ["{"]
    keys = list(node)
    for key_index, key in enumerate(keys):
        value = node[key]
        comma = "," if key_index < len(keys) - 1 else ""
        if isinstance(value, list) and value and all(isinstance(item, dict) for item in value) and key != "presetCommand":
            lines.append(f'  "{key}": [')
            for item_index, item in enumerate(value):
                item_comma = "," if item_index < len(value) - 1 else ""
                lines.append("    " + json.dumps(item, ensure_ascii=False, separators=(", ", ": ")) + item_comma)
            lines.append(f"  ]{comma}")
        else:
            lines.append(f'  "{key}": ' + json.dumps(value, ensure_ascii=False, separators=(", ", ": ")) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"


# --- The whole build ------------------------------------------------------------------------

def difficulty_of(number):
    return "easy" if number <= 2 else ("normal" if number <= 4 else "hard")


def build(tables):
    texts = Texts(tables)
    programs = [read_source(path) for path in sorted(SOURCES.glob("*.txt"))]
    programs.sort(key=lambda program: PROGRAMS.index(program["type"]))
    by_name = {}
    for program in programs:
        for level_number, level in enumerate(program["levels"], 1):
            for chapter_number, chapter in enumerate(level["chapters"], 1):
                for number, mission in enumerate(chapter["missions"], 1):
                    mission.name = f"{program['prefix']}_{level_number}_{chapter_number}_{number}"
                    mission.file = f"questions/{chapter['id']}/{mission.name}.json"
                    if program["type"] == "Textbooks":
                        if not BOOK_ID.fullmatch(chapter["name"]):
                            raise SourceError(f"{mission.where}: '{chapter['name']}' cannot name a book")
                        mission.name = f"{chapter['name']}-{number}"
                        mission.file = f"missions/{mission.name}.json"
                    if mission.id is None:
                        mission.id = program["ids"] + 100 * level_number + 10 * chapter_number + number
                    by_name[mission.name] = mission
    for mission in by_name.values():
        if mission.source is None:
            mission.fill_defaults()
    sources = {mission.name: mission.source for mission in by_name.values()}
    for mission in by_name.values():
        resolve(mission, by_name, set())
    check_own_maps(programs, sources)

    outputs = {}
    answers = {}
    cmake = {"files": [], "maps": [], "stages": [], "checksums": []}
    for program in programs:
        if program["type"] == "Textbooks":
            build_textbook_missions(program, texts, outputs)
            continue
        levels = []
        for level_number, level in enumerate(program["levels"], 1):
            stages = []
            for chapter_number, chapter in enumerate(level["chapters"], 1):
                questions = []
                stage_files = []
                for number, mission in enumerate(chapter["missions"], 1):
                    check_mission(mission)
                    outputs[LEVEL_DETAILS / mission.file] = map_text(map_json(mission, difficulty_of(number)))
                    answers[mission.file] = {panel: " ".join(text.split()) for panel, text in mission.answer.items()
                                             if text.strip()}
                    questions.append(question_json(mission, chapter, number, texts))
                    stage_files.append(mission.file)
                    cmake["maps"].append(mission.file)
                stages.append({"id": chapter["id"], "name": str(chapter_number), "order": chapter_number,
                               "learningObjective": texts.localized(chapter["name"], chapter_display_name(chapter["name"])),
                               "totalStars": 3 * len(questions), "questions": questions})
                cmake["stages"].append(f"{chapter['id']}=" + "+".join(stage_files))
            levels.append({"id": level["id"], "order": level_number,
                           "levelName": texts.localized(level["name"], level_display_name(level["name"])),
                           "stages": stages})
        outputs[LEVEL_DETAILS / program["file"]] = json.dumps({"levels": levels}, ensure_ascii=False, indent=2) + "\n"
        cmake["files"].append(program["file"])
    outputs[SOURCES / "model_answers.json"] = json.dumps(answers, ensure_ascii=False, indent=1) + "\n"
    outputs[SOURCES / "shipped_files.cmake"] = cmake_text(cmake)
    return outputs


def build_textbook_missions(program, texts, outputs):
    """Each book's missions: their maps, their answers and the list the server replies with."""
    books, answers = {}, {}
    for level in program["levels"]:
        for chapter in level["chapters"]:
            missions = []
            for number, mission in enumerate(chapter["missions"], 1):
                check_mission(mission)
                texts.check_objective(mission.skill, mission.where)
                outputs[TEXTBOOKS / "missions" / f"{mission.name}.json"] = map_text(
                    map_json(mission, difficulty_of(number)))
                answers[mission.file] = {panel: " ".join(text.split()) for panel, text in mission.answer.items()
                                         if text.strip()}
                image = f"/images/{mission.name}.png"
                missions.append({"uuid": mission.name, "name": f"Mission {number}", "order": number,
                                 "difficulty": "easy" if number == 1 else "intermediate", "noOfPlayers": 1,
                                 "info": {"objective": texts.localized(mission.skill),
                                          "imagesAndText": [{"image": {member: image for _, member in LANGUAGES},
                                                             "text": texts.localized(mission.tip)}]}})
            books[chapter["name"]] = missions
    outputs[TEXTBOOKS / "missions.json"] = json.dumps(books, ensure_ascii=False, indent=1) + "\n"
    outputs[SOURCES / "textbook_answers.json"] = json.dumps(answers, ensure_ascii=False, indent=1) + "\n"


def resolve(mission, by_name, seen):
    if mission.source is None:
        return
    name, mirror = mission.source
    if name not in by_name or name in seen:
        raise SourceError(f"{mission.where}: cannot copy from '{name}'")
    seen.add(mission.name)
    other = by_name[name]
    resolve(other, by_name, seen)
    mission.copy_from(other, mirror)
    mission.fill_defaults()
    mission.source = None


def check_own_maps(programs, sources):
    def drawn(rows):
        return tuple(" ".join(row.split()) for row in rows)

    full = {}
    for program in programs:
        if program["type"] == "FullVersion":
            for mission in missions_of(program):
                full[drawn(mission.rows)] = mission.name
                full[drawn(mirror_rows(mission.rows))] = mission.name + " mirrored"
    for program in programs:
        if program["type"] != "LearningKit":
            continue
        for mission in missions_of(program):
            if sources[mission.name] is not None or drawn(mission.rows) in full:
                copied = full.get(drawn(mission.rows), sources[mission.name] and sources[mission.name][0])
                raise SourceError(f"{mission.where}: the learning kit needs maps of its own, not {copied}'s")


def missions_of(program):
    return [mission for level in program["levels"] for chapter in level["chapters"] for mission in chapter["missions"]]


def check_mission(mission):
    where = mission.where
    if not mission.skill or not mission.tip:
        raise SourceError(f"{where}: a mission needs skill= and tip=")
    if not mission.rows or not mission.answer["main"]:
        raise SourceError(f"{where}: a mission needs a map and an answer")
    for panel, text in mission.answer.items():
        if any(block["locked"] or block["fixed"] for block in walk(parse_program(text, f"{where} ({panel})"))):
            raise SourceError(f"{where}: '!' and '#' mark preset blocks, not the answer's")


def question_json(mission, chapter, number, texts):
    texts.check_objective(mission.skill, mission.where)
    image = f"/images/{mission.name}.png"
    return {"id": mission.id, "qiqg_id": chapter["id"] * 100 + number, "type": "single", "order": str(number),
            "showTutorial": mission.tutorial, "fileName": mission.file,
            "info": {"objective": texts.localized(mission.skill, skill_display_name(mission.skill)),
                     "imagesAndText": [{"image": {member: image for _, member in LANGUAGES},
                                        "text": texts.localized(mission.tip)}]}}


def cmake_text(cmake):
    def block(name, values):
        return f"set({name}\n" + "".join(f"  {value}\n" for value in values) + ")\n"
    return ("# Written by tools/curriculum/build_content.py from data/curriculum; do not edit.\n"
            + block("TW_LEVEL_DETAILS_FILES", cmake["files"])
            + block("TW_QUESTION_MAPS", cmake["maps"])
            + "# Each stage's question maps, for the checksum of the questions by stage.\n"
            + block("TW_QUESTIONS_BY_STAGE", cmake["stages"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="write nothing; fail when a file is stale")
    arguments = parser.parse_args()
    try:
        outputs = build(read_tables())
    except SourceError as error:
        print(f"build_content: {error}", file=sys.stderr)
        return 2
    stale = [path for path, text in outputs.items()
             if not path.exists() or path.read_text(encoding="utf-8") != text]
    map_folders = [LEVEL_DETAILS / "questions", TEXTBOOKS / "missions"]
    wanted_maps = {path for path in outputs if any(path.is_relative_to(folder) for folder in map_folders)}
    extra = [path for folder in map_folders for path in folder.rglob("*.json") if path not in wanted_maps]
    if arguments.check:
        for path in stale + extra:
            print(f"build_content: {path.relative_to(TOP)} is out of date; run tools/curriculum/build_content.py",
                  file=sys.stderr)
        return 1 if stale or extra else 0
    for path in extra:
        path.unlink()
    for path in stale:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(outputs[path], encoding="utf-8")
    for folder in sorted((LEVEL_DETAILS / "questions").glob("*"), reverse=True):
        if folder.is_dir() and not any(folder.iterdir()):
            folder.rmdir()
    print(f"build_content: {len(stale)} files written, {len(extra)} removed, {len(outputs)} in all")
    return 0


if __name__ == "__main__":
    sys.exit(main())
