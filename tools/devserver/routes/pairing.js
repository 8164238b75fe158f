'use strict';
// Test routes of the classroom's QR-code pairing (sockets/pairing.js), per session; they play the
// teacher who scans a device's code. JSON bodies; every answer is {success, result}.
//   GET  /s/<session>/test/pairing               the codes waiting for a scan, oldest first
//   POST /s/<session>/test/pairing/scan {code, displayName}  signs the device showing the code in
//        as a new student of that name (404 for a code nobody shows)
//   GET  /s/<session>/test/pairing/token/:userId whether a token of that user is still valid

const { session: apiSession } = require('./api/session');

const codePattern = /^TWPAIR-[0-9a-f]{18}$/;
const maxName = 64;

function ok(res, result) {
  res.json({ success: true, result });
}

function refuse(res, status, message) {
  res.status(status).json({ success: false, errors: { code: status, message } });
}

module.exports = function register(app, context) {
  app.get('/s/:session/test/pairing', (req, res) => ok(res, context.pairing.waiting(req.params.session)));

  app.post('/s/:session/test/pairing/scan', (req, res) => {
    const { code, displayName } = req.body || {};
    if (typeof code !== 'string' || !codePattern.test(code)) return refuse(res, 400, 'code: a pairing code');
    if (typeof displayName !== 'string' || displayName.length === 0 || displayName.length > maxName) {
      return refuse(res, 400, `displayName: 1 to ${maxName} characters`);
    }
    const signedIn = context.pairing.scan(req.params.session, code, displayName);
    if (!signedIn) return refuse(res, 404, 'no device shows that code');
    return ok(res, signedIn);
  });

  app.get('/s/:session/test/pairing/token/:userId', (req, res) => {
    const userId = Number(req.params.userId);
    const api = apiSession(context, req.params.session);
    ok(res, { signedIn: Object.values(api.tokens).includes(userId) });
  });
};
