'use strict';
// The created missions a fresh server's default session starts with, so the classroom's latest and
// popular lists have something to show (data/classroom/seeded_missions.json: the map file in its map
// folder, data/maps/created; who made it, how many days ago, completions, the best player and the
// solver's suggested answer).
// Test sessions start empty.

const fs = require('fs');
const path = require('path');

const indexFile = path.resolve(__dirname, '../../../../data/classroom/seeded_missions.json');

function seededMissions(now = Date.now()) {
  try {
    const index = JSON.parse(fs.readFileSync(indexFile, 'utf8'));
    const folder = path.resolve(path.dirname(indexFile), index.mapFolder || '.');
    // Oldest first, as the session keeps its missions.
    const seeds = [...index.missions].sort((a, b) => b.daysAgo - a.daysAgo);
    return seeds.map((seed, i) => ({
      uniqueId: `M${String(i + 1).padStart(5, '0')}`,
      createdBy: seed.createdBy,
      createdAtTS: Math.floor(now / 1000) - seed.daysAgo * 86400,
      crystals: seed.crystals,
      traps: seed.traps,
      compltedCount: seed.compltedCount,
      bestPlayer: { playBy: seed.bestPlayer.playBy, timeSpend: seed.bestPlayer.timeSpend },
      email: '',
      content: JSON.parse(fs.readFileSync(path.join(folder, path.basename(seed.file)), 'utf8')),
      suggestedAnswer: seed.suggestedAnswer,
    }));
  } catch (error) {
    process.stdout.write(`[devserver] cannot read the seeded missions: ${error.message}\n`);
    return [];
  }
}

module.exports = { seededMissions };
