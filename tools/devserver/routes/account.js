'use strict';
// Version check and accounts of the game API (POST unless said otherwise; all under /api/ or
// /s/<session>/api/):
//   version                 form os_ver, appVersion, platform, lang, appBundleID, isFirstTime; its
//                           "content" names the downloadable items (routes/content.js)
//   PUT /s/<session>/test/versionreply  JSON object: members that replace the session's version
//                           reply's own (a member set to null is left out); DELETE forgets them
//   user/login              form username, password, loginType, userType, guestToken, uniqueID; the
//                           partner login type "dunrapass" answers code 403 for an account without
//                           access to the partner edition
//   user/register           the same six fields; the sign-up rules answer their server codes
//   user/login/edmodo       form token, host, guestToken, uniqueID
//   user/login/google       form auth_code, guestToken, uniqueID [, code_verifier, redirect_uri]; a
//                           code of this server's authorisation page (routes/oauth.js) is redeemed
//                           with its PKCE verifier and redirect address and refused (422) without
//                           them; any other code is taken as a phone's, which comes alone
//   user/login/guest        form uniqueID [, forCampaign: JSON text {code, schoolName, studentName}]
//   user/profile            form token                                   -> the user object
//   PUT user/profile        JSON token, displayName, then gender or forCampaign {code, schoolName}
//   user/verify/email       form token
//   user/logout             JSON token [, resultList]: stores the saved records, ends the session
// Successful logins, the sign-up and the profile answer "result" = the user object. A login or
// sign-up whose guestToken names a guest of the session binds that guest's play to the account:
// the account's progress then counts the guest's results.

const { campaignCode, apiLangCodes, loginTypes } = require('./api/constants');
const { jsonText, object, optional, text, texts } = require('./api/fields');
const { define, envelope, reply, sessionName } = require('./api/session');
const { versionContent } = require('./content');
const { createUser, issueToken, passwordMatches, userObject } = require('./api/users');
const { savedRecords, storeSavedRecords } = require('./api/records');
const { isIssuedCode, redeemIssuedCode } = require('./oauth');

const credentialFields = texts('username', 'password', 'loginType', 'userType', 'guestToken', 'uniqueID');
const tokenOnly = [text('token')];

function checkCredentials(res, body) {
  if (!loginTypes.includes(body.loginType)) {
    envelope(res, 422, 422, 'unknown loginType');
    return false;
  }
  if (body.userType !== 'student') {
    envelope(res, 422, 422, 'userType must be student');
    return false;
  }
  return true;
}

// The sign-up's server codes, in the order the server checks them. A user name with "@" is an
// e-mail address, which becomes the account's address too.
function signUpProblem(state, username, password) {
  if (username.includes('@')) {
    if (!/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(username)) return [20004, 'not an e-mail address'];
    if (Object.values(state.users).some((user) => user.email === username)) return [20002, 'e-mail address already used'];
  } else {
    if (/[^A-Za-z0-9_]/.test(username) || username === '') return [20004, 'user name has spaces or special characters'];
    if (/^[0-9]/.test(username) || /^guest/i.test(username)) return [20006, 'user name starts with a number or guest'];
  }
  if (password.length < 8) return [20005, 'password shorter than eight characters'];
  if (state.usernames[username] !== undefined) return [20003, 'user name already used'];
  return null;
}

// The guest whose token came with a login or sign-up is bound to the account it reached.
function bindGuest(state, guestToken, account) {
  const guest = state.users[state.tokens[guestToken]];
  if (guest && guest.isGuest && guest.userId !== account.userId) guest.boundTo = account.userId;
}

// The account of an outside sign-in, made on its first use.
function outsideAccount(state, via, key) {
  const username = `${via}-${key}`;
  const existing = state.usernames[username];
  return existing !== undefined ? state.users[existing] : createUser(state, { username, via });
}

function loggedIn(res, call, user) {
  if (call.body.guestToken) bindGuest(call.session, call.body.guestToken, user);
  reply(res, userObject(user, issueToken(call.session, user)));
  call.save();
}

// Session name -> the members a test put in place of the version reply's own.
const versionReplies = new Map();

function withTestMembers(session, result) {
  const replaced = { ...result, ...(versionReplies.get(session) || {}) };
  for (const key of Object.keys(replaced)) {
    if (replaced[key] === null) delete replaced[key];
  }
  return replaced;
}

module.exports = function register(app, context) {
  app.put('/s/:session/test/versionreply', (req, res) => {
    const members = req.body;
    if (!members || typeof members !== 'object' || Array.isArray(members)) {
      res.status(400).json({ success: false, errors: { code: 400, message: 'expected a JSON object' } });
      return;
    }
    versionReplies.set(req.params.session, members);
    reply(res, {});
  });
  app.delete('/s/:session/test/versionreply', (req, res) => {
    versionReplies.delete(req.params.session);
    reply(res, {});
  });

  define(app, context, {
    method: 'post', path: 'api/version', kind: 'form',
    fields: texts('os_ver', 'appVersion', 'platform', 'lang', 'appBundleID', 'isFirstTime'),
  }, (req, res, call) => {
    const { body } = call;
    if (!['true', 'false'].includes(body.isFirstTime)) return envelope(res, 422, 422, 'isFirstTime must be true or false');
    if (!apiLangCodes.includes(body.lang)) return envelope(res, 422, 422, 'unknown lang');
    return reply(res, withTestMembers(sessionName(req), {
      uniqueID: `install-${Date.now().toString(36)}-${Math.random().toString(36).slice(2, 8)}`,
      configuration: { learningCentre: { showInAppReportButton: true, showExternalLink: false } },
      externalLogin: {
        edmodo: { clientID: 'devserver-edmodo', redirectUrl: 'http://127.0.0.1/edmodo', responseType: 'code', scope: 'basic' },
      },
      active_campaigns: [campaignCode],
      neeedToUpdate: false,
      isForce: 0,
      appUrl: '',
      // A test may ask for an update offer (routes/apitesting.js).
      ...call.session.versionOffer,
      content: versionContent(req, sessionName(req)),
    }));
  });

  define(app, context, { method: 'post', path: 'api/user/login', kind: 'form', fields: credentialFields }, (req, res, call) => {
    const { body, session } = call;
    if (!checkCredentials(res, body)) return undefined;
    const userId = session.usernames[body.username];
    const user = userId === undefined ? null : session.users[userId];
    if (!user || !passwordMatches(user, body.password)) {
      return envelope(res, 200, 21001, 'incorrect user name or password');
    }
    if (body.loginType === 'dunrapass' && !user.partnerAccess) {
      return envelope(res, 200, 403, 'this account has no access to the partner edition');
    }
    return loggedIn(res, call, user);
  });

  define(app, context, { method: 'post', path: 'api/user/register', kind: 'form', fields: credentialFields }, (req, res, call) => {
    const { body, session } = call;
    if (!checkCredentials(res, body)) return undefined;
    const problem = signUpProblem(session, body.username, body.password);
    if (problem) return envelope(res, 200, problem[0], problem[1]);
    const partnerAccess = body.loginType === 'dunrapass';
    return loggedIn(res, call, createUser(session, { username: body.username, password: body.password, partnerAccess }));
  });

  define(app, context, {
    method: 'post', path: 'api/user/login/edmodo', kind: 'form', fields: texts('token', 'host', 'guestToken', 'uniqueID'),
  }, (req, res, call) => {
    if (call.body.token === '' || call.body.host === '') return envelope(res, 200, 406, 'no Edmodo access');
    return loggedIn(res, call, outsideAccount(call.session, 'edmodo', call.body.token.slice(0, 12)));
  });

  define(app, context, {
    method: 'post', path: 'api/user/login/google', kind: 'form',
    fields: [...texts('auth_code', 'guestToken', 'uniqueID'), optional(text('code_verifier')), optional(text('redirect_uri'))],
  }, (req, res, call) => {
    const { body } = call;
    if (body.auth_code === '') return envelope(res, 200, 422, 'empty authorisation code');
    if (isIssuedCode(body.auth_code) && !redeemIssuedCode(body.auth_code, body.code_verifier, body.redirect_uri)) {
      return envelope(res, 200, 422, 'the authorisation code was not redeemed: its verifier or redirect address is wrong or missing');
    }
    return loggedIn(res, call, outsideAccount(call.session, 'google', call.body.auth_code.slice(0, 12)));
  });

  define(app, context, {
    method: 'post', path: 'api/user/login/guest', kind: 'form',
    fields: [text('uniqueID'), optional(jsonText('forCampaign', [text('code'), text('schoolName'), text('studentName')]))],
  }, (req, res, call) => {
    const campaign = call.body.forCampaign === undefined ? null : JSON.parse(call.body.forCampaign);
    if (campaign && campaign.code !== campaignCode) return envelope(res, 422, 422, 'forCampaign names another event');
    const user = createUser(call.session, { isGuest: true, via: 'guest', displayName: campaign && campaign.studentName });
    user.campaign = campaign;
    return loggedIn(res, call, user);
  });

  define(app, context, { method: 'post', path: 'api/user/profile', kind: 'form', fields: tokenOnly, token: true }, (req, res, call) => {
    reply(res, userObject(call.user, call.body.token));
  });

  define(app, context, {
    method: 'put', path: 'api/user/profile', kind: 'json',
    layouts: [
      [text('token'), text('displayName'), text('gender')],
      [text('token'), text('displayName'), object('forCampaign', [text('code'), text('schoolName')])],
    ],
    token: true,
  }, (req, res, call) => {
    const { body, user } = call;
    if (body.forCampaign !== undefined) {
      const { code, schoolName } = body.forCampaign;
      if (code !== campaignCode) return envelope(res, 422, 422, 'forCampaign names another event');
      user.campaign = { code, schoolName, studentName: body.displayName };
    }
    if (body.gender !== undefined) user.gender = body.gender;
    user.displayName = body.displayName;
    call.save();
    return reply(res, userObject(user, body.token));
  });

  define(app, context, { method: 'post', path: 'api/user/verify/email', kind: 'form', fields: tokenOnly, token: true }, (req, res, call) => {
    reply(res, { email: call.user.email, sent: true });
  });

  define(app, context, {
    method: 'post', path: 'api/user/logout', kind: 'json', fields: [text('token'), savedRecords], token: true,
  }, (req, res, call) => {
    storeSavedRecords(call, 'logout');
    delete call.session.tokens[call.body.token];
    call.save();
    reply(res, {});
  });
};
