'use strict';
// The learning edition's catalogue as the game itself has it: the level-stage file of each program
// in a level-details folder (the repository's data/LevelDetails unless --level-details names
// another), read once at start. The game names its program by the product tag it sends with a
// request (GameConfig::GetRuntimeGameModeStringForAPI); a tag of no program here (the partner
// edition's "dunra", the classroom edition's "") has no level-stage file.

const fs = require('fs');
const path = require('path');

const defaultFolder = path.resolve(__dirname, '../../../../data/LevelDetails');

// In the order of the progress report's tabs; the report shows the first four programs.
const programs = [
  { product: 'lc', file: 'levelstage_full_version.json', inReport: true },
  { product: 'lc-explorer-program', file: 'levelstage_explorer.json', inReport: true },
  { product: 'lc-hour-of-code', file: 'levelstage_hour_of_code.json', inReport: true },
  { product: 'lc-learning-kit', file: 'levelstage_learning_kit.json', inReport: true },
  { product: 'ferql-zw-mokmql-fvyg-4255', file: 'levelstage_tinkerweek_2019.json', inReport: false },
  { product: 'pebble-run', file: 'levelstage_pebblerun.json', inReport: false },
];

// A program whose file is missing or does not read has no levels, and the log says why.
function readLevels(folder, file, log) {
  try {
    const levels = JSON.parse(fs.readFileSync(path.join(folder, file), 'utf8')).levels;
    if (!Array.isArray(levels)) throw new Error('it has no "levels" array');
    return levels.filter((level) => level && Array.isArray(level.stages))
      .map((level) => ({ ...level, stages: level.stages.filter((stage) => stage && Array.isArray(stage.questions)) }));
  } catch (error) {
    log(`cannot read level-stage file ${file} of ${folder}: ${error.message}`);
    return [];
  }
}

class LevelDetails {
  constructor(folder, log) {
    this.folder = path.resolve(folder || defaultFolder);
    this.byProduct = new Map(programs.map(({ product, file }) => [product, readLevels(this.folder, file, log)]));
    const count = [...this.byProduct.values()].reduce((sum, levels) => sum + levels.length, 0);
    log(`level details: ${count} levels of ${programs.length} programs from ${this.folder}`);
  }

  // The levels of the program of a product tag; null for a tag of no program.
  levelsOf(product) {
    return this.byProduct.has(product) ? this.byProduct.get(product) : null;
  }

  // The levels the progress report has tabs for, program after program.
  reportLevels() {
    return programs.filter((program) => program.inReport).flatMap(({ product }) => this.byProduct.get(product));
  }
}

module.exports = { LevelDetails };
