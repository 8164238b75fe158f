'use strict';
// The local game server: express for the HTTP endpoints and socket.io on the same HTTP server.
// Listens on loopback only. Endpoint modules live in routes/, socket event modules in sockets/;
// each exports register(app | io, context) and is listed below.
//
//   node server.js [--port N] [--port-file FILE] [--state FILE] [--content DIR] [--level-details DIR]
//
// --port 0 picks a free port; --port-file receives "http://127.0.0.1:PORT" once listening;
// --state names a JSON file loaded at start and rewritten on every change; --content names the
// folder of downloadable content items (the build's servercontent/, see routes/content.js);
// --level-details names the folder of the level-stage files that the progress and the report
// follow (the repository's data/LevelDetails by default, see routes/api/level-details.js).

const fs = require('fs');
const http = require('http');
const path = require('path');
const express = require('express');
const { Server: SocketServer } = require('socket.io');

const { parseArguments } = require('./lib/arguments');
const { State } = require('./lib/state');
const { parseBodies } = require('./lib/bodies');
const { frontProblem } = require('./lib/front');
const { LevelDetails } = require('./routes/api/level-details');

const routeModules = [
  require('./routes/health'),
  require('./routes/testing'),
  require('./routes/netfront'),
  require('./routes/content'),
  require('./routes/logservice'),
  require('./routes/account'),
  require('./routes/catalogue'),
  require('./routes/results'),
  require('./routes/classroom'),
  require('./routes/creative'),
  require('./routes/report'),
  require('./routes/apitesting'),
  require('./routes/oauth'),
  require('./routes/rooms'),
  require('./routes/intranet'),
  require('./routes/pairing'),
];
const socketModules = [require('./sockets/rooms').register, require('./sockets/pairing').register];

function log(message) {
  process.stdout.write(`[devserver] ${message}\n`);
}

function writeFileAtomically(file, text) {
  const temporary = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(temporary, text);
  fs.renameSync(temporary, file);
}

// The log service's batches come through the game's HTTP front as the game API's requests do, so
// they carry its version suffix and fixed headers; routes/logservice.js deals with the batches.
const logServicePosts = ['/api/v1/vextel', '/logservice/:key/api/v1/vextel'];

function createApp(context) {
  const app = express();
  app.disable('x-powered-by');
  app.disable('etag');
  app.use(parseBodies());
  app.post(logServicePosts, (req, res, next) => {
    const problem = frontProblem(req, { kind: 'json' });
    if (!problem) return next();
    context.log(`refused ${req.method} ${req.path}: ${problem}`);
    return res.status(400).json({ success: false, errors: [problem] });
  });
  for (const register of routeModules) {
    register(app, context);
  }
  app.use((req, res) => res.status(404).json({ success: false, errors: [`no route for ${req.method} ${req.path}`] }));
  // Express calls a four-argument handler for errors (malformed JSON and the like).
  // eslint-disable-next-line no-unused-vars
  app.use((error, req, res, next) => {
    res.status(error.status || 500).json({ success: false, errors: [error.message] });
  });
  return app;
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const state = new State(options.stateFile, log);
  const context = {
    state, log, io: null, contentDir: options.contentDir, levelDetails: new LevelDetails(options.levelDetailsDir, log),
  };

  const app = createApp(context);
  const server = http.createServer(app);
  context.io = new SocketServer(server, { cors: { origin: '*' } });
  for (const register of socketModules) {
    register(context.io, context);
  }

  server.listen(options.port, '127.0.0.1', () => {
    const url = `http://127.0.0.1:${server.address().port}`;
    log(`listening on ${url}`);
    if (options.portFile) {
      writeFileAtomically(path.resolve(options.portFile), `${url}\n`);
    }
  });
  server.on('error', (error) => {
    log(`cannot listen: ${error.message}`);
    process.exit(1);
  });

  const stop = () => {
    context.io.close();
    server.close(() => process.exit(0));
    server.closeAllConnections();
    setTimeout(() => process.exit(0), 1000).unref();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

if (require.main === module) {
  main();
}

module.exports = { createApp, writeFileAtomically };
