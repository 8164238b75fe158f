'use strict';
// The catalogue the game API serves: two levels of two stages of three questions, each question
// with one of the repository's stage maps (data/maps/stages), read once at start; and the room
// questions a teacher's room plays, outside the levels: the team questions (two or four players at
// three difficulties, ./team-questions.js) and the two plain test rooms 901 (two players) and 902
// (four) of data/maps/rooms.

const fs = require('fs');
const path = require('path');
const teamQuestions = require('./team-questions');

const mapFolder = path.resolve(__dirname, '../../../../data/maps/stages');
const mapFiles = ['stage_if_paths.json', 'stage_every_tile.json', 'stage_derived_stars.json'];
const roomMapFolder = path.resolve(__dirname, '../../../../data/maps/rooms');
const roomMapFiles = ['room_two_players.json', 'room_four_players.json'];

function loadMaps(folder = mapFolder, files = mapFiles) {
  return files.map((file) => {
    try {
      return JSON.parse(fs.readFileSync(path.join(folder, file), 'utf8'));
    } catch (error) {
      process.stdout.write(`[devserver] cannot read stage map ${file}: ${error.message}\n`);
      return { stageMap: [], players: [], additonal: [], totalNoOfCrystal: 0 };
    }
  });
}

const maps = loadMaps();
const roomMaps = loadMaps(roomMapFolder, roomMapFiles);
const roomQuestions = [
  { question_id: 901, name: 'Room mission for two', players: 2, roomMap: 0 },
  { question_id: 902, name: 'Room mission for four', players: 4, roomMap: 1 },
];

const levels = [1, 2].map((levelId) => ({
  id: levelId,
  levelName: `Level ${levelId}`,
  levelNickname: levelId === 1 ? 'First steps' : 'Loops and conditions',
  imagePath: `/images/level_${levelId}.png`,
  stages: [1, 2].map((stageNumber) => {
    const stageId = levelId * 10 + stageNumber;
    return {
      id: stageId,
      stageName: `Stage ${stageNumber}`,
      learningObjective: `Objective of stage ${stageId}`,
      questions: [1, 2, 3].map((questionNumber) => ({
        question_id: stageId * 10 + questionNumber,
        qiqg_id: stageId * 100 + questionNumber,
        name: `Mission ${questionNumber}`,
        info: `Mission ${questionNumber} of stage ${stageId}`,
        filename_ref: `question_${stageId * 10 + questionNumber}.json`,
        checksum: `checksum-${stageId * 10 + questionNumber}`,
        showTutorial: questionNumber === 1,
        map: (questionNumber - 1) % maps.length,
      })),
    };
  }),
}));

function allQuestions() {
  return levels.flatMap((level) => level.stages.flatMap((stage) => stage.questions.map((question) => ({ level, stage, question }))));
}

function findQuestion(questionId) {
  const same = (question) => String(question.question_id) === String(questionId);
  const room = roomQuestions.find(same);
  if (room) return { level: null, stage: null, question: room };
  const team = teamQuestions.findById(questionId);
  if (team) return { level: null, stage: null, question: { question_id: team.id, name: team.name, players: team.players, teamMap: team.map } };
  return allQuestions().find(({ question }) => same(question)) || null;
}

function mapOf(question) {
  if (question.teamMap !== undefined) return question.teamMap;
  return question.roomMap !== undefined ? roomMaps[question.roomMap] : maps[question.map];
}

module.exports = { allQuestions, findQuestion, levels, mapOf, maps };
