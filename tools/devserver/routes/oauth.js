'use strict';
// The authorisation server of the desktop's Google sign-in, for the loopback sign-in tests: the
// browser's authorisation page and the token endpoint that redeems a code with its PKCE verifier.
//   GET  /oauth/authorize?client_id=&redirect_uri=&response_type=code&scope=&state=
//        &code_challenge=&code_challenge_method=S256
//        302 to redirect_uri with code and state; with test_deny=1 the user "declines" and the
//        redirect carries error=access_denied and the state instead
//   POST /oauth/token  grant_type=authorization_code, code, code_verifier, redirect_uri, client_id
//        the tokens for a code of this server, once; invalid_grant when the verifier, the address
//        or the client differ from the authorisation's
// The game server redeems a code of this server the same way (redeemIssuedCode): the game's
// Google login sends the verifier and the redirect address with the code, and a code of this
// server that comes without them is refused.
// Codes live in memory, contain a "/" (as the real ones do, so the redirect percent-encodes it)
// and are never logged.

const crypto = require('crypto');

const codes = new Map();
const loopbackRedirect = /^http:\/\/127\.0\.0\.1:[0-9]{1,5}(\/[^?#]*)?$/;
const challengeText = /^[A-Za-z0-9_-]{43}$/;

function authorizeProblem(query) {
  if (typeof query.client_id !== 'string' || query.client_id === '') return 'client_id is missing';
  if (typeof query.redirect_uri !== 'string' || !loopbackRedirect.test(query.redirect_uri)) {
    return 'redirect_uri must be http://127.0.0.1:PORT on loopback';
  }
  if (query.response_type !== 'code') return 'response_type must be code';
  if (typeof query.scope !== 'string' || query.scope === '') return 'scope is missing';
  if (typeof query.state !== 'string' || query.state.length < 16) return 'state is missing or too short';
  if (query.code_challenge_method !== 'S256') return 'code_challenge_method must be S256';
  if (typeof query.code_challenge !== 'string' || !challengeText.test(query.code_challenge)) {
    return 'code_challenge must be 43 characters of base64url';
  }
  return null;
}

function redirectTo(base, parameters) {
  const separator = base.includes('?') ? '&' : '?';
  const query = Object.entries(parameters)
    .map(([name, value]) => `${name}=${encodeURIComponent(value)}`)
    .join('&');
  return `${base}${separator}${query}`;
}

function authorize(context) {
  return (req, res) => {
    const problem = authorizeProblem(req.query);
    if (problem) {
      context.log(`refused GET /oauth/authorize: ${problem}`);
      res.status(400).json({ error: 'invalid_request', error_description: problem });
      return;
    }
    const { state } = req.query;
    if (req.query.test_deny === '1') {
      res.redirect(302, redirectTo(req.query.redirect_uri, { error: 'access_denied', state }));
      return;
    }
    const code = `4/${crypto.randomBytes(24).toString('hex')}`;
    codes.set(code, {
      clientId: req.query.client_id,
      redirectUri: req.query.redirect_uri,
      challenge: req.query.code_challenge,
    });
    res.redirect(302, redirectTo(req.query.redirect_uri, { code, state }));
  };
}

function challengeOf(verifier) {
  return crypto.createHash('sha256').update(verifier, 'ascii').digest('base64url');
}

// Whether this server issued the code (and it has not been redeemed yet).
function isIssuedCode(code) {
  return typeof code === 'string' && codes.has(code);
}

// Redeems a code once: whether its verifier answers the challenge and the redirect address (and
// the client, when given) are the authorisation's. A code tried with the wrong proof is spent.
function redeemIssuedCode(code, verifier, redirectUri, clientId) {
  const granted = typeof code === 'string' ? codes.get(code) : undefined;
  if (!granted) return false;
  codes.delete(code);
  const proof = typeof verifier === 'string' ? verifier : '';
  return (
    (clientId === undefined || clientId === granted.clientId) &&
    redirectUri === granted.redirectUri &&
    /^[A-Za-z0-9._~-]{43,128}$/.test(proof) &&
    challengeOf(proof) === granted.challenge
  );
}

function token(req, res) {
  const body = req.body || {};
  const valid =
    body.grant_type === 'authorization_code' &&
    redeemIssuedCode(body.code, body.code_verifier, body.redirect_uri, typeof body.client_id === 'string' ? body.client_id : null);
  if (!valid) {
    res.status(400).json({ error: 'invalid_grant' });
    return;
  }
  res.json({
    access_token: crypto.randomBytes(16).toString('hex'),
    token_type: 'Bearer',
    expires_in: 3600,
    id_token: 'devserver-id-token',
  });
}

module.exports = function register(app, context) {
  app.get('/oauth/authorize', authorize(context));
  app.post('/oauth/token', token);
};
module.exports.isIssuedCode = isIssuedCode;
module.exports.redeemIssuedCode = redeemIssuedCode;
