'use strict';
// Test routes of the room server (sockets/rooms.js), per session: they play the teacher and the
// other players of a room. JSON bodies; every answer is {success, result}.
//   POST /s/<session>/test/rooms/invite  {groupId, teacherDisplayName, mapName, levelName, totalPlayer
//        (text), thumbnail, mission [texts], total, questionId, gameType, roomNum, teamName, missionNum,
//        userIds [ids]}: makes the room and sends "ask_for_join_room" to the invited users' devices;
//        with {difficulty} ("easy", "intermediate", "hard" or "random") and no questionId the room
//        plays a team question for `total` players at that difficulty (routes/api/team-questions.js)
//   POST /s/<session>/test/rooms/<room>/players {players: [{id, name, gender}]}: scripted players join
//   POST /s/<session>/test/rooms/<room>/leave {id}      a member leaves
//   POST /s/<session>/test/rooms/<room>/host {id}       makes a member the host ("update_host")
//   POST /s/<session>/test/rooms/<room>/ready {ids, answers}  scripted players submit their programs:
//        answers maps a member id to its program text {"answer": [..]} (none: an empty program)
//   POST /s/<session>/test/rooms/<room>/start           "start_game" with the room's details
//   POST /s/<session>/test/rooms/<room>/end             "end_game"
//   POST /s/<session>/test/rooms/<room>/pause {paused}  "pause_room" or "unpause_room"
//   POST /s/<session>/test/rooms/<room>/kick {id}       "kick_out" to that member
//   POST /s/<session>/test/rooms/<room>/status {status, id}  "check_reconnect_status" to one member
//   POST /s/<session>/test/rooms/<room>/ranking {ranking, version}  "ranking_changed"
//   POST /s/<session>/test/rooms/<room>/report {teams}  "report_ready"
//   POST /s/<session>/test/rooms/emit {event, args, id}  any event, arguments as given, to one user's
//        devices (every device of the session without id): for payloads no teacher would send
//   GET  /s/<session>/test/rooms/received[?event=name]  the events the devices sent, oldest first
//   GET  /s/<session>/test/rooms/<room>                 the room as the server holds it
//   POST /s/<session>/test/rooms/reset                  forgets the session's rooms

const { invitation, startGameDetails, maxText } = require('../sockets/rooms');

const { difficulties } = require('./api/constants');
const teamQuestions = require('./api/team-questions');

const groupPattern = /^[A-Za-z0-9_-]{1,64}$/;

function ok(res, result) {
  res.json({ success: true, result });
}

function refuse(res, status, message) {
  res.status(status).json({ success: false, errors: { code: status, message } });
}

function text(value, fallback = '') {
  if (value === undefined) return fallback;
  return typeof value === 'string' && value.length <= maxText ? value : null;
}

function whole(value, fallback) {
  if (value === undefined) return fallback;
  return Number.isInteger(value) ? value : null;
}

// The team question a room of `total` players plays at the asked difficulty: {question} or {problem}.
function chosenQuestion(body) {
  if (body.difficulty === undefined || body.questionId !== undefined) return {};
  if (!difficulties.includes(body.difficulty)) return { problem: 'difficulty: easy, intermediate, hard or random' };
  const question = teamQuestions.pick(body.total ?? 2, body.difficulty);
  return question ? { question } : { problem: `no team question for ${body.total ?? 2} players` };
}

function newRoom(body) {
  const { question, problem } = chosenQuestion(body);
  if (problem) return { problem };
  if (question) body = { ...body, questionId: question.id, mapName: body.mapName ?? question.name };
  const room = {
    groupId: body.groupId,
    teacherDisplayName: text(body.teacherDisplayName, 'Teacher'),
    questionDetails: {
      mapName: text(body.mapName, 'Map'),
      levelName: text(body.levelName, 'Level'),
      totalPlayer: text(body.totalPlayer, String(body.total ?? 2)),
      thumbnail: text(body.thumbnail, ''),
    },
    mission: Array.isArray(body.mission) && body.mission.every((m) => typeof m === 'string') ? body.mission : null,
    status: 'WAITING',
    roomStatus: 'WAITING',
    total: whole(body.total, 2),
    questionId: whole(body.questionId, 1),
    gameType: text(body.gameType, 'collaboration'),
    roomNum: whole(body.roomNum, 1),
    teamName: text(body.teamName, ''),
    missionNum: whole(body.missionNum, 1),
    invited: Array.isArray(body.userIds) && body.userIds.every(Number.isInteger) ? body.userIds : null,
    members: [],
    hostId: null,
    ready: [],
    answers: {},
    paused: false,
  };
  if (body.mission === undefined) room.mission = [];
  const wrong = Object.entries({ ...room, ...room.questionDetails }).find(([key, value]) => key !== 'hostId' && value === null);
  return wrong ? { problem: `${wrong[0]} is of the wrong kind` } : { room };
}

module.exports = function register(app, context) {
  const service = () => context.rooms;
  const sessionOf = (req) => req.params.session;

  // The routes below that name a room find it first.
  const withRoom = (handler) => (req, res) => {
    const room = service().rooms(sessionOf(req))[req.params.room];
    if (!room) return refuse(res, 404, `no room ${req.params.room}`);
    return handler(req, res, room, sessionOf(req));
  };
  const member = (room, id) => room.members.find((m) => m.id === id);

  app.post('/s/:session/test/rooms/invite', (req, res) => {
    const body = req.body || {};
    if (typeof body.groupId !== 'string' || !groupPattern.test(body.groupId)) {
      return refuse(res, 400, 'groupId: letters, digits, "-" and "_"');
    }
    const { room, problem } = newRoom(body);
    if (problem) return refuse(res, 400, problem);
    service().rooms(sessionOf(req))[room.groupId] = room;
    context.state.changed();
    for (const userId of room.invited) {
      service().emitToUser(sessionOf(req), userId, 'ask_for_join_room', invitation(room));
    }
    return ok(res, room);
  });

  app.post('/s/:session/test/rooms/emit', (req, res) => {
    const { event, args = [], id } = req.body || {};
    if (typeof event !== 'string' || !Array.isArray(args)) return refuse(res, 400, 'event (text) and args (a list)');
    service().emitRaw(sessionOf(req), id, event, args);
    return ok(res, { event });
  });

  app.get('/s/:session/test/rooms/received', (req, res) => {
    const all = service().received(sessionOf(req));
    ok(res, typeof req.query.event === 'string' ? all.filter((e) => e.event === req.query.event) : all);
  });

  app.post('/s/:session/test/rooms/reset', (req, res) => {
    service().forget(sessionOf(req));
    ok(res, {});
  });

  app.get('/s/:session/test/rooms/:room', withRoom((req, res, room, name) => {
    service().refreshOnline(name, room);
    ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/players', withRoom((req, res, room, name) => {
    const players = (req.body || {}).players;
    if (!Array.isArray(players) || !players.every((p) => Number.isInteger(p.id) && typeof p.name === 'string')) {
      return refuse(res, 400, 'players: [{id, name}]');
    }
    for (const player of players) {
      const added = service().addMember(name, room, {
        id: player.id, name: player.name, zebID: player.id + 50000,
        gender: typeof player.gender === 'string' ? player.gender : 'M', online: true, scripted: true,
      });
      if (!added) return refuse(res, 409, 'the room is full');
    }
    service().syncUsers(name, room);
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/leave', withRoom((req, res, room, name) => {
    const { id } = req.body || {};
    if (!service().removeMember(name, room, id)) return refuse(res, 404, `no member ${id}`);
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/host', withRoom((req, res, room, name) => {
    const { id } = req.body || {};
    const host = member(room, id);
    if (!host) return refuse(res, 404, `no member ${id}`);
    room.hostId = id;
    context.state.changed();
    service().emitToRoom(name, room, 'update_host', { id, name: host.name, isHost: true, playerNum: host.playerNum });
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/ready', withRoom((req, res, room, name) => {
    const { ids, answers = {} } = req.body || {};
    if (!Array.isArray(ids) || !ids.every((id) => member(room, id))) return refuse(res, 400, 'ids of members');
    if (typeof answers !== 'object' || answers === null || Array.isArray(answers)
        || !Object.values(answers).every((answer) => text(answer) !== null)) {
      return refuse(res, 400, 'answers: program texts by member id');
    }
    for (const id of ids) {
      if (!room.ready.includes(id)) room.ready.push(id);
      room.answers[id] = answers[id] !== undefined ? answers[id] : room.answers[id] || '{"answer":[]}';
    }
    context.state.changed();
    service().emitToRoom(name, room, 'user_ready', service().readyList(room));
    service().checkAllReady(name, room);
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/start', withRoom((req, res, room, name) => {
    room.status = 'IN_GAME';
    room.roomStatus = 'IN_GAME';
    room.ready = [];
    context.state.changed();
    service().refreshOnline(name, room);
    service().emitToRoom(name, room, 'start_game', startGameDetails(room));
    ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/end', withRoom((req, res, room, name) => {
    room.status = 'ROUND_ENDED';
    context.state.changed();
    service().emitToRoom(name, room, 'end_game');
    ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/pause', withRoom((req, res, room, name) => {
    const { paused } = req.body || {};
    if (typeof paused !== 'boolean') return refuse(res, 400, 'paused: a boolean');
    room.paused = paused;
    context.state.changed();
    service().emitToRoom(name, room, paused ? 'pause_room' : 'unpause_room');
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/kick', withRoom((req, res, room, name) => {
    const { id } = req.body || {};
    if (!member(room, id)) return refuse(res, 404, `no member ${id}`);
    service().emitToUser(name, id, 'kick_out');
    service().removeMember(name, room, id);
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/status', withRoom((req, res, room, name) => {
    const { status, id } = req.body || {};
    const known = ['WAITING', 'WAITING_ROOM', 'IN_GAME', 'PLAYING_ANIMATION', 'ROUND_ENDED'];
    if (!known.includes(status) || !Number.isInteger(id)) return refuse(res, 400, 'status and id');
    room.status = status;
    context.state.changed();
    service().emitToUser(name, id, 'check_reconnect_status', invitation(room));
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/ranking', withRoom((req, res, room, name) => {
    const { ranking, version } = req.body || {};
    if (!Number.isInteger(ranking) || !Number.isInteger(version)) return refuse(res, 400, 'ranking and version');
    service().emitToRoom(name, room, 'ranking_changed', { ranking, version });
    return ok(res, room);
  }));

  app.post('/s/:session/test/rooms/:room/report', withRoom((req, res, room, name) => {
    const { teams } = req.body || {};
    if (!Array.isArray(teams)) return refuse(res, 400, 'teams: a list');
    service().emitToRoom(name, room, 'report_ready', { teams });
    return ok(res, room);
  }));
};
