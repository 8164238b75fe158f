'use strict';
// The catalogue of the game API (POST forms; all under /api/ or /s/<session>/api/):
//   global/main                    token, lang, product      -> {levels: [...]} with stages and questions
//   question/level/list            token, lang, product      -> [{id, levelName, levelNickname, collectedStars,
//                                                               totalStars, imagePath}]
//   question/stage/list            token, levelId, lang, product
//                                  -> [{stageId, stageName, learningObjective, unlocked, stages: [{question_id,
//                                      name (the mission's number), completed, nextActiveLevel,
//                                      userStarsCollected, info: {objective, imagesAndText: [{text}]},
//                                      checksum, showTutorial}]}]; a stage is unlocked when it is the
//                                      level's first or every mission of the stage before is completed
//   question/detail                token, questionId         -> the question's map (also the partner
//                                                               edition's guided missions, ./api/guided-stages.js)
// The three lists add the guided missions' stages after each level's own for the product "dunra".
//   collaboration/getGroupDetails  token, groupUniqueId      -> {groupUniqueId, questions: [{id, name}]}
//   privateUse/getAllQuestions     levelId, stageId (either may be empty; stageId is the stage's
//                                  number within its level), with the developer "Authorization"
//                                  header                     -> [{id, filename_ref}]
// and the development level editor (GET, under / or /s/<session>/):
//   level-editor/levels            -> [{name}]
//   level-editor/level?level=NAME  -> that level's map

const { apiLangCodes } = require('./api/constants');
const { allQuestions, findQuestion, levels, mapOf } = require('./api/catalogue-data');
const { findGuided, stagesFor } = require('./api/guided-stages');
const { decimal, text, texts } = require('./api/fields');
const { completedQuestions, stageProgress } = require('./api/records');
const { define, envelope, reply } = require('./api/session');

function checkLang(res, lang) {
  if (apiLangCodes.includes(lang)) return true;
  envelope(res, 422, 422, 'unknown lang');
  return false;
}

function stageWithProgress(stage, done) {
  const progress = stageProgress(stage, done);
  return {
    id: stage.id,
    stageName: stage.stageName,
    learningObjective: stage.learningObjective,
    unlocked: true,
    collectedStars: progress.collectedStars,
    questions: progress.questions.map(({ question, completed, nextActiveLevel, stars }) => ({
      question_id: question.question_id,
      qiqg_id: question.qiqg_id,
      userStarsCollected: stars,
      name: question.name,
      info: question.info,
      checksum: question.checksum,
      showTutorial: question.showTutorial,
      completed,
      nextActiveLevel,
    })),
  };
}

// One stage of the stage map's list: its missions by number, in route order.
function stageMapEntry(stage, done, unlocked) {
  const progress = stageProgress(stage, done);
  return {
    stageId: stage.id,
    stageName: stage.stageName,
    learningObjective: stage.learningObjective,
    unlocked,
    stages: progress.questions.map(({ question, completed, nextActiveLevel, stars }, index) => ({
      question_id: question.question_id,
      name: String(index + 1),
      completed,
      nextActiveLevel,
      userStarsCollected: stars,
      info: { objective: question.info, imagesAndText: [{ text: `Help the robot reach the flag in mission ${index + 1}.` }] },
      checksum: question.checksum,
      showTutorial: question.showTutorial,
    })),
  };
}

function stageMap(stages, done) {
  return stages.map((stage, index) => {
    const before = index === 0 ? null : stages[index - 1];
    const unlocked = !before || before.questions.every((question) => done.has(String(question.question_id)));
    return stageMapEntry(stage, done, unlocked);
  });
}

module.exports = function register(app, context) {
  const catalogueFields = texts('token', 'lang', 'product');

  define(app, context, { method: 'post', path: 'api/global/main', kind: 'form', fields: catalogueFields, token: true }, (req, res, call) => {
    if (!checkLang(res, call.body.lang)) return;
    const done = completedQuestions(call.session, call.user.userId);
    reply(res, {
      product: call.body.product,
      levels: levels.map((level, index) => ({
        id: level.id,
        levelName: level.levelName,
        levelNickname: level.levelNickname,
        stages: stagesFor(level, index + 1, call.body.product).map((stage) => stageWithProgress(stage, done)),
      })),
    });
  });

  define(app, context, { method: 'post', path: 'api/question/level/list', kind: 'form', fields: catalogueFields, token: true }, (req, res, call) => {
    if (!checkLang(res, call.body.lang)) return;
    const done = completedQuestions(call.session, call.user.userId);
    reply(res, levels.map((level, index) => {
      const stages = stagesFor(level, index + 1, call.body.product).map((stage) => stageWithProgress(stage, done));
      return {
        id: level.id,
        levelName: level.levelName,
        levelNickname: level.levelNickname,
        collectedStars: stages.reduce((sum, stage) => sum + stage.collectedStars, 0),
        totalStars: stages.reduce((sum, stage) => sum + stage.questions.length * 3, 0),
        imagePath: level.imagePath,
      };
    }));
  });

  define(app, context, {
    method: 'post', path: 'api/question/stage/list', kind: 'form', fields: [text('token'), decimal('levelId'), text('lang'), text('product')], token: true,
  }, (req, res, call) => {
    if (!checkLang(res, call.body.lang)) return;
    const index = levels.findIndex((candidate) => String(candidate.id) === call.body.levelId);
    if (index < 0) {
      envelope(res, 404, 404, `no level ${call.body.levelId}`);
      return;
    }
    const stages = stagesFor(levels[index], index + 1, call.body.product);
    reply(res, stageMap(stages, completedQuestions(call.session, call.user.userId)));
  });

  define(app, context, {
    method: 'post', path: 'api/question/detail', kind: 'form', fields: [text('token'), decimal('questionId')], token: true,
  }, (req, res, call) => {
    const found = findQuestion(call.body.questionId);
    const guidedMission = found ? null : findGuided(call.body.questionId);
    if (!found && !guidedMission) {
      envelope(res, 404, 404, `no question ${call.body.questionId}`);
      return;
    }
    reply(res, found ? mapOf(found.question) : guidedMission.map);
  });

  define(app, context, {
    method: 'post', path: 'api/collaboration/getGroupDetails', kind: 'form', fields: texts('token', 'groupUniqueId'), token: true,
  }, (req, res, call) => {
    if (call.body.groupUniqueId === '' || call.body.groupUniqueId === 'null') {
      envelope(res, 404, 404, 'no such group');
      return;
    }
    const questions = levels[0].stages[0].questions.map((question) => ({ id: question.question_id, name: question.name }));
    reply(res, { groupUniqueId: call.body.groupUniqueId, questions });
  });

  define(app, context, {
    method: 'post', path: 'api/privateUse/getAllQuestions', kind: 'form', fields: texts('levelId', 'stageId'), authorization: true,
  }, (req, res, call) => {
    const { levelId, stageId } = call.body;
    reply(res, allQuestions()
      .filter(({ level, stage }) => (levelId === '' || String(level.id) === levelId)
        && (stageId === '' || String(level.stages.indexOf(stage) + 1) === stageId))
      .map(({ question }) => ({ id: question.question_id, filename_ref: question.filename_ref })));
  });

  define(app, context, { method: 'get', path: 'level-editor/levels', kind: 'none' }, (req, res) => {
    reply(res, allQuestions().map(({ question }) => ({ name: `question_${question.question_id}` })));
  });

  define(app, context, { method: 'get', path: 'level-editor/level', kind: 'none', query: ['level'] }, (req, res) => {
    const name = typeof req.query.level === 'string' ? req.query.level : '';
    const found = allQuestions().find(({ question }) => `question_${question.question_id}` === name);
    if (!found) {
      envelope(res, 404, 404, `no level named ${name}`);
      return;
    }
    reply(res, mapOf(found.question));
  });
};
