'use strict';
// The partner edition's guided missions: the question ids its in-game tutorial scripts name, each
// with a map laid out for its lesson (the palette the lesson uses, the blocks it starts with, and a
// straight path whose end the lesson's program reaches). Served by question/detail beside the
// catalogue's own questions, and listed on the partner edition's stage map after each level's own
// stages, four missions a stage (one page of the map).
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
  [1, 106, layout({ steps: 2, palette: [FORWARD, LOOP] })],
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

const MISSIONS_PER_STAGE = 4;
const PARTNER_PRODUCT = 'dunra';

// The stages of level `levelKey`'s guided missions, numbered on from the level's `ownStages`
// stages, in the shape of the catalogue's stages.
function guidedStagesOf(levelKey, ownStages) {
  const missions = guided.filter((question) => question.levelKey === levelKey);
  const stages = [];
  for (let first = 0; first < missions.length; first += MISSIONS_PER_STAGE) {
    const stageNumber = ownStages + stages.length + 1;
    const stageId = levelKey * 10 + stageNumber;
    stages.push({
      id: stageId,
      stageName: `Stage ${stageNumber}`,
      learningObjective: 'Guided lessons',
      questions: missions.slice(first, first + MISSIONS_PER_STAGE).map(({ question_id: id }, index) => ({
        question_id: id,
        qiqg_id: stageId * 100 + index + 1,
        name: `Mission ${index + 1}`,
        info: `Guided mission ${index + 1} of stage ${stageId}`,
        filename_ref: `question_${id}.json`,
        checksum: `guided-${id}`,
        showTutorial: true,
      })),
    });
  }
  return stages;
}

// A level's stages as `product` lists them: the partner edition adds its guided missions.
function stagesFor(level, levelKey, product) {
  return product === PARTNER_PRODUCT ? level.stages.concat(guidedStagesOf(levelKey, level.stages.length)) : level.stages;
}

module.exports = { findGuided, guided, stagesFor };
