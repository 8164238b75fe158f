'use strict';
// Downloadable content for the game's download and content-update tests. Files live in memory
// under a name the test picks (tests running in parallel use names of their own).
//   PUT /test/content/:name  JSON {"base64": "..."}   stores the bytes
//   GET /test/content/:name                           the bytes with Content-Length
//       ?truncate=N    only the first N bytes, announced as N (a short file on the server)
//       ?dropAfter=N   announces every byte, sends N and closes the connection
//       ?chunk=&delayMs=  sends chunk bytes at a time with delayMs between chunks

const { sendInChunks, integer } = require('../lib/replies');

const files = new Map();
const maxBytes = 64 * 1024 * 1024;

function store(req, res) {
  const base64 = req.body && typeof req.body.base64 === 'string' ? req.body.base64 : null;
  if (base64 === null) {
    res.status(400).json({ success: false, errors: ['expected {"base64": "..."}'] });
    return;
  }
  const bytes = Buffer.from(base64, 'base64');
  if (bytes.length > maxBytes) {
    res.status(413).json({ success: false, errors: ['file too large'] });
    return;
  }
  files.set(req.params.name, bytes);
  res.json({ success: true, size: bytes.length });
}

function serve(req, res) {
  const bytes = files.get(req.params.name);
  if (!bytes) {
    res.status(404).json({ success: false, errors: [`no content named ${req.params.name}`] });
    return;
  }
  const served = bytes.subarray(0, integer(req.query.truncate, bytes.length, bytes.length));
  const dropAfter = integer(req.query.dropAfter, served.length, served.length);
  const chunk = Math.max(1, integer(req.query.chunk, served.length || 1, maxBytes));
  const delayMs = integer(req.query.delayMs, 0, 10000);
  res.status(200).set({ 'Content-Type': 'application/octet-stream', 'Content-Length': String(served.length) });
  sendInChunks(res, {
    total: dropAfter,
    chunk,
    delayMs,
    piece: (offset, size) => served.subarray(offset, offset + size),
    finish: () => {
      if (dropAfter < served.length) {
        res.socket.destroy();
      } else {
        res.end();
      }
    },
  });
}

module.exports = function register(app) {
  app.put('/test/content/:name', store);
  app.get('/test/content/:name', serve);
};
