'use strict';
// Test routes of the game API, per session (see routes/api/session.js):
//   GET  /s/<session>/test/api/last?path=api/user/login  the last request to that path: method, path,
//        query, kind ("form", "json" or "none"), fields (names in the order received), body, rawBody,
//        hasAuthorization, and count: how many requests to the path the session has seen
//   POST /s/<session>/test/api/fail  JSON {path, mode: "envelope"|"status"|"drop"|"slow"|"empty",
//        code, count, delayMs}: the next `count` well-formed requests to the path get an error
//        envelope with `code` (status 200), that status with an error envelope, a dropped
//        connection, their usual answer delayMs milliseconds late (at most 60000; 1000 by
//        default), or a successful envelope whose result is empty (nothing done)
//   GET  /s/<session>/test/api/stored  what the session stored: results, offline, difficulties,
//        classroomResults, missions, missionAnswers
//   POST /s/<session>/test/api/user  JSON {username, password, displayName, gender, partnerAccess}:
//        makes that account (partner access unless false; no gender unless given) -> {userId}
//   POST /s/<session>/test/api/version  JSON {neeedToUpdate, isForce, appUrl}: the session's version
//        replies carry these members from now on
//   POST /s/<session>/test/api/nextPageUrl  JSON {url}: the session's mission list pages carry this
//        next_page_url (a string, or null) from now on, as a tampered reply would
//   POST /s/<session>/test/api/collabWithoutUuid  JSON {count}: the next `count` collaboration
//        questions come without their questionUuid, as a faulty server would send them
//   POST /s/<session>/test/api/reset  forgets the session

const { integer } = require('../lib/replies');
const { dropSession, failures, recordings, reply, session } = require('./api/session');
const { createUser } = require('./api/users');

function badRequest(res, message) {
  res.status(400).json({ success: false, errors: { code: 400, message } });
}

module.exports = function register(app, context) {
  app.get('/s/:session/test/api/last', (req, res) => {
    const recorded = recordings.get(`${req.params.session} ${req.query.path}`);
    if (!recorded) {
      res.status(404).json({ success: false, errors: { code: 404, message: `no request to ${req.query.path}` } });
      return;
    }
    reply(res, recorded);
  });

  app.post('/s/:session/test/api/fail', (req, res) => {
    const { path, mode = 'envelope', code = 500, count = 1, delayMs = 1000 } = req.body || {};
    if (typeof path !== 'string' || !['envelope', 'status', 'drop', 'slow', 'empty'].includes(mode)) {
      res.status(400).json({ success: false, errors: { code: 400, message: 'expected {path, mode, code, count, delayMs}' } });
      return;
    }
    failures.set(`${req.params.session} ${path}`, {
      mode, code: Number(code), count: Number(count), delayMs: integer(delayMs, 1000, 60000),
    });
    reply(res, {});
  });

  app.get('/s/:session/test/api/stored', (req, res) => {
    const state = session(context, req.params.session);
    const { results, offline, difficulties, classroomResults, missions, missionAnswers } = state;
    reply(res, { results, offline, difficulties, classroomResults, missions, missionAnswers });
  });

  app.post('/s/:session/test/api/user', (req, res) => {
    const { username, password, displayName, gender = '', partnerAccess = true } = req.body || {};
    if (typeof username !== 'string' || username === '' || typeof password !== 'string' || typeof gender !== 'string') {
      badRequest(res, 'expected {username, password, displayName, gender, partnerAccess}');
      return;
    }
    const state = session(context, req.params.session);
    if (state.usernames[username] !== undefined) {
      badRequest(res, `user name ${username} already used`);
      return;
    }
    const user = createUser(state, { username, password, displayName, gender, partnerAccess: partnerAccess !== false });
    context.state.changed();
    reply(res, { userId: user.userId });
  });

  app.post('/s/:session/test/api/collabWithoutUuid', (req, res) => {
    const { count = 1 } = req.body || {};
    if (!Number.isInteger(count) || count < 0 || count > 100) {
      badRequest(res, 'expected {count} from 0 to 100');
      return;
    }
    session(context, req.params.session).collabWithoutUuid = count;
    reply(res, {});
  });

  app.post('/s/:session/test/api/version', (req, res) => {
    const { neeedToUpdate = false, isForce = 0, appUrl = '' } = req.body || {};
    if (typeof neeedToUpdate !== 'boolean' || typeof appUrl !== 'string') {
      badRequest(res, 'expected {neeedToUpdate, isForce, appUrl}');
      return;
    }
    session(context, req.params.session).versionOffer = { neeedToUpdate, isForce, appUrl };
    reply(res, {});
  });

  app.post('/s/:session/test/api/nextPageUrl', (req, res) => {
    const { url } = req.body || {};
    if (url !== null && typeof url !== 'string') {
      badRequest(res, 'expected {url} with a string or null');
      return;
    }
    session(context, req.params.session).nextPageUrlOverride = { url };
    reply(res, {});
  });

  app.post('/s/:session/test/api/reset', (req, res) => {
    dropSession(context, req.params.session);
    reply(res, {});
  });
};
