'use strict';
// The partner edition's guided missions: the question ids its in-game tutorial scripts name, each
// with a map laid out for its lesson (the palette the lesson uses, the blocks it starts with, and a
// straight path whose end the lesson's program reaches). Served by question/detail beside the
// catalogue's own questions; the stage lists keep the catalogue's own stages.
//
// A path starts at (0, 0); "north" paths are walked with Up blocks, "east" ones with Forward
// blocks (the character faces east), and `turnNorth` ends the path one cell north of its last
// cell, reached by a left turn and one more step.

const UP = 1, DOWN = 2, RIGHT = 4, TURN_LEFT = 5, TURN_RIGHT = 6, FORWARD = 7, LOOP = 10, IF = 11, FUNCTION_ONE = 14;
const TOTAL = 13;

const NORTH = 1, EAST = 4;

function layout({ facing = EAST, steps, turnNorth = false, palette, presets = null }) {
  const cells = [];
  for (let i = 0; i < steps; i += 1) cells.push(facing === NORTH ? { x: 0, y: i } : { x: i, y: 0 });
  let end = facing === NORTH ? { x: 0, y: steps } : { x: steps, y: 0 };
  if (turnNorth) {
    cells.push(end);
    end = { x: end.x, y: end.y + 1 };
  }
  return {
    stageMap: cells.map(({ x, y }) => ({ posX: x, posY: y, posZ: 0, typeId: 1 })),
    players: [{ startPosX: 0, startPosY: 0, startPosZ: 0, startRotation: facing, team: 1, endPosX: end.x, endPosY: end.y, endPosZ: 0 }],
    additonal: [],
    totalNoOfCrystal: 0,
    limitation: [...palette, TOTAL].map((typeId) => ({ typeId, limitCount: -1 })),
    presetCommand: presets,
    starCondition: { star_1: '', star_2: 'no_of_cmds<=8', star_3: 'no_of_cmds<=6' },
    difficulty: 'easy',
  };
}

const loop = (count, commands) => ({ type: LOOP, count, commands });
const block = (type) => ({ type, isLocked: false, commands: [] });

// By level (the stage map's level key) and question id.
const guided = [
  [1, 50, layout({ facing: NORTH, steps: 2, palette: [UP] })],
  [1, 86, layout({ facing: NORTH, steps: 2, palette: [UP, DOWN], presets: [block(DOWN)] })],
  [1, 87, layout({ facing: NORTH, steps: 2, palette: [UP, RIGHT] })],
  [1, 88, layout({ steps: 2, palette: [FORWARD, TURN_LEFT] })],
  [1, 97, layout({ steps: 3, palette: [FORWARD], presets: [block(FORWARD), block(FORWARD)] })],
  [1, 102, layout({ steps: 4, palette: [FORWARD, LOOP], presets: [loop(2, [block(FORWARD)])] })],
  [1, 105, layout({ steps: 2, palette: [FORWARD, LOOP] })],
  [1, 106, layout({ steps: 2, palette: [FORWARD, FUNCTION_ONE] })],
  [1, 107, layout({ steps: 2, palette: [FORWARD, TURN_RIGHT] })],
  [1, 119, layout({ steps: 2, palette: [FORWARD, LOOP] })],
  [2, 155, layout({ steps: 2, palette: [FORWARD, TURN_LEFT, TURN_RIGHT] })],
  [2, 156, layout({ steps: 2, palette: [FORWARD, TURN_RIGHT], presets: [block(TURN_RIGHT)] })],
  [2, 157, layout({ steps: 0, turnNorth: true, palette: [FORWARD, TURN_LEFT, TURN_RIGHT] })],
  [2, 158, layout({ steps: 2, palette: [FORWARD] })],
  [2, 159, layout({ steps: 2, palette: [FORWARD] })],
  [2, 161, layout({ steps: 2, palette: [FORWARD] })],
  [2, 163, layout({ steps: 5, palette: [FORWARD, LOOP], presets: [loop(2, [block(FORWARD)]), loop(2, [block(FORWARD)])] })],
  [2, 164, layout({ steps: 4, palette: [FORWARD, LOOP] })],
  [2, 181, layout({ steps: 2, palette: [FORWARD, LOOP] })],
  [2, 182, layout({ steps: 3, turnNorth: true, palette: [FORWARD, TURN_LEFT], presets: [FORWARD, FORWARD, FORWARD].map(block) })],
  [2, 184, layout({ steps: 2, palette: [FORWARD, IF] })],
  [2, 191, layout({ steps: 2, palette: [FORWARD, LOOP] })],
  [2, 206, layout({
    steps: 3,
    palette: [FUNCTION_ONE],
    presets: [{ type: FUNCTION_ONE, isLocked: false, inMain: false, count: 3, commands: [FORWARD, FORWARD, FORWARD].map((type) => ({ type, isLocked: true, commands: [] })) }],
  })],
].map(([levelKey, id, map]) => ({ levelKey, question_id: id, map }));

function findGuided(questionId) {
  return guided.find((question) => String(question.question_id) === String(questionId)) || null;
}

module.exports = { findGuided, guided };
