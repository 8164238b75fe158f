'use strict';
// Created missions of the game API (under /api/ or /s/<session>/api/):
//   POST classroom/creativeSpace/submitGeneratedMission  JSON traps, crystals (decimal texts), content
//        (the map, an object), suggestedAnswer (an object), name, email
//        -> {uniqueId, traps, crystals, createdBy, createdAtTS}
//   GET  classroom/creativeSpace/missionList[?page=N]  newest first, pages of `perPage`
//        -> {data: [mission], total, per_total, current_page, last_page, from, to, prev_page_url,
//            next_page_url} (the page links are whole addresses, null at either end)
//   GET  classroom/creativeSpace/popularMissionList  -> {missionList: [mission]} by completions
//   POST classroom/creativeSpace/questionDetail  JSON uniqueId -> the mission's map (the members of the
//        content it was submitted with), its record's members and its suggestedAnswer: the question a
//        game plays
//   POST classroom/creativeSpace/submitMissionAnswer  JSON questionUniqueId, name, status
//        [, difficulty], then the attempts; a complete answer counts and may become the best player
// A mission: {uniqueId, createdBy, createdAtTS, crystals, traps, compltedCount, bestPlayer: {playBy, timeSpend}}.

const { decimal, object, text, texts } = require('./api/fields');
const { missionAnswer } = require('./api/records');
const { define, envelope, reply } = require('./api/session');

const perPage = 5;

function listed(mission) {
  const { uniqueId, createdBy, createdAtTS, crystals, traps, compltedCount, bestPlayer } = mission;
  return { uniqueId, createdBy, createdAtTS, crystals, traps, compltedCount, bestPlayer };
}

function pageAddress(req, page) {
  const prefix = req.params.session ? `/s/${req.params.session}` : '';
  return `${req.protocol}://${req.get('host')}${prefix}/api/classroom/creativeSpace/missionList?page=${page}`;
}

function fastestTime(trialsList) {
  const times = (trialsList || []).map((trial) => Number(trial.timeSpend)).filter((time) => Number.isFinite(time) && time >= 0);
  return times.length > 0 ? Math.min(...times) : -1;
}

module.exports = function register(app, context) {
  define(app, context, {
    method: 'post', path: 'api/classroom/creativeSpace/submitGeneratedMission', kind: 'json',
    fields: [decimal('traps'), decimal('crystals'), object('content'), object('suggestedAnswer'), text('name'), text('email')],
  }, (req, res, call) => {
    const { body, session } = call;
    if (Number(body.traps) < 0 || Number(body.crystals) < 0) return envelope(res, 422, 422, 'traps and crystals must not be negative');
    const mission = {
      uniqueId: `M${String(session.missions.length + 1).padStart(5, '0')}`,
      createdBy: body.name,
      createdAtTS: Math.floor(Date.now() / 1000),
      crystals: Number(body.crystals),
      traps: Number(body.traps),
      compltedCount: 0,
      bestPlayer: { playBy: null, timeSpend: -1 },
      email: body.email,
      content: body.content,
      suggestedAnswer: body.suggestedAnswer,
    };
    session.missions.push(mission);
    call.save();
    const { uniqueId, traps, crystals, createdBy, createdAtTS } = mission;
    return reply(res, { uniqueId, traps, crystals, createdBy, createdAtTS });
  });

  define(app, context, { method: 'get', path: 'api/classroom/creativeSpace/missionList', kind: 'none', query: ['page'] }, (req, res, call) => {
    const newestFirst = [...call.session.missions].reverse();
    const lastPage = Math.max(1, Math.ceil(newestFirst.length / perPage));
    const asked = Number.parseInt(req.query.page, 10);
    const page = Number.isInteger(asked) && asked >= 1 ? Math.min(asked, lastPage) : 1;
    const data = newestFirst.slice((page - 1) * perPage, page * perPage).map(listed);
    reply(res, {
      data,
      total: newestFirst.length,
      per_total: perPage,
      current_page: page,
      last_page: lastPage,
      from: data.length > 0 ? (page - 1) * perPage + 1 : null,
      to: data.length > 0 ? (page - 1) * perPage + data.length : null,
      prev_page_url: page > 1 ? pageAddress(req, page - 1) : null,
      next_page_url: call.session.nextPageUrlOverride
        ? call.session.nextPageUrlOverride.url
        : (page < lastPage ? pageAddress(req, page + 1) : null),
    });
  });

  define(app, context, { method: 'get', path: 'api/classroom/creativeSpace/popularMissionList', kind: 'none' }, (req, res, call) => {
    // Most completions first; among equals the newer mission first.
    const popular = call.session.missions
      .map((mission, index) => ({ mission, index }))
      .sort((a, b) => b.mission.compltedCount - a.mission.compltedCount || b.index - a.index)
      .map(({ mission }) => listed(mission));
    reply(res, { missionList: popular });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/creativeSpace/questionDetail', kind: 'json', fields: texts('uniqueId'),
  }, (req, res, call) => {
    const mission = call.session.missions.find((candidate) => candidate.uniqueId === call.body.uniqueId);
    if (!mission) return envelope(res, 404, 404, `no mission ${call.body.uniqueId}`);
    return reply(res, { ...mission.content, ...listed(mission), suggestedAnswer: mission.suggestedAnswer });
  });

  define(app, context, {
    method: 'post', path: 'api/classroom/creativeSpace/submitMissionAnswer', kind: 'json',
    fields: missionAnswer,
  }, (req, res, call) => {
    const { body, session } = call;
    const mission = session.missions.find((candidate) => candidate.uniqueId === body.questionUniqueId);
    if (!mission) return envelope(res, 404, 404, `no mission ${body.questionUniqueId}`);
    session.missionAnswers.push(body);
    if (body.status === 'complete') {
      mission.compltedCount += 1;
      const time = fastestTime(body.trialsList);
      if (time >= 0 && (mission.bestPlayer.timeSpend < 0 || time < mission.bestPlayer.timeSpend)) {
        mission.bestPlayer = { playBy: body.name, timeSpend: time };
      }
    }
    call.save();
    return reply(res, { uniqueId: mission.uniqueId, compltedCount: mission.compltedCount });
  });
};
