'use strict';
// The server's state: one JSON object held in memory, in named sections (one per endpoint
// module). With a state file it is loaded at start and rewritten after every change, so a
// restart keeps what the game stored. Writes go to a temporary file first, then replace.

const fs = require('fs');

class State {
  constructor(file, log) {
    this.file = file;
    this.log = log;
    this.data = {};
    if (file && fs.existsSync(file)) {
      try {
        const loaded = JSON.parse(fs.readFileSync(file, 'utf8'));
        if (loaded && typeof loaded === 'object' && !Array.isArray(loaded)) {
          this.data = loaded;
        } else {
          this.setAside('holds no object');
        }
      } catch (error) {
        this.setAside(`is unreadable (${error.message})`);
      }
    }
  }

  // A bad file is kept beside, not overwritten by the next save.
  setAside(reason) {
    const aside = `${this.file}.bad`;
    this.log(`state file ${this.file} ${reason}; moved to ${aside}, starting empty`);
    try {
      fs.renameSync(this.file, aside);
    } catch (error) {
      this.log(`cannot move ${this.file} aside: ${error.message}`);
    }
  }

  // The section of one module, created empty on first use. Change it, then call changed().
  section(name) {
    if (!Object.prototype.hasOwnProperty.call(this.data, name)) {
      this.data[name] = {};
    }
    return this.data[name];
  }

  changed() {
    if (!this.file) {
      return;
    }
    const temporary = `${this.file}.${process.pid}.tmp`;
    try {
      fs.writeFileSync(temporary, JSON.stringify(this.data, null, 2));
      fs.renameSync(temporary, this.file);
    } catch (error) {
      this.log(`cannot save state to ${this.file}: ${error.message}`);
    }
  }
}

module.exports = { State };
