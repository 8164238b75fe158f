'use strict';
// Attempt records as the game sends them: a trial body (a finished question's result) or a saved
// record of the local queue. Every fixed member is a string; the attempts follow as the record's
// own members ("trialsList" for the game's attempt lists).

const { envelope } = require('./session');

const decimal = /^-?[0-9]+$/;

// The problem with one record, or null. `members` are the fixed members it must carry as strings.
function recordProblem(record, members) {
  if (!record || typeof record !== 'object' || Array.isArray(record)) return 'a record is not an object';
  for (const member of members) {
    if (typeof record[member] !== 'string') return `a record lacks ${member} as a string`;
  }
  for (const member of ['userId', 'createdAt', 'qiqg_id']) {
    if (record[member] !== undefined && !decimal.test(record[member])) return `${member} is not a decimal text`;
  }
  if (record.difficulty !== undefined && typeof record.difficulty !== 'string') return 'difficulty must be a string';
  if (record.trialsList !== undefined && !Array.isArray(record.trialsList)) return 'trialsList must be an array';
  return null;
}

// Stores the request's "resultList" (when present) as saved records; answers the error envelope
// and returns false when one is malformed, storing none of them.
function storeSavedRecords(res, call, source) {
  const list = call.body.resultList;
  if (list === undefined) return true;
  for (const record of list) {
    const problem = recordProblem(record, ['userId', 'createdAt', 'questionId', 'status']);
    if (problem) {
      envelope(res, 422, 422, problem);
      return false;
    }
    if (record.token !== undefined || record.lang !== undefined) {
      envelope(res, 422, 422, 'a saved record carries token or lang');
      return false;
    }
  }
  for (const record of list) {
    call.session.offline.push({ source, receivedFor: call.user.userId, record });
  }
  return true;
}

// The questions a user has completed, with the most stars of their attempts.
function completedQuestions(state, userId) {
  const best = new Map();
  const consider = (questionId, record) => {
    if (record.status !== 'complete') return;
    const stars = Math.max(0, ...(record.trialsList || []).map((trial) => Number(trial.starCollected) || 0));
    best.set(String(questionId), Math.max(stars, best.get(String(questionId)) || 0));
  };
  for (const { userId: sender, body } of state.results) {
    if (sender === userId) consider(body.questionId, body);
  }
  for (const { receivedFor, record } of state.offline) {
    if (receivedFor === userId) consider(record.questionId, record);
  }
  return best;
}

// Each question of a stage with the user's progress: completed, the next one to play (the first
// not completed), and its best stars; and the stage's stars.
function stageProgress(stage, done) {
  let nextActiveGiven = false;
  const questions = stage.questions.map((question) => {
    const key = String(question.question_id);
    const completed = done.has(key);
    const nextActiveLevel = !completed && !nextActiveGiven;
    if (nextActiveLevel) nextActiveGiven = true;
    return { question, completed, nextActiveLevel, stars: done.get(key) || 0 };
  });
  return { questions, collectedStars: questions.reduce((sum, entry) => sum + entry.stars, 0) };
}

module.exports = { completedQuestions, recordProblem, stageProgress, storeSavedRecords };
