'use strict';
// Downloadable content: the items the version reply names, and files that tests store.
//
// Content items. With --content DIR the server reads DIR/content.json (written by the build from
// data/: the level details of each program, the question maps of each stage, the terms pages),
// and the version reply's "content" names each item with its archive's address, size and MD5
// checksum, as the real server does:
//   {"level": [{productType, checksum, url, size}], "question": [{stageId, checksum, url, size}],
//    "assetBundle": [], "tncpp": {version, checksum, url, size}}
//   GET /content/:file                the archive of an item (only files the index names)
// A session ("/s/<session>/api/version") may have its items changed by a test:
//   PUT /test/versioncontent/:session  JSON {"items": [patch, ...]}, each patch
//       {kind: "level"|"question"|"assetBundle"|"tncpp", key: the item's identifying value
//        (for "tncpp" its version, may be absent), then any of: content: a name stored below (its address, size and MD5
//        are taken), url, size, checksum (given values win), query (appended to the address),
//        remove: true}; a patch for an item that is not there adds it
//   DELETE /test/versioncontent/:session   back to the items of the index
//
// Files stored by tests (tests running in parallel use names of their own), kept in memory:
//   PUT /test/content/:name  JSON {"base64": "..."}   stores the bytes
//   GET /test/content/:name                           the bytes with Content-Length
//       ?truncate=N    only the first N bytes, announced as N (a short file on the server)
//       ?dropAfter=N   announces every byte, sends N and closes the connection
//       ?stallAfter=N  announces every byte, sends N and then nothing, keeping the connection open
//       ?chunk=&delayMs=  sends chunk bytes at a time with delayMs between chunks
//   GET /images/:name, /s/:session/images/:name   the same file, where the game fetches pictures;
//       a name no test stored is looked up among the catalogue's level pictures (data/Images/Server)

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { sendInChunks, integer } = require('../lib/replies');

const files = new Map();
const serverPictures = path.resolve(__dirname, '../../../data/Images/Server');
const maxBytes = 64 * 1024 * 1024;

// The identifying member of each kind's items; "tncpp" is one object, the others arrays.
const kinds = { level: 'productType', question: 'stageId', assetBundle: 'fileName', tncpp: 'version' };

let index = { level: [], question: [], assetBundle: [], tncpp: null }; // from content.json
let contentDir = null;
const sessionPatches = new Map(); // session name -> patches, in the order given

function md5(bytes) {
  return crypto.createHash('md5').update(bytes).digest('hex');
}

function loadIndex(dir, log) {
  contentDir = path.resolve(dir);
  const read = (file) => fs.readFileSync(path.join(contentDir, file));
  const describe = (entry) => {
    const bytes = read(entry.file);
    return { ...entry, size: bytes.length, checksum: md5(bytes) };
  };
  try {
    const listed = JSON.parse(read('content.json').toString('utf8'));
    index = {
      level: (listed.level || []).map(describe),
      question: (listed.question || []).map(describe),
      assetBundle: (listed.assetBundle || []).map(describe),
      tncpp: listed.tncpp ? describe(listed.tncpp) : null,
    };
    log(`content: ${index.level.length} level, ${index.question.length} question items from ${contentDir}`);
  } catch (error) {
    log(`content: cannot read ${contentDir}/content.json (${error.message}); no content items`);
  }
}

function baseUrl(req) {
  return `${req.protocol}://${req.get('host')}`;
}

// The reply member of one indexed item: its key member first, then checksum, url and size.
function indexedItem(req, kind, entry) {
  const keyName = kinds[kind];
  return {
    [keyName]: entry[keyName],
    checksum: entry.checksum,
    url: `${baseUrl(req)}/content/${encodeURIComponent(entry.file)}`,
    size: entry.size,
  };
}

function applyPatch(req, item, patch) {
  const patched = { ...item };
  if (typeof patch.content === 'string') {
    const bytes = files.get(patch.content);
    patched.url = `${baseUrl(req)}/test/content/${encodeURIComponent(patch.content)}`;
    patched.size = bytes ? bytes.length : 0;
    patched.checksum = bytes ? md5(bytes) : '';
  }
  for (const member of ['url', 'size', 'checksum']) {
    if (patch[member] !== undefined) patched[member] = patch[member];
  }
  if (typeof patch.query === 'string' && typeof patched.url === 'string') {
    patched.url += (patched.url.includes('?') ? '&' : '?') + patch.query;
  }
  return patched;
}

// The version reply's "content" for the session: the index's items with the session's patches.
function versionContent(req, session) {
  const content = {};
  for (const kind of ['level', 'question', 'assetBundle']) {
    content[kind] = index[kind].map((entry) => indexedItem(req, kind, entry));
  }
  content.tncpp = index.tncpp ? indexedItem(req, 'tncpp', index.tncpp) : null;
  for (const patch of sessionPatches.get(session) || []) {
    const keyName = kinds[patch.kind];
    if (patch.kind === 'tncpp') {
      if (patch.remove) {
        content.tncpp = null;
      } else {
        const base = { version: '1', ...content.tncpp };
        if (patch.key !== undefined) base.version = patch.key;
        content.tncpp = applyPatch(req, base, patch);
      }
      continue;
    }
    const items = content[patch.kind];
    const at = items.findIndex((item) => String(item[keyName]) === String(patch.key));
    if (patch.remove) {
      if (at >= 0) items.splice(at, 1);
    } else if (at >= 0) {
      items[at] = applyPatch(req, items[at], patch);
    } else {
      items.push(applyPatch(req, { [keyName]: patch.key }, patch));
    }
  }
  if (content.tncpp === null) delete content.tncpp;
  return content;
}

function patchProblem(patch) {
  if (patch === null || typeof patch !== 'object' || Array.isArray(patch)) return 'each patch must be an object';
  if (!Object.prototype.hasOwnProperty.call(kinds, patch.kind)) return `unknown kind ${patch.kind}`;
  if (patch.kind !== 'tncpp' && patch.key === undefined) return `a ${patch.kind} patch needs a key`;
  return null;
}

function storePatches(req, res) {
  const items = req.body && Array.isArray(req.body.items) ? req.body.items : null;
  if (items === null) {
    res.status(400).json({ success: false, errors: ['expected {"items": [...]}'] });
    return;
  }
  const problem = items.map(patchProblem).find((found) => found !== null);
  if (problem) {
    res.status(400).json({ success: false, errors: [problem] });
    return;
  }
  sessionPatches.set(req.params.session, items);
  res.json({ success: true, count: items.length });
}

function clearPatches(req, res) {
  sessionPatches.delete(req.params.session);
  res.json({ success: true });
}

function serveItemFile(req, res) {
  const listed = [...index.level, ...index.question, ...index.assetBundle, index.tncpp].filter(Boolean);
  const entry = listed.find((item) => item.file === req.params.file);
  if (!entry || !contentDir) {
    res.status(404).json({ success: false, errors: [`no content item file ${req.params.file}`] });
    return;
  }
  res.status(200).type('application/octet-stream').sendFile(path.join(contentDir, entry.file));
}

function store(req, res) {
  const base64 = req.body && typeof req.body.base64 === 'string' ? req.body.base64 : null;
  if (base64 === null) {
    res.status(400).json({ success: false, errors: ['expected {"base64": "..."}'] });
    return;
  }
  const bytes = Buffer.from(base64, 'base64');
  if (bytes.length > maxBytes) {
    res.status(413).json({ success: false, errors: ['file too large'] });
    return;
  }
  files.set(req.params.name, bytes);
  res.json({ success: true, size: bytes.length, checksum: md5(bytes) });
}

// A picture of the catalogue (a plain file name of data/Images/Server), or null.
function serverPicture(name) {
  if (!/^[A-Za-z0-9_-]+\.png$/.test(name)) return null;
  try {
    return fs.readFileSync(path.join(serverPictures, name));
  } catch (error) {
    return null;
  }
}

function serve(req, res) {
  const bytes = files.get(req.params.name) || serverPicture(req.params.name);
  if (!bytes) {
    res.status(404).json({ success: false, errors: [`no content named ${req.params.name}`] });
    return;
  }
  const served = bytes.subarray(0, integer(req.query.truncate, bytes.length, bytes.length));
  const stallAfter = integer(req.query.stallAfter, -1, served.length);
  const dropAfter =
    stallAfter >= 0 ? stallAfter : integer(req.query.dropAfter, served.length, served.length);
  const chunk = Math.max(1, integer(req.query.chunk, served.length || 1, maxBytes));
  const delayMs = integer(req.query.delayMs, 0, 10000);
  res.status(200).set({ 'Content-Type': 'application/octet-stream', 'Content-Length': String(served.length) });
  sendInChunks(res, {
    total: dropAfter,
    chunk,
    delayMs,
    piece: (offset, size) => served.subarray(offset, offset + size),
    finish: () => {
      if (stallAfter >= 0 && stallAfter < served.length) {
        return; // the client's own limits must end it
      }
      if (dropAfter < served.length) {
        res.socket.destroy();
      } else {
        res.end();
      }
    },
  });
}

function register(app, context) {
  if (context && context.contentDir) loadIndex(context.contentDir, context.log);
  app.put('/test/content/:name', store);
  app.get(['/test/content/:name', '/images/:name', '/s/:session/images/:name'], serve);
  app.get('/content/:file', serveItemFile);
  app.put('/test/versioncontent/:session', storePatches);
  app.delete('/test/versioncontent/:session', clearPatches);
}

module.exports = register;
module.exports.versionContent = versionContent;
