'use strict';
// The log service that receives batches of usage records: POST {"contentList":[record, ...]} to
// "<log-service base>/api/v1/vextel". Each base under /logservice/KEY is a separate collector, so
// tests running in parallel give the game their own base; /api/v1/vextel itself is the collector
// "default" (the game's development setting).
//   POST   [/logservice/KEY]/api/v1/vextel    stores the batch; answers as the collector's mode says
//   GET    /logservice/KEY/received           {"success":true,"result":{"batches":[{"text":raw text,
//                                             "count":records}, ...]}} in arrival order
//   POST   /logservice/KEY/mode               {"mode":M,"times":N,"refuseContaining":T}: answer the
//                                             next N batches (all, without N) in mode M, then accept
//                                             again; with T, also refuse every batch whose text holds T
//   DELETE /logservice/KEY                    forgets the collector
// Modes: "accept" {"success":true}; "refuse" {"success":false}; "no-success" a JSON reply without
// "success"; "html" a 502 error page; "error-status-success" a 500 carrying {"success":true};
// "silent" never answers. Only accepted batches are stored.

const KEY_PATTERN = /^[A-Za-z0-9_-]{1,128}$/;
const MAX_BATCHES_PER_COLLECTOR = 2000;
const MODES = new Set(['accept', 'refuse', 'no-success', 'html', 'error-status-success', 'silent']);

function collectorOf(collectors, key) {
  if (!collectors.has(key)) {
    collectors.set(key, { batches: [], mode: 'accept', times: null, refuseContaining: null });
  }
  return collectors.get(key);
}

// The mode for this batch; a counted mode falls back to accepting once used up.
function takeMode(collector) {
  const mode = collector.mode;
  if (collector.times !== null) {
    collector.times -= 1;
    if (collector.times <= 0) {
      collector.mode = 'accept';
      collector.times = null;
    }
  }
  return mode;
}

function readBatch(req) {
  const text = typeof req.rawBody === 'string' ? req.rawBody : '';
  try {
    const body = JSON.parse(text);
    if (body && typeof body === 'object' && Array.isArray(body.contentList)) {
      return { text, count: body.contentList.length };
    }
  } catch (error) {
    // falls through to the refusal below
  }
  return null;
}

function answer(res, mode) {
  switch (mode) {
    case 'refuse':
      return res.json({ success: false, errors: ['refused by the test'] });
    case 'no-success':
      return res.json({ result: 'stored nowhere' });
    case 'html':
      return res.status(502).type('html').send('<html><body><h1>502 Bad Gateway</h1></body></html>');
    case 'error-status-success':
      return res.status(500).json({ success: true });
    default:
      return res.json({ success: true });
  }
}

module.exports = function register(app, context) {
  const collectors = new Map();

  function receive(req, res, key) {
    const collector = collectorOf(collectors, key);
    const batch = readBatch(req);
    if (!batch) {
      res.status(400).json({ success: false, errors: ['the body is not {"contentList":[...]}'] });
      return;
    }
    const poisoned = collector.refuseContaining !== null && batch.text.includes(collector.refuseContaining);
    const mode = poisoned ? 'refuse' : takeMode(collector);
    if (mode === 'silent') {
      return; // the request stays open until the client gives up
    }
    if (mode === 'accept' || mode === 'error-status-success') {
      collector.batches.push(batch);
      if (collector.batches.length > MAX_BATCHES_PER_COLLECTOR) {
        collector.batches.shift();
      }
      context.log(`log service ${key}: ${batch.count} records`);
    }
    answer(res, mode);
  }

  function withKey(handler) {
    return (req, res) => {
      if (!KEY_PATTERN.test(req.params.key)) {
        res.status(400).json({ success: false, errors: ['bad collector key'] });
        return;
      }
      handler(req, res, req.params.key);
    };
  }

  app.post('/api/v1/vextel', (req, res) => receive(req, res, 'default'));
  app.post('/logservice/:key/api/v1/vextel', withKey(receive));
  app.get('/logservice/:key/received', withKey((req, res, key) => {
    const collector = collectorOf(collectors, key);
    res.json({ success: true, result: { batches: collector.batches } });
  }));
  app.post('/logservice/:key/mode', withKey((req, res, key) => {
    const body = req.body && typeof req.body === 'object' ? req.body : {};
    if (!MODES.has(body.mode)) {
      res.status(400).json({ success: false, errors: [`mode must be one of ${[...MODES].join(', ')}`] });
      return;
    }
    const times = Number.parseInt(body.times, 10);
    const collector = collectorOf(collectors, key);
    collector.mode = body.mode;
    collector.times = Number.isFinite(times) && times > 0 ? times : null;
    collector.refuseContaining = typeof body.refuseContaining === 'string' && body.refuseContaining !== ''
      ? body.refuseContaining : null;
    res.json({ success: true });
  }));
  app.delete('/logservice/:key', withKey((req, res, key) => {
    collectors.delete(key);
    res.json({ success: true });
  }));
};
