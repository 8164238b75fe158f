'use strict';
// Attempt records as the game sends them: a trial body (a finished question's result) or a saved
// record of the local queue. Every fixed member is a string; the attempts follow as the record's
// own members ("trialsList", the game's attempt list). The layouts below are those of ./fields.js.

const { array, decimal, optional, text } = require('./fields');

// The attempts: the members of the record's attempt text, which for the game's attempt list is
// the one array "trialsList".
const attempts = optional(array('trialsList', null, { objects: true }));
const difficulty = optional(text('difficulty', { nonEmpty: true }));
const qiqgId = optional(decimal('qiqg_id'));

// A finished question's result, as built from a record ("qiqg_id" only when the question is in a
// question group; never from the partner edition) ...
const trialBody = [text('token'), text('lang'), text('questionId'), qiqgId, text('status'), difficulty, attempts];
// ... and as built from separate values.
const valueTrialBody = [text('token'), decimal('questionId'), text('status'), text('lang'), difficulty, attempts];
// A queued record: who sent it and when, in place of the token and language.
const savedRecord = [decimal('userId'), decimal('createdAt'), text('questionId'), qiqgId, text('status'), difficulty, attempts];
// The queued records of a logout, progress or offline-data request, left out when there are none.
const savedRecords = optional(array('resultList', savedRecord, { nonEmpty: true }));
// A textbook or shared-device classroom result: no token; the question is the classroom's uuid.
// The shared-device game's attempts are arrays (one a player), checked by sharedDeviceTrialsProblem.
const classroomResult = [text('lang'), text('questionId'), text('status'), optional(array('trialsList'))];

const attemptMembers = ['answer', 'starCollected', 'collectablesCollected', 'timeSpend', 'order'];
const blockMembers = ['id', 'order', 'actionId', 'count', 'condition', 'child'];

// Exactly these members, in any order: the game builds these objects as JSON values, which keep
// no member order.
function sameMembers(value, members) {
  const keys = Object.keys(value);
  return keys.length === members.length && members.every((name) => keys.includes(name));
}

function blocksProblem(blocks, where) {
  if (!Array.isArray(blocks)) return `${where} must be an array`;
  for (let i = 0; i < blocks.length; i += 1) {
    const block = blocks[i];
    const at = `${where}[${i}]`;
    if (block === null || typeof block !== 'object' || Array.isArray(block)) return `${at} must be an object`;
    if (!sameMembers(block, blockMembers)) return `${at} must have exactly ${blockMembers.join(', ')}`;
    const numbers = ['id', 'order', 'actionId', 'count', 'condition'];
    const notNumber = numbers.find((name) => !Number.isInteger(block[name]));
    if (notNumber) return `${at}.${notNumber} must be a whole number`;
    const inner = blocksProblem(block.child, `${at}.child`);
    if (inner) return inner;
  }
  return null;
}

// The problem with a "trialsList" whose elements are arrays (the shared-device game: one array of
// attempts a player, each attempt exactly as the game writes it), or null; a list of objects (a
// textbook record's) is left to the layout.
function sharedDeviceTrialsProblem(trialsList) {
  if (!Array.isArray(trialsList) || !trialsList.some(Array.isArray)) {
    const notObject = (trialsList || []).findIndex((item) => item === null || typeof item !== 'object');
    return notObject >= 0 ? `trialsList[${notObject}] must be an object` : null;
  }
  for (let player = 0; player < trialsList.length; player += 1) {
    const attemptsOfPlayer = trialsList[player];
    const where = `trialsList[${player}]`;
    if (!Array.isArray(attemptsOfPlayer)) return `${where} must be an array like the other players'`;
    for (let i = 0; i < attemptsOfPlayer.length; i += 1) {
      const attempt = attemptsOfPlayer[i];
      const at = `${where}[${i}]`;
      if (attempt === null || typeof attempt !== 'object' || Array.isArray(attempt)) return `${at} must be an object`;
      if (!sameMembers(attempt, attemptMembers)) return `${at} must have exactly ${attemptMembers.join(', ')}`;
      const notNumber = attemptMembers.slice(1).find((name) => !Number.isInteger(attempt[name]) || attempt[name] < 0);
      if (notNumber) return `${at}.${notNumber} must be a whole number, not negative`;
      if (attempt.order !== i + 1) return `${at}.order must be ${i + 1}`;
      const blocks = blocksProblem(attempt.answer, `${at}.answer`);
      if (blocks) return blocks;
    }
  }
  return null;
}
// A created mission's answer: no token and no language.
const missionAnswer = [text('questionUniqueId'), text('name'), text('status'), difficulty, attempts];

// Stores the request's "resultList" (when present) as saved records.
function storeSavedRecords(call, source) {
  for (const record of call.body.resultList || []) {
    call.session.offline.push({ source, receivedFor: call.user.userId, record });
  }
}

// The questions a user has completed, with the most stars of their attempts; the results of the
// guests bound to the user count as the user's own.
function completedQuestions(state, userId) {
  const owners = new Set([userId]);
  for (const user of Object.values(state.users)) {
    if (user.boundTo === userId) owners.add(user.userId);
  }
  const best = new Map();
  const consider = (questionId, record) => {
    if (record.status !== 'complete') return;
    const stars = Math.max(0, ...(record.trialsList || []).map((trial) => Number(trial.starCollected) || 0));
    best.set(String(questionId), Math.max(stars, best.get(String(questionId)) || 0));
  };
  for (const { userId: sender, body } of state.results) {
    if (owners.has(sender)) consider(body.questionId, body);
  }
  for (const { receivedFor, record } of state.offline) {
    if (owners.has(receivedFor)) consider(record.questionId, record);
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

module.exports = {
  classroomResult,
  sharedDeviceTrialsProblem,
  completedQuestions,
  missionAnswer,
  savedRecords,
  stageProgress,
  storeSavedRecords,
  trialBody,
  valueTrialBody,
};
