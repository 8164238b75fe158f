'use strict';
// Command-line options of the local game server.

const fs = require('fs');

function usage(message) {
  process.stderr.write(`devserver: ${message}\nusage: node server.js [--port N] [--port-file FILE] [--url-file FILE] [--state FILE] [--content DIR] [--level-details DIR]\n`);
  process.exit(2);
}

function parseArguments(argv) {
  const options = { port: 8765, portFile: null, stateFile: null, contentDir: null, levelDetailsDir: null };
  for (let i = 0; i < argv.length; i += 1) {
    const name = argv[i];
    const value = argv[i + 1];
    if (!['--port', '--port-file', '--url-file', '--state', '--content', '--level-details'].includes(name)) {
      usage(`unknown option ${name}`);
    }
    if (value === undefined) {
      usage(`${name} needs a value`);
    }
    i += 1;
    if (name === '--port') {
      const port = Number(value);
      if (!Number.isInteger(port) || port < 0 || port > 65535) {
        usage(`bad port ${value}`);
      }
      options.port = port;
    } else if (name === '--port-file' || name === '--url-file') {
      // --url-file is the name the tests' process helper passes.
      options.portFile = value;
    } else if (name === '--content') {
      options.contentDir = value;
    } else if (name === '--level-details') {
      // A mistyped folder would leave every program without levels; refuse it at once.
      if (!fs.existsSync(value) || !fs.statSync(value).isDirectory()) {
        usage(`--level-details ${value} is not a folder`);
      }
      options.levelDetailsDir = value;
    } else {
      options.stateFile = value;
    }
  }
  return options;
}

module.exports = { parseArguments };
