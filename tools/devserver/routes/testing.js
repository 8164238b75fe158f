'use strict';
// Routes for the HTTP client's own tests; they keep no state, so tests may run in parallel.
//   ANY /test/echo                 the request as JSON: method, path, query, headers, body, rawBody
//   GET /test/redirect?status=&to= a redirect (301 by default) carrying "redirection" and Location
//   GET /test/status?code=         that status with a JSON error envelope
//   GET /test/slow?ms=             answers after ms milliseconds
//   GET /test/download?bytes=&chunk=&delayMs=
//                                  bytes of data with Content-Length, sent chunk bytes at a time
//                                  with delayMs between chunks

function integer(value, fallback, max) {
  const number = Number.parseInt(value, 10);
  if (!Number.isFinite(number) || number < 0) {
    return fallback;
  }
  return Math.min(number, max);
}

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

function redirect(req, res) {
  const status = integer(req.query.status, 301, 399);
  const target = typeof req.query.to === 'string' ? req.query.to : '/test/echo';
  res.status(status).set('redirection', target).set('Location', target).json({ success: false, redirected: target });
}

function status(req, res) {
  const code = integer(req.query.code, 500, 599);
  res.status(code < 100 ? 500 : code).json({ success: false, errors: [`status ${code}`], messages: [], result: [] });
}

function slow(req, res) {
  const ms = integer(req.query.ms, 1000, 60000);
  const timer = setTimeout(() => res.json({ success: true, waitedMs: ms }), ms);
  res.on('close', () => clearTimeout(timer));
}

function download(req, res) {
  const total = integer(req.query.bytes, 1024, 256 * 1024 * 1024);
  const chunk = Math.max(1, integer(req.query.chunk, 64 * 1024, 16 * 1024 * 1024));
  const delayMs = integer(req.query.delayMs, 0, 10000);
  res.status(200).set({ 'Content-Type': 'application/octet-stream', 'Content-Length': String(total) });
  let sent = 0;
  let timer = null;
  const sendNext = () => {
    if (sent >= total) {
      res.end();
      return;
    }
    const size = Math.min(chunk, total - sent);
    // A repeating pattern lets a test check the bytes that arrived.
    const buffer = Buffer.alloc(size);
    for (let i = 0; i < size; i += 1) {
      buffer[i] = (sent + i) % 251;
    }
    sent += size;
    const more = res.write(buffer);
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

module.exports = function register(app) {
  app.all('/test/echo', echo);
  app.get('/test/redirect', redirect);
  app.get('/test/status', status);
  app.get('/test/slow', slow);
  app.get('/test/download', download);
};
