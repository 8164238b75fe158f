'use strict';
// The progress report of the game API: POST user/report, JSON token, lang (long code)
//   -> [{levelName, levelId, played, report: {grade, score, timeSpent, missionTotal, missionPlayed,
//       starTotal, starCollected, recommendation, kpTotal, kpGained, kps: [{name, gained}]}}]
// one tab per level, figured from the results the user sent.

const { apiLangCodes } = require('./api/constants');
const { levels } = require('./api/catalogue-data');
const { completedQuestions } = require('./api/records');
const { texts } = require('./api/fields');
const { define, envelope, reply } = require('./api/session');

function levelTab(level, done, timeSpentByQuestion) {
  const questions = level.stages.flatMap((stage) => stage.questions);
  const played = questions.filter((question) => done.has(String(question.question_id)));
  const starCollected = played.reduce((sum, question) => sum + done.get(String(question.question_id)), 0);
  const starTotal = questions.length * 3;
  const score = Math.round((100 * starCollected) / starTotal);
  return {
    levelName: level.levelName,
    levelId: level.id,
    played: played.length > 0,
    report: {
      grade: score >= 80 ? 'A' : score >= 50 ? 'B' : 'C',
      score,
      timeSpent: played.reduce((sum, question) => sum + (timeSpentByQuestion.get(String(question.question_id)) || 0), 0),
      missionTotal: questions.length,
      missionPlayed: played.length,
      starTotal,
      starCollected,
      recommendation: played.length === questions.length ? 'Well done.' : 'Keep playing the missions of this level.',
      kpTotal: level.stages.length,
      kpGained: level.stages.filter((stage) => stage.questions.every((question) => done.has(String(question.question_id)))).length,
      kps: level.stages.map((stage) => ({
        name: stage.learningObjective,
        gained: stage.questions.every((question) => done.has(String(question.question_id))),
      })),
    },
  };
}

module.exports = function register(app, context) {
  define(app, context, { method: 'post', path: 'api/user/report', kind: 'json', fields: texts('token', 'lang'), token: true }, (req, res, call) => {
    if (!apiLangCodes.includes(call.body.lang)) return envelope(res, 422, 422, 'unknown lang');
    const done = completedQuestions(call.session, call.user.userId);
    const timeSpent = new Map();
    for (const { userId, body } of call.session.results) {
      if (userId !== call.user.userId) continue;
      const total = (body.trialsList || []).reduce((sum, trial) => sum + (Number(trial.timeSpend) || 0), 0);
      timeSpent.set(String(body.questionId), (timeSpent.get(String(body.questionId)) || 0) + total);
    }
    return reply(res, levels.map((level) => levelTab(level, done, timeSpent)));
  });
};
