'use strict';
// The questions a team plays together, on one shared device or in a room: two or four players at
// three difficulties, read once at start from data/classroom/team_questions.json and the maps in
// its map folder (data/maps/rooms; the contentcheck plays the same files). The model answers stay
// on the server.

const fs = require('fs');
const path = require('path');

const indexFile = path.resolve(__dirname, '../../../../data/classroom/team_questions.json');

function load() {
  try {
    const index = JSON.parse(fs.readFileSync(indexFile, 'utf8'));
    const folder = path.resolve(path.dirname(indexFile), index.mapFolder || '.');
    return index.questions.map((question) => ({
      id: question.id,
      uuid: question.uuid,
      name: question.name,
      players: question.players,
      difficulty: question.difficulty,
      map: JSON.parse(fs.readFileSync(path.join(folder, path.basename(question.file)), 'utf8')),
    }));
  } catch (error) {
    process.stdout.write(`[devserver] cannot read the team questions: ${error.message}\n`);
    return [];
  }
}

const questions = load();

// The question for that many players at that difficulty; "random" picks one of the players' count.
function pick(players, difficulty, random = Math.random) {
  const fitting = questions.filter((q) => q.players === players && (difficulty === 'random' || q.difficulty === difficulty));
  if (fitting.length === 0) return null;
  return fitting[Math.min(fitting.length - 1, Math.floor(random() * fitting.length))];
}

function findById(id) {
  return questions.find((q) => String(q.id) === String(id)) || null;
}

module.exports = { findById, pick, questions };
