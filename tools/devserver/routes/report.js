'use strict';
// The progress report of the game API: POST user/report, JSON token, lang (long code, "en-US")
//   -> [{levelName, levelId, played, report: {grade, score, timeSpent, missionTotal, missionPlayed,
//       starTotal, starCollected, recommendation, kpTotal, kpGained,
//       kps: [{kpName, grade, id, score}],
//       completeness: {complete, attempted, notPlayedYet: {numOfMission, percentage}},
//       tryToImprove: {name, description}, lastUpdateAt}}]
// one tab per level of the game's own level-stage files (./api/level-details.js: the full version,
// Explorer, Hour of Code and the learning kit), figured from the results the user sent in this
// session: a question's stars are the best of its completed attempts, its time the longest
// attempt time (milliseconds), the level's update the last result's arrival (seconds).

const { apiLangCodes } = require('./api/constants');
const { texts } = require('./api/fields');
const { define, envelope, reply } = require('./api/session');

// A text of the level-stage files in the request's language ("en-US" reads "en_US"), English when
// the language has none.
function localized(texts, lang) {
  if (typeof texts === 'string') return texts;
  if (!texts || typeof texts !== 'object') return '';
  return texts[lang.replace('-', '_')] || texts.en_US || '';
}

function gradeWord(score) {
  if (score >= 90) return 'Excellent';
  if (score >= 70) return 'Great';
  if (score >= 50) return 'Good';
  if (score > 0) return 'Keep going';
  return 'Not started';
}

function percentage(part, whole) {
  return whole > 0 ? Math.round((100 * part) / whole) : 0;
}

// What the user did with each question: { stars (best of the completed attempts), timeSpent,
// updatedAt } by question id, from the results and the saved records of this session.
function playedQuestions(session, userId) {
  const played = new Map();
  const take = (questionId, record, updatedAt) => {
    const key = String(questionId);
    const attempts = record.trialsList || [];
    const stars = record.status === 'complete' ? Math.max(0, ...attempts.map((a) => Number(a.starCollected) || 0)) : 0;
    const time = Math.max(0, ...attempts.map((a) => Number(a.timeSpend) || 0));
    const before = played.get(key) || { stars: 0, timeSpent: 0, updatedAt: 0 };
    played.set(key, {
      stars: Math.min(3, Math.max(before.stars, stars)),
      timeSpent: before.timeSpent + time,
      updatedAt: Math.max(before.updatedAt, updatedAt || 0),
    });
  };
  for (const { userId: sender, body, receivedAt } of session.results) {
    if (sender === userId) take(body.questionId, body, receivedAt);
  }
  for (const { receivedFor, record } of session.offline) {
    if (receivedFor === userId) take(record.questionId, record, Number(record.createdAt) || 0);
  }
  return played;
}

function levelTab(level, lang, played) {
  const questions = level.stages.flatMap((stage) => stage.questions);
  const of = (question) => played.get(String(question.id));
  const playedQuestions = questions.filter(of);
  const stars = (list) => list.reduce((sum, question) => sum + (of(question) ? of(question).stars : 0), 0);
  const starTotal = questions.length * 3;
  const starCollected = stars(questions);
  const score = percentage(starCollected, starTotal);
  const complete = questions.filter((question) => of(question) && of(question).stars === 3).length;
  const attempted = playedQuestions.length - complete;
  const notPlayedYet = questions.length - playedQuestions.length;
  const kps = level.stages.map((stage) => {
    const stageScore = percentage(stars(stage.questions), stage.questions.length * 3);
    return { kpName: localized(stage.learningObjective, lang), grade: gradeWord(stageScore), id: stage.id, score: stageScore };
  });
  const weakest = kps.reduce((low, kp) => (low === null || kp.score < low.score ? kp : low), null);
  const levelName = localized(level.levelName, lang);
  let recommendation = '';
  if (playedQuestions.length > 0) {
    recommendation = notPlayedYet > 0 ? `Play the ${notPlayedYet} missions of ${levelName} you have not tried yet.`
      : complete < questions.length ? 'Replay the missions with fewer than three stars.' : 'Well done! Try the next level.';
  }
  return {
    levelName,
    levelId: level.id,
    played: playedQuestions.length > 0,
    report: {
      grade: gradeWord(score),
      score,
      timeSpent: playedQuestions.reduce((sum, question) => sum + of(question).timeSpent, 0),
      missionTotal: questions.length,
      missionPlayed: playedQuestions.length,
      starTotal,
      starCollected,
      recommendation,
      kpTotal: kps.length,
      kpGained: level.stages.filter((stage) => stage.questions.every((question) => of(question) && of(question).stars > 0)).length,
      kps,
      completeness: {
        complete: { numOfMission: complete, percentage: percentage(complete, questions.length) },
        attempted: { numOfMission: attempted, percentage: percentage(attempted, questions.length) },
        notPlayedYet: { numOfMission: notPlayedYet, percentage: percentage(notPlayedYet, questions.length) },
      },
      tryToImprove: playedQuestions.length > 0 && weakest
        ? { name: weakest.kpName, description: `Replay the missions of ${weakest.kpName} and aim for three stars.` }
        : { name: '', description: '' },
      lastUpdateAt: Math.max(0, ...playedQuestions.map((question) => of(question).updatedAt)),
    },
  };
}

module.exports = function register(app, context) {
  define(app, context, { method: 'post', path: 'api/user/report', kind: 'json', fields: texts('token', 'lang'), token: true }, (req, res, call) => {
    if (!apiLangCodes.includes(call.body.lang)) return envelope(res, 422, 422, 'unknown lang');
    const played = playedQuestions(call.session, call.user.userId);
    return reply(res, context.levelDetails.reportLevels().map((level) => levelTab(level, call.body.lang, played)));
  });
};
