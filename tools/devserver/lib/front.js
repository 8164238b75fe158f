'use strict';
// What the game's HTTP front puts on every request it sends to the game server and the log
// service, and the check of one request against it:
//   the address ends in "?v=<version>" ("&v=" after a query of its own), unescaped;
//   Accept "application/json"; Content-Type "application/json", or the form's own type for a form;
//   App-Version the version (the same text as in the address); App-Client the bundle id;
//   User-Agent "<device type> <model> <system> v<version>";
//   Authorization (a bare Base64 text) only on the request that asked for it.

const base64Text = /^[A-Za-z0-9+/]+={0,2}$/;

function mediaType(req) {
  return (req.get('content-type') || '').split(';')[0].trim().toLowerCase();
}

function safeDecode(text) {
  try {
    return decodeURIComponent(text.replace(/\+/g, ' '));
  } catch (error) {
    return text;
  }
}

// The problem with the version suffix, or null. `query` lists the parameters the endpoint takes
// before the version.
function versionProblem(req, version, query) {
  const url = req.originalUrl;
  const mark = url.indexOf('?');
  const search = mark < 0 ? '' : url.slice(mark + 1);
  const parts = search === '' ? [] : search.split('&');
  const last = parts.length > 0 ? parts[parts.length - 1] : '';
  if (!parts.some((part) => part.startsWith('v='))) return 'the address lacks the ?v= version suffix';
  if (last !== `v=${version}`) return 'the address must end in v= followed by the App-Version text';
  const names = parts.slice(0, -1).map((part) => safeDecode(part.split('=')[0]));
  for (const [index, name] of names.entries()) {
    if (name === 'v') return 'the version is sent more than once';
    if (!query.includes(name)) return `unknown query parameter ${name}`;
    if (names.indexOf(name) !== index) return `query parameter ${name} is sent more than once`;
  }
  return null;
}

function headerProblem(req, version, authorization) {
  if (req.get('accept') !== 'application/json') return 'header Accept must be application/json';
  if (!req.get('app-client')) return 'missing header App-Client';
  const agent = req.get('user-agent') || '';
  if (!agent.endsWith(` v${version}`) || agent.split(' ').length < 4) {
    return 'header User-Agent must be "<device type> <model> <system> v<version>"';
  }
  const credential = req.get('authorization');
  if (!authorization) {
    return credential === undefined ? null : 'header Authorization is sent only with the developer question list';
  }
  if (credential === undefined) return 'the developer list needs the developer authorization';
  return base64Text.test(credential) ? null : 'header Authorization must be the bare Base64 credential';
}

// The problem with the request's address and headers, or null. spec: { kind: 'form'|'json'|'none',
// query: names of the endpoint's own query parameters, authorization: true when the request
// carries the developer credential }.
function frontProblem(req, spec) {
  const version = req.get('app-version');
  if (!version) return 'missing header App-Version';
  const problem = versionProblem(req, version, spec.query || []) || headerProblem(req, version, spec.authorization);
  if (problem) return problem;
  const type = mediaType(req);
  if (spec.kind === 'form') {
    const isForm = type === 'application/x-www-form-urlencoded' || type === 'multipart/form-data';
    return isForm ? null : `expected a form body, got Content-Type ${type || 'none'}`;
  }
  return type === 'application/json' ? null : 'header Content-Type must be application/json';
}

module.exports = { frontProblem };
