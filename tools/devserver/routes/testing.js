'use strict';
// Routes for the HTTP client's own tests; they keep no state, so tests may run in parallel.
//   ANY /test/echo                 the request as JSON: method, path, query, headers, body, rawBody
//   GET /test/redirect?status=&to= a redirect (301 by default) carrying "redirection" and Location
//   GET /test/status?code=         that status with a JSON error envelope
//   GET /test/slow?ms=             answers after ms milliseconds
//   GET /test/download?bytes=&chunk=&delayMs=
//                                  bytes of data with Content-Length, sent chunk bytes at a time
//                                  with delayMs between chunks
//   ANY /test/stall?headers=&bytes=  a server that stalls: never answers, or (headers=1) sends the
//                                  status and headers announcing 1 MiB, then bytes of body (0 by
//                                  default), and then nothing more until the client gives up
//   GET /test/page/:name           a small web page titled with the name (letters, digits, "-")
//                                  and a link to /test/page/next, for the web view's tests

const { integer, echo, sendInChunks } = require('../lib/replies');

function redirect(req, res) {
  const status = integer(req.query.status, 301, 399);
  const target = typeof req.query.to === 'string' ? req.query.to : '/test/echo';
  res.status(status).set('redirection', target).set('Location', target).json({ success: false, redirected: target });
}

function status(req, res) {
  const code = integer(req.query.code, 500, 599);
  res.status(code < 100 ? 500 : code).json({ success: false, errors: [`status ${code}`], messages: [], result: [] });
}

function page(req, res) {
  const name = String(req.params.name);
  if (!/^[A-Za-z0-9-]{1,40}$/.test(name)) {
    res.status(400).type('text/plain').send('a page name is letters, digits and "-"');
    return;
  }
  res.type('html').send(`<!doctype html><html><head><title>${name}</title></head>` +
    `<body><h1>${name}</h1><p><a href="/test/page/next">next</a></p></body></html>`);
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
  sendInChunks(res, {
    total,
    chunk,
    delayMs,
    // A repeating pattern lets a test check the bytes that arrived.
    piece: (offset, size) => {
      const buffer = Buffer.alloc(size);
      for (let i = 0; i < size; i += 1) {
        buffer[i] = (offset + i) % 251;
      }
      return buffer;
    },
    finish: () => res.end(),
  });
}

function stall(req, res) {
  if (req.query.headers !== '1') return; // the request stays open, unanswered
  res.status(200).set({ 'Content-Type': 'application/octet-stream', 'Content-Length': String(1024 * 1024) });
  res.flushHeaders();
  const bytes = integer(req.query.bytes, 0, 1024 * 1024);
  if (bytes > 0) res.write(Buffer.alloc(bytes, 7));
}

module.exports = function register(app) {
  app.all('/test/echo', echo);
  app.get('/test/page/:name', page);
  app.get('/test/redirect', redirect);
  app.get('/test/status', status);
  app.get('/test/slow', slow);
  app.get('/test/download', download);
  app.all('/test/stall', stall);
};
