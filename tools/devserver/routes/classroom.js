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

const { apiLangCodes, difficulties, resultLangCodes } = require('./api/constants');
const { maps } = require('./api/catalogue-data');
const { decimal, text, texts } = require('./api/fields');
const { classroomResult, sharedDeviceTrialsProblem } = require('./api/records');
const { define, envelope, reply } = require('./api/session');

const books = [
  { uuid: 'book-68-1', name: 'Coding Adventures 1', lessonId: 68, questions: ['tq-68-1-1', 'tq-68-1-2'] },
  { uuid: 'book-68-2', name: 'Coding Adventures 2', lessonId: 68, questions: ['tq-68-2-1'] },
  { uuid: 'book-69-1', name: 'Robots at Home', lessonId: 69, questions: ['tq-69-1-1'] },
];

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

function findBook(uuid) {
  return books.find((book) => book.uuid === uuid) || null;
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
    if (!book) return envelope(res, 404, 404, `no book ${call.body.uuid}`);
    return reply(res, {
      contentLists: [1, 2, 3].map((order) => ({
        order,
        type: order === 3 ? 'question' : 'page',
        content: order === 3 ? book.questions[0] : `Page ${order}`,
        imageUrl: `/images/${book.uuid}/page_${order}.png`,
        thumbnailUrl: `/images/${book.uuid}/thumb_${order}.png`,
      })),
    });
  });

  define(app, context, { method: 'post', path: 'api/classroom/material/question', kind: 'json', fields: texts('uuid') }, (req, res, call) => {
    const book = findBook(call.body.uuid);
    if (!book) return envelope(res, 404, 404, `no book ${call.body.uuid}`);
    return reply(res, {
      materialQuestionLists: book.questions.map((uuid, index) => ({ uuid, name: `Mission ${index + 1}`, order: index + 1 })),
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
};
module.exports.students = students;
