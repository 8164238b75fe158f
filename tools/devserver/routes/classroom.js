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
//                                       -> {collaobrationQuestionDetail: the team question's map
//                                       (data/maps/rooms), one start and end a player, and its
//                                       questionUuid; "random" picks one of the players' count}
//   classroom/result/entireRoundAnswer  lang (short code), questionId, status, then the attempts:
//                                       a textbook's record, or the shared-device game's
//                                       "trialsList" of one attempt array per player -> {resultId}
//   GET getStudentList                  -> [{uuid, zebID, name, studentID, deviceID, appVersion, online}]
// The textbooks are the classroom's own (routes/api/textbooks.js, from data/classroom/textbooks):
// lessons 68 to 70, two chapters each, a book a chapter, nine pages a book, its one-player missions
// and its team mission (two or four players, served by uuid like the others). A
// test session (/s/<session>/) sees the small test books below instead, which the tests count on,
// until it asks for the shipped ones.
// Textbook pages (pictures drawn by tools/images/make_classroom_textbooks.py, the test books' by
// tools/images/make_textbook_pictures.py, into data/Images/Server/Textbooks/<book>/; the
// full-screen books "book-fullscreen-<pages>", 1 to 200 pages listed in no lesson, repeat the ten
// 1280x720 pages of tools/images/make_fullscreen_textbook_pictures.py):
//   GET /textbooks/:book/:file, /s/:session/textbooks/:book/:file   the picture; ?truncate=N sends
//                                       only its first N bytes, announced as N (a cut file)
// Test route:
//   POST /s/<session>/test/classroom/material/detail  JSON {uuid, result}: the session's detail
//        reply for that book is `result` as given (any JSON, hostile ones included) from now on
//   POST /s/<session>/test/classroom/textbooks  JSON {books: "shipped" or "test"}: which textbooks
//        the session sees from now on

const { apiLangCodes, difficulties, resultLangCodes } = require('./api/constants');
const { maps } = require('./api/catalogue-data');
const { decimal, text, texts } = require('./api/fields');
const { classroomResult, sharedDeviceTrialsProblem } = require('./api/records');
const { define, envelope, reply, session, sessionName } = require('./api/session');
const { textbooks, titleIn } = require('./api/textbooks');
const teamQuestions = require('./api/team-questions');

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

// The shipped textbooks, in the replies' shapes. Every lesson is listed; the game opens the one it
// knows (68) and shows the others locked.
const shippedBooks = {
  lessonLists() {
    return textbooks.lessons.map((lesson, index) => ({
      id: lesson.id,
      name: lesson.name,
      remark: '',
      orderInt: index + 1,
      chapters: lesson.chapters.map((chapter, order) => ({
        id: chapter.id,
        name: chapter.name,
        description: '',
        remark: '',
        orderInt: order + 1,
        materials: chapter.books.map((book) => shippedMaterial(book, 'en-US')),
      })),
    }));
  },
  materials(lessonId, lang) {
    return textbooks.books.filter((book) => String(book.lessonId) === lessonId).map((book) => shippedMaterial(book, lang));
  },
  find(uuid) {
    return textbooks.books.find((book) => book.uuid === uuid) || null;
  },
  detail(req, book) {
    const pictures = textbookAddress(req, book.uuid);
    return {
      contentLists: book.pages.map((page, index) => ({
        order: index + 1,
        type: page.mission ? 'question' : 'page',
        content: page.mission ? book.questions[page.mission - 1] : `Page ${index + 1}`,
        imageUrl: `${pictures}/page_${index + 1}.png`,
        thumbnailUrl: `${pictures}/thumb_${index + 1}.png`,
      })),
    };
  },
  questions(book) {
    return book.missionRecords;
  },
  questionMap(uuid) {
    return textbooks.maps[uuid] || null;
  },
};

function shippedMaterial(book, lang) {
  return { uuid: book.uuid, name: titleIn(book, lang), bookCoverImageUrl: `/textbooks/${book.uuid}/thumb_1.png` };
}

// The test books, in the same shapes.
const testBooks = {
  lessonLists,
  materials(lessonId) {
    return books.filter((book) => String(book.lessonId) === lessonId).map(material);
  },
  find: findBook,
  detail(req, book) {
    const pictures = textbookAddress(req, book.uuid);
    const pages = book.pages || pagesPerBook;
    return {
      contentLists: Array.from({ length: pages }, (unused, index) => index + 1).map((order) => ({
        order,
        type: order === pages ? 'question' : 'page',
        content: order === pages ? book.questions[0] : `Page ${order}`,
        imageUrl: `${pictures}/page_${order}.png`,
        thumbnailUrl: `${pictures}/thumb_${order}.png`,
      })),
    };
  },
  questions(book) {
    return book.questions.map((uuid, index) => ({
      uuid,
      name: `Mission ${index + 1}`,
      order: index + 1,
      ...(book.players ? {
        noOfPlayers: book.players[index],
        difficulty: book.difficulty[index],
        info: { objective: { en_US: book.objectives[index] }, imagesAndText: [] },
      } : {}),
    }));
  },
  questionMap(uuid) {
    const found = findTextbookQuestion(uuid);
    return found ? maps[found.index % maps.length] : null;
  },
};

// A test session sees the test books unless it asked for the shipped ones; the game's own
// address (no session) always sees the shipped ones.
function textbookSet(req, call) {
  if (!req.params.session) return shippedBooks;
  return call.session.textbookSet === 'shipped' ? shippedBooks : testBooks;
}

const students = [
  { uuid: 'student-ana', zebID: 7001, name: 'Ana', studentID: '7001', deviceID: '', appVersion: '', online: false },
  { uuid: 'student-ben', zebID: 7002, name: 'Ben', studentID: '7002', deviceID: 'tablet-2', appVersion: '1.0.0', online: true },
];

module.exports = function register(app, context) {
  define(app, context, { method: 'post', path: 'api/classroom/lesson/list', kind: 'none' }, (req, res, call) => {
    reply(res, { lessonLists: textbookSet(req, call).lessonLists() });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/material/list', kind: 'json', fields: [decimal('lessonId'), text('lang')],
  }, (req, res, call) => {
    if (!apiLangCodes.includes(call.body.lang)) return envelope(res, 422, 422, 'unknown lang');
    return reply(res, textbookSet(req, call).materials(call.body.lessonId, call.body.lang));
  });

  define(app, context, { method: 'post', path: 'api/classroom/material/detail', kind: 'json', fields: texts('uuid') }, (req, res, call) => {
    const set = textbookSet(req, call);
    const book = set.find(call.body.uuid);
    const given = (call.session.textbookDetails || {})[call.body.uuid];
    if (!book && given === undefined) return envelope(res, 404, 404, `no book ${call.body.uuid}`);
    if (given !== undefined) return reply(res, given);
    return reply(res, set.detail(req, book));
  });

  define(app, context, { method: 'post', path: 'api/classroom/material/question', kind: 'json', fields: texts('uuid') }, (req, res, call) => {
    const set = textbookSet(req, call);
    const book = set.find(call.body.uuid);
    if (!book) return envelope(res, 404, 404, `no book ${call.body.uuid}`);
    return reply(res, { materialQuestionLists: set.questions(book) });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/material/questionDetail', kind: 'json', fields: texts('uuid'),
  }, (req, res, call) => {
    const map = textbookSet(req, call).questionMap(call.body.uuid);
    if (!map) return envelope(res, 404, 404, `no textbook question ${call.body.uuid}`);
    return reply(res, { materialQuestionDetail: { uuid: call.body.uuid, ...map } });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/collaboration/questionDetail', kind: 'form', fields: [decimal('players'), text('difficulty')],
  }, (req, res, call) => {
    const { players, difficulty } = call.body;
    if (!['2', '4'].includes(players)) return envelope(res, 422, 422, 'players must be 2 or 4');
    if (!difficulties.includes(difficulty)) return envelope(res, 422, 422, 'unknown difficulty');
    const question = teamQuestions.pick(Number(players), difficulty);
    if (!question) return envelope(res, 404, 404, `no question for ${players} players at ${difficulty}`);
    if (call.session.collabWithoutUuid > 0) {
      call.session.collabWithoutUuid -= 1;
      return reply(res, { collaobrationQuestionDetail: question.map });
    }
    return reply(res, { collaobrationQuestionDetail: { questionUuid: question.uuid, ...question.map } });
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

  app.post('/s/:session/test/classroom/textbooks', (req, res) => {
    const { books: wanted } = req.body || {};
    if (!['shipped', 'test'].includes(wanted)) {
      res.status(400).json({ success: false, errors: { code: 400, message: 'expected {books: "shipped" or "test"}' } });
      return;
    }
    session(context, sessionName(req)).textbookSet = wanted;
    context.state.changed();
    reply(res, {});
  });
};
module.exports.students = students;
