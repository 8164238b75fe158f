'use strict';
// Reply helpers shared by the test routes: query numbers, the request echo and a body sent in
// timed chunks (so a client's progress, cancel and stall handling can be exercised).

// A non-negative integer from the query, capped at max, or the fallback.
function integer(value, fallback, max) {
  const number = Number.parseInt(value, 10);
  if (!Number.isFinite(number) || number < 0) {
    return fallback;
  }
  return Math.min(number, max);
}

// The request as JSON: method, path, query, headers, body, rawBody.
function echo(req, res) {
  res.json({
    method: req.method,
    path: req.path,
    query: req.query,
    headers: req.headers,
    body: req.body === undefined ? null : req.body,
    rawBody: req.rawBody === undefined ? null : req.rawBody,
  });
}

// Writes `total` bytes, `chunk` at a time with `delayMs` between chunks, waiting for the socket
// to drain when it is full. piece(offset, size) gives the bytes; finish() ends the reply.
function sendInChunks(res, { total, chunk, delayMs, piece, finish }) {
  let sent = 0;
  let timer = null;
  const sendNext = () => {
    if (sent >= total) {
      finish();
      return;
    }
    const bytes = piece(sent, Math.min(chunk, total - sent));
    sent += bytes.length;
    const more = res.write(bytes);
    const next = () => { timer = setTimeout(sendNext, delayMs); };
    if (more) {
      next();
    } else {
      res.once('drain', next);
    }
  };
  res.on('close', () => clearTimeout(timer));
  sendNext();
}

module.exports = { integer, echo, sendInChunks };
