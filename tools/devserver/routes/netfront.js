'use strict';
// Replies for the tests of the game's HTTP front; no state, so tests may run in parallel.
//   ANY /net/echo/*                 the request as JSON (method, path, query, headers, body, rawBody), under
//                                   any path, for senders whose path suffix is fixed
//   GET /net/bare-redirect?status=  a redirect with Location but no "redirection" header
//   GET /net/redirect-loop          a 301 whose "redirection" names itself, without end
//   ANY /net/html-error?code=       that status with an HTML page, as a proxy in front of the
//                                   server would answer
//   GET /net/picture                a small PNG picture

const { echo } = require('../lib/replies');

// The smallest valid PNG: one transparent pixel.
const picture = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==',
  'base64',
);

// A status code from the query within [min, max], or the fallback.
function statusFrom(value, fallback, min, max) {
  const number = Number(value);
  return Number.isInteger(number) && number >= min && number <= max ? number : fallback;
}

function bareRedirect(req, res) {
  const status = statusFrom(req.query.status, 301, 300, 399);
  res.status(status).set('Location', '/test/echo').json({ success: false });
}

function redirectLoop(req, res) {
  const self = `${req.protocol}://${req.get('host')}${req.originalUrl}`;
  res.status(301).set('redirection', self).json({ success: false });
}

function htmlError(req, res) {
  const code = statusFrom(req.query.code, 502, 400, 599);
  res.status(code).type('html').send(`<html><body><h1>${code} Bad Gateway</h1></body></html>`);
}

module.exports = function register(app) {
  app.all('/net/echo/*rest', echo);
  app.get('/net/bare-redirect', bareRedirect);
  app.get('/net/redirect-loop', redirectLoop);
  app.all('/net/html-error', htmlError);
  app.get('/net/picture', (req, res) => res.type('png').send(picture));
};
