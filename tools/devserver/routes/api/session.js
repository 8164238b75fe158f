'use strict';
// The game API's plumbing shared by its endpoint modules.
//
// Every endpoint answers under the server root ("/api/user/login") and under a named session
// ("/s/<session>/api/user/login"): a session has its own accounts, results and missions, so tests
// running in parallel never see each other's state. Each endpoint declares what the game sends
// (method, form, JSON or no body, the fields by name, kind and order, its query parameters): a
// request whose address or fixed headers are not those of the game's HTTP front (lib/front.js),
// whose body does not follow the endpoint's layout (./fields.js), or that names an unknown token
// is answered with the error envelope the game reads,
//   {"success": false, "errors": {"code": N, "message": "what was wrong"}, "messages": [], "result": []}
// (code 400 for the address and headers, 422 for the body, 401 with "Token unknown or expired" for
// the token), so a client that
// sends the wrong request fails its test. The last request to each path is kept in memory (never
// in the state file: it holds passwords and tokens) for the test routes, which can also make the
// next requests to a path fail or answer late (routes/apitesting.js).

const crypto = require('crypto');
const { frontProblem } = require('../../lib/front');
const { isPlainObject, layoutsProblem } = require('./fields');
const { seededMissions } = require('./seeded-missions');

const recordings = new Map(); // "<session> <path>" -> the last request
const failures = new Map(); // "<session> <path>" -> { mode, code, count, delayMs }

function sessionName(req) {
  return req.params.session || 'default';
}

function freshSession() {
  return {
    nextUserId: 1001,
    nextResultId: 1,
    users: {}, // userId -> account
    usernames: {}, // username -> userId
    tokens: {}, // token -> userId
    results: [], // result bodies as received, with the sender's user id
    offline: [], // saved records from logout, progress and offline-data requests
    difficulties: [], // difficulty updates
    classroomResults: [],
    missions: [], // created missions, oldest first
    missionAnswers: [],
  };
}

function session(context, name) {
  const all = context.state.section('api');
  if (!Object.prototype.hasOwnProperty.call(all, name)) {
    all[name] = freshSession();
    if (name === 'default') all[name].missions = seededMissions();
  }
  return all[name];
}

function dropSession(context, name) {
  delete context.state.section('api')[name];
  for (const map of [recordings, failures]) {
    for (const key of [...map.keys()]) {
      if (key.startsWith(`${name} `)) {
        map.delete(key);
      }
    }
  }
  context.state.changed();
}

function envelope(res, status, code, message) {
  res.status(status).json({ success: false, errors: { code, message }, messages: [], result: [] });
}

function reply(res, result) {
  res.json({ success: true, errors: [], messages: [], result });
}

function bodyKind(req) {
  const type = (req.get('content-type') || '').toLowerCase();
  if (type.startsWith('application/json')) return 'json';
  if (type.startsWith('application/x-www-form-urlencoded') || type.startsWith('multipart/form-data')) return 'form';
  return 'none';
}

function record(req, path, body) {
  const key = `${sessionName(req)} ${path}`;
  const earlier = recordings.get(key);
  recordings.set(key, {
    count: earlier ? earlier.count + 1 : 1, // requests to the path in this session so far
    method: req.method,
    path,
    query: req.query,
    kind: bodyKind(req),
    fields: body && typeof body === 'object' ? Object.keys(body) : [],
    body: body === undefined ? null : body,
    rawBody: req.rawBody === undefined ? null : req.rawBody,
    // Only whether it came: the developer credential is not kept.
    hasAuthorization: req.get('authorization') !== undefined,
  });
}

// Takes the injected failure waiting for this path, or null.
function takeFailure(req, path) {
  const key = `${sessionName(req)} ${path}`;
  const failure = failures.get(key);
  if (!failure) return null;
  failure.count -= 1;
  if (failure.count <= 0) failures.delete(key);
  return failure;
}

// Answers with the failure; 'slow' answers nothing here (the request goes on after its delay).
function answerFailure(req, res, failure) {
  if (failure.mode === 'drop') {
    req.socket.destroy();
  } else if (failure.mode === 'status') {
    res.status(failure.code).json({ success: false, errors: { code: failure.code, message: 'injected' } });
  } else if (failure.mode === 'empty') {
    reply(res, []);
  } else {
    envelope(res, 200, failure.code, 'injected failure');
  }
}

// The problem with the body, or null.
function bodyProblem(spec, req, body) {
  if (spec.kind === 'none') {
    const empty = (req.rawBody === undefined || req.rawBody === '') && (!body || Object.keys(body).length === 0);
    return empty ? null : 'expected no body';
  }
  if (!isPlainObject(body)) return spec.kind === 'json' ? 'the body must be a JSON object' : 'expected a form body';
  if (spec.kind === 'form') {
    const repeated = Object.keys(body).find((key) => typeof body[key] !== 'string');
    if (repeated !== undefined) return `field ${repeated} is sent more than once`;
  }
  return layoutsProblem(spec.layouts || [spec.fields || []], body);
}

function newToken() {
  return crypto.randomBytes(18).toString('hex');
}

// Defines one endpoint. spec: { method: 'get'|'post'|'put', path: 'api/user/login',
// kind: 'form'|'json'|'none', fields: the body's layout (./fields.js), or layouts: several it may
// follow, query: the names of its own query parameters, authorization: true when the game sends
// the developer credential, token: true when body.token must name a session of this server }.
// handler(req, res, call) with call = { session, body, user, save() }.
function define(app, context, spec, handler) {
  const routes = [`/${spec.path}`, `/s/:session/${spec.path}`];
  const refuse = (req, res, status, problem) => {
    context.log(`refused ${req.method} ${req.path}: ${problem}`);
    envelope(res, status, status, problem);
  };
  app[spec.method](routes, (req, res) => {
    const body = req.body && typeof req.body === 'object' ? req.body : undefined;
    record(req, spec.path, body);
    const frontWrong = frontProblem(req, spec);
    if (frontWrong) return refuse(req, res, 400, frontWrong);
    const bodyWrong = bodyProblem(spec, req, body);
    if (bodyWrong) return refuse(req, res, 422, bodyWrong);
    const answer = () => {
      const state = session(context, sessionName(req));
      let user = null;
      if (spec.token) {
        const userId = state.tokens[body.token];
        user = userId === undefined ? null : state.users[userId];
        if (!user) return envelope(res, 401, 401, 'Token unknown or expired');
      }
      return handler(req, res, { session: state, body: body || {}, user, save: () => context.state.changed() });
    };
    const failure = takeFailure(req, spec.path);
    if (!failure) return answer();
    if (failure.mode !== 'slow') return answerFailure(req, res, failure);
    // The request is answered as usual, only later; a client that gave up is not answered.
    const timer = setTimeout(answer, failure.delayMs);
    res.on('close', () => clearTimeout(timer));
    return undefined;
  });
}

module.exports = {
  define,
  dropSession,
  envelope,
  failures,
  newToken,
  recordings,
  reply,
  session,
  sessionName,
};
