'use strict';
// Classroom textbooks, the shared-device classroom and the intranet student list of the game API
// (POST JSON unless said otherwise; under /api/ or /s/<session>/api/):
//   classroom/lesson/list               no fields   -> {lessonLists: [{id, name, remark, orderInt, chapters:
//                                                      [{id, name, description, remark, orderInt, materials:
//                                                      [{uuid, name, bookCoverImageUrl}]}]}]}
//   classroom/material/list             lessonId, lang (long code) -> [{uuid, name, bookCoverImageUrl}]
//   classroom/material/detail           uuid        -> {contentLists: [{order, type, content, imageUrl, thumbnailUrl}]}
//   classroom/material/question         uuid        -> {materialQuestionLists: [{uuid, name, order}]}
//   classroom/material/questionDetail   uuid        -> {materialQuestionDetail: the question's map}
//   classroom/collaboration/questionDetail  form players ("2" or "4"), difficulty ("easy",
//                                       "intermediate", "hard", "random")
//                                       -> {collaobrationQuestionDetail: a map with one start and
//                                       one end per player, and its questionUuid}
//   classroom/result/entireRoundAnswer  lang (short code), questionId, status, then the attempts:
//                                       a textbook's record, or the shared-device game's
//                                       "trialsList" of one attempt array per player -> {resultId}
//   GET getStudentList                  -> [{uuid, zebID, name, studentID, deviceID, appVersion, online}]
// Textbook pages (pictures drawn by tools/images/make_textbook_pictures.py into
// data/Images/Server/Textbooks/<book>/; the full-screen books "book-fullscreen-<pages>", 1 to 200
// pages listed in no lesson, repeat the ten 1280x720 pages of
// tools/images/make_fullscreen_textbook_pictures.py):
//   GET /textbooks/:book/:file, /s/:session/textbooks/:book/:file   the picture; ?truncate=N sends
//                                       only its first N bytes, announced as N (a cut file)
// Test route:
//   POST /s/<session>/test/classroom/material/detail  JSON {uuid, result}: the session's detail
//        reply for that book is `result` as given (any JSON, hostile ones included) from now on

const { apiLangCodes, difficulties, resultLangCodes } = require('./api/constants');
const { maps } = require('./api/catalogue-data');
const { decimal, text, texts } = require('./api/fields');
const { classroomResult, sharedDeviceTrialsProblem } = require('./api/records');
const { define, envelope, reply, session, sessionName } = require('./api/session');

const fs = require('fs');
const path = require('path');

const textbookPictures = path.resolve(__dirname, '../../../data/Images/Server/Textbooks');
const pagesPerBook = 3;
// book-68-2 is the reader's long book; its second mission is for two children on one device.
const longBookPages = 12;

const books = [
  { uuid: 'book-68-1', name: 'Coding Adventures 1', lessonId: 68, questions: ['tq-68-1-1', 'tq-68-1-2'] },
  {
    uuid: 'book-68-2', name: 'Coding Adventures 2', lessonId: 68, questions: ['tq-68-2-1', 'tq-68-2-2'],
    pages: longBookPages, players: [1, 2], difficulty: ['easy', 'hard'],
    objectives: ['Walk to the flag.', 'Two friends: both walk to the flag.'],
  },
  { uuid: 'book-69-1', name: 'Robots at Home', lessonId: 69, questions: ['tq-69-1-1'] },
];

// The full-screen books the reader's benchmark swipes: any length up to 200 pages, so a book's
// growth can be measured; their pictures repeat the ten of data/Images/Server/Textbooks/book-fullscreen.
const fullScreenBookMaxPages = 200;
const fullScreenPictureCount = 10;

function fullScreenBook(uuid) {
  const match = /^book-fullscreen-([1-9][0-9]{0,2})$/.exec(uuid);
  const pages = match ? Number(match[1]) : 0;
  if (pages < 1 || pages > fullScreenBookMaxPages) return null;
  return { uuid, name: `Full-screen book of ${pages}`, lessonId: 0, questions: ['tq-68-1-1'], pages };
}

// The file a full-screen book's picture is drawn in, or null for another book's.
function fullScreenPictureFile(book, file) {
  if (!fullScreenBook(book)) return null;
  const match = /^(page|thumb)_([0-9]+)\.png$/.exec(file);
  const number = match ? Number(match[2]) : 0;
  if (number < 1 || number > fullScreenBookMaxPages) return null;
  return path.join('book-fullscreen', `${match[1]}_${((number - 1) % fullScreenPictureCount) + 1}.png`);
}

function material(book) {
  return { uuid: book.uuid, name: book.name, bookCoverImageUrl: `/images/${book.uuid}.png` };
}

function lessonLists() {
  return [68, 69].map((lessonId, index) => ({
    id: lessonId,
    name: `Lesson ${index + 1}`,
    remark: '',
    orderInt: index + 1,
    chapters: [{
      id: lessonId * 10 + 1,
      name: 'Chapter 1',
      description: '',
      remark: '',
      orderInt: 1,
      materials: books.filter((book) => book.lessonId === lessonId).map(material),
    }],
  }));
}

// Where the book's pictures are, on this server and in the caller's session.
function textbookAddress(req, uuid) {
  const prefix = req.params.session ? `/s/${req.params.session}` : '';
  return `${req.protocol}://${req.get('host')}${prefix}/textbooks/${uuid}`;
}

function findBook(uuid) {
  return books.find((book) => book.uuid === uuid) || fullScreenBook(uuid);
}

function findTextbookQuestion(uuid) {
  for (const book of books) {
    const index = book.questions.indexOf(uuid);
    if (index >= 0) return { book, index };
  }
  return null;
}

// A shared-device question: one straight lane a player, side by side with water between, from
// the player's start facing up to the player's end point; harder questions have longer lanes.
function sharedDeviceMap(players, difficulty) {
  const length = { easy: 2, intermediate: 3, hard: 4, random: 3 }[difficulty];
  const stageMap = [];
  const starts = [];
  for (let player = 0; player < players; player += 1) {
    const x = player * 2;
    for (let y = 0; y < length; y += 1) stageMap.push({ posX: x, posY: y, posZ: 0, typeId: 1 });
    starts.push({ startPosX: x, startPosY: 0, startPosZ: 0, startRotation: 1, endPosX: x, endPosY: length, endPosZ: 0 });
  }
  return {
    stageMap,
    players: starts,
    additonal: [],
    limitation: [5, 6, 7, 8, 9, 10, 11, 14, 15].map((typeId) => ({ typeId, limitCount: -1 })),
    totalNoOfCrystal: 0,
  };
}

const students = [
  { uuid: 'student-ana', zebID: 7001, name: 'Ana', studentID: '7001', deviceID: '', appVersion: '', online: false },
  { uuid: 'student-ben', zebID: 7002, name: 'Ben', studentID: '7002', deviceID: 'tablet-2', appVersion: '1.0.0', online: true },
];

module.exports = function register(app, context) {
  define(app, context, { method: 'post', path: 'api/classroom/lesson/list', kind: 'none' }, (req, res) => {
    reply(res, { lessonLists: lessonLists() });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/material/list', kind: 'json', fields: [decimal('lessonId'), text('lang')],
  }, (req, res, call) => {
    if (!apiLangCodes.includes(call.body.lang)) return envelope(res, 422, 422, 'unknown lang');
    return reply(res, books.filter((book) => String(book.lessonId) === call.body.lessonId).map(material));
  });

  define(app, context, { method: 'post', path: 'api/classroom/material/detail', kind: 'json', fields: texts('uuid') }, (req, res, call) => {
    const book = findBook(call.body.uuid);
    const given = (call.session.textbookDetails || {})[call.body.uuid];
    if (!book && given === undefined) return envelope(res, 404, 404, `no book ${call.body.uuid}`);
    if (given !== undefined) return reply(res, given);
    const pictures = textbookAddress(req, book.uuid);
    const pages = book.pages || pagesPerBook;
    return reply(res, {
      contentLists: Array.from({ length: pages }, (unused, index) => index + 1).map((order) => ({
        order,
        type: order === pages ? 'question' : 'page',
        content: order === pages ? book.questions[0] : `Page ${order}`,
        imageUrl: `${pictures}/page_${order}.png`,
        thumbnailUrl: `${pictures}/thumb_${order}.png`,
      })),
    });
  });

  define(app, context, { method: 'post', path: 'api/classroom/material/question', kind: 'json', fields: texts('uuid') }, (req, res, call) => {
    const book = findBook(call.body.uuid);
    if (!book) return envelope(res, 404, 404, `no book ${call.body.uuid}`);
    return reply(res, {
      materialQuestionLists: book.questions.map((uuid, index) => ({
        uuid,
        name: `Mission ${index + 1}`,
        order: index + 1,
        ...(book.players ? {
          noOfPlayers: book.players[index],
          difficulty: book.difficulty[index],
          info: { objective: { en_US: book.objectives[index] }, imagesAndText: [] },
        } : {}),
      })),
    });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/material/questionDetail', kind: 'json', fields: texts('uuid'),
  }, (req, res, call) => {
    const found = findTextbookQuestion(call.body.uuid);
    if (!found) return envelope(res, 404, 404, `no textbook question ${call.body.uuid}`);
    return reply(res, { materialQuestionDetail: { uuid: call.body.uuid, ...maps[found.index % maps.length] } });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/collaboration/questionDetail', kind: 'form', fields: [decimal('players'), text('difficulty')],
  }, (req, res, call) => {
    const { players, difficulty } = call.body;
    if (!['2', '4'].includes(players)) return envelope(res, 422, 422, 'players must be 2 or 4');
    if (!difficulties.includes(difficulty)) return envelope(res, 422, 422, 'unknown difficulty');
    const map = sharedDeviceMap(Number(players), difficulty);
    if (call.session.collabWithoutUuid > 0) {
      call.session.collabWithoutUuid -= 1;
      return reply(res, { collaobrationQuestionDetail: map });
    }
    return reply(res, { collaobrationQuestionDetail: { questionUuid: `collab-${players}-${difficulty}`, ...map } });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/result/entireRoundAnswer', kind: 'json', fields: classroomResult,
  }, (req, res, call) => {
    const { body, session } = call;
    if (!resultLangCodes.includes(body.lang)) return envelope(res, 422, 422, 'lang must be a short code');
    if (!['complete', 'incomplete'].includes(body.status)) return envelope(res, 422, 422, 'unknown status');
    const trialsWrong = sharedDeviceTrialsProblem(body.trialsList);
    if (trialsWrong) return envelope(res, 422, 422, trialsWrong);
    const resultId = session.nextResultId;
    session.nextResultId += 1;
    session.classroomResults.push({ resultId, body });
    call.save();
    return reply(res, { resultId });
  });

  define(app, context, { method: 'get', path: 'api/getStudentList', kind: 'none' }, (req, res) => {
    reply(res, students);
  });

  app.get(['/textbooks/:book/:file', '/s/:session/textbooks/:book/:file'], (req, res) => {
    const { book, file } = req.params;
    if (!/^[A-Za-z0-9_-]+$/.test(book) || !/^[A-Za-z0-9_-]+\.png$/.test(file)) {
      res.status(400).json({ success: false, errors: { code: 400, message: 'bad picture name' } });
      return;
    }
    let bytes;
    try {
      bytes = fs.readFileSync(path.join(textbookPictures, fullScreenPictureFile(book, file) || path.join(book, file)));
    } catch (error) {
      res.status(404).json({ success: false, errors: { code: 404, message: `no picture ${book}/${file}` } });
      return;
    }
    if (req.query.truncate !== undefined) {
      const cut = Number(req.query.truncate);
      if (!Number.isInteger(cut) || cut < 0) {
        res.status(400).json({ success: false, errors: { code: 400, message: 'truncate must be a byte count' } });
        return;
      }
      bytes = bytes.subarray(0, cut);
    }
    res.status(200).type('image/png').set('Content-Length', String(bytes.length)).end(bytes);
  });

  app.post('/s/:session/test/classroom/material/detail', (req, res) => {
    const { uuid, result } = req.body || {};
    if (typeof uuid !== 'string' || uuid === '' || result === undefined) {
      res.status(400).json({ success: false, errors: { code: 400, message: 'expected {uuid, result}' } });
      return;
    }
    const state = session(context, sessionName(req));
    state.textbookDetails = { ...(state.textbookDetails || {}), [uuid]: result };
    context.state.changed();
    reply(res, {});
  });
};
module.exports.students = students;
