'use strict';
// Results and progress of the game API (JSON unless said otherwise; under /api/ or /s/<session>/api/):
//   result/entireRoundAnswer  a trial body: token, lang ("sc", "tc", "kr", "en"), questionId [, qiqg_id],
//                             status [, difficulty], then the attempts; or, built from separate
//                             values, token, questionId, status, lang [, difficulty], then the
//                             attempts                                    -> {resultId}
//   result/offlineData        token [, resultList of saved records]       -> {}
//   result/updateDifficulty   form token, resultId, difficulty            -> {resultId, difficulty}
//   global/userProgress       token, product [, resultList]               -> the user object and
//                             {levels: [{stages: [{id, unlocked, collectedStars, questions: [{id,
//                             nextActiveLevel, completed, userStarsCollected}]}]}]}
// Saved records carry userId and createdAt and neither token nor lang. The progress names every
// level, stage and question of the requested program's level-stage file (./api/level-details.js),
// so the learning edition's level scene finds each of its stages; a product of no program (the
// partner edition's) gets the catalogue of ./api/catalogue-data.js. Every stage is unlocked.
//   PUT /s/<session>/test/shipped-catalogue   the session's progress follows the repository's own
//                             level-stage files (the ones the game ships) instead of --level-details

const { resultLangCodes } = require('./api/constants');
const { levels: partnerLevels } = require('./api/catalogue-data');
const { decimal, text } = require('./api/fields');
const { completedQuestions, savedRecords, stageProgress, storeSavedRecords, trialBody, valueTrialBody } = require('./api/records');
const { define, envelope, reply } = require('./api/session');
const { userObject } = require('./api/users');
const { LevelDetails } = require('./api/level-details');

const shippedSessions = new Set(); // sessions whose progress follows the shipped catalogue
let shippedLevelDetails = null; // read on first use

// The levels of a progress reply, each question under its id as "question_id".
function catalogueOf(context, product, session) {
  let details = context.levelDetails;
  if (shippedSessions.has(session)) {
    shippedLevelDetails = shippedLevelDetails || new LevelDetails(null, context.log);
    details = shippedLevelDetails;
  }
  const programLevels = details.levelsOf(product);
  if (!programLevels) return partnerLevels;
  return programLevels.map((level) => ({
    id: level.id,
    stages: level.stages.map((stage) => ({ id: stage.id, questions: stage.questions.map((question) => ({ question_id: question.id })) })),
  }));
}

function progressLevels(catalogue, state, userId) {
  const done = completedQuestions(state, userId);
  return catalogue.map((level) => ({
    id: level.id,
    stages: level.stages.map((stage) => {
      const progress = stageProgress(stage, done);
      return {
        id: stage.id,
        unlocked: true,
        collectedStars: progress.collectedStars,
        questions: progress.questions.map(({ question, completed, nextActiveLevel, stars }) => ({
          id: question.question_id, nextActiveLevel, completed, userStarsCollected: stars,
        })),
      };
    }),
  }));
}

module.exports = function register(app, context) {
  define(app, context, {
    method: 'post', path: 'api/result/entireRoundAnswer', kind: 'json', layouts: [trialBody, valueTrialBody], token: true,
  }, (req, res, call) => {
    const { body, session } = call;
    if (!resultLangCodes.includes(body.lang)) return envelope(res, 422, 422, 'lang must be a short code');
    const resultId = session.nextResultId;
    session.nextResultId += 1;
    session.results.push({ resultId, userId: call.user.userId, body, receivedAt: Math.floor(Date.now() / 1000) });
    call.save();
    return reply(res, { resultId });
  });

  define(app, context, {
    method: 'post', path: 'api/result/offlineData', kind: 'json', fields: [text('token'), savedRecords], token: true,
  }, (req, res, call) => {
    storeSavedRecords(call, 'offlineData');
    call.save();
    reply(res, {});
  });

  define(app, context, {
    method: 'post', path: 'api/result/updateDifficulty', kind: 'form', fields: [text('token'), decimal('resultId'), text('difficulty')], token: true,
  }, (req, res, call) => {
    const { body, session } = call;
    const result = session.results.find((candidate) => String(candidate.resultId) === body.resultId);
    if (!result || result.userId !== call.user.userId) return envelope(res, 404, 404, `no result ${body.resultId}`);
    result.body.difficulty = body.difficulty;
    session.difficulties.push({ resultId: result.resultId, difficulty: body.difficulty });
    call.save();
    return reply(res, { resultId: result.resultId, difficulty: body.difficulty });
  });

  app.put('/s/:session/test/shipped-catalogue', (req, res) => {
    shippedSessions.add(req.params.session);
    reply(res, {});
  });

  define(app, context, {
    method: 'post', path: 'api/global/userProgress', kind: 'json', fields: [text('token'), text('product'), savedRecords], token: true,
  }, (req, res, call) => {
    storeSavedRecords(call, 'userProgress');
    call.save();
    reply(res, {
      ...userObject(call.user, call.body.token),
      product: call.body.product,
      levels: progressLevels(catalogueOf(context, call.body.product, req.params.session || 'default'), call.session, call.user.userId),
    });
  });
};
