'use strict';
// The room server on the game server's socket.io: it plays the teacher's side of the classroom
// rooms. A device connects to "/socket.io/?session=<name>" (the session of routes/api/session.js,
// "default" without one), logs in with its session token and joins the rooms it is invited to; the
// test routes of routes/rooms.js script the teacher and the other players. Every event a device
// sends is checked (names, argument kinds and order) and recorded; a refused one is logged and
// recorded as refused, and changes nothing.
//
// Events the devices send, [arguments]:
//   connection []                        once, when the first socket opens
//   login [token, deviceModel, osVersion] -> login_callback [userId]; an empty token -> qrcode
//                                        [picture] (sockets/pairing.js)
//   logout [token]
//   join_room [roomId]                   an invited user or a member; -> new_user_arrived {user} to the
//                                        others, users_in_room {total, question_id, userList} to all,
//                                        or room_full [roomId] when every place is taken
//   leave_room [roomId]                  -> user_left_room {id, name}, then update_host {id, ...} when the
//                                        host left and someone stays
//   user_reconnect_to_game [roomId]      -> user_reconnect_to_game [name] to the others, list_online_players
//   submit_cmd [questionId, timeSpent, answerJson] -> user_ready {playerList}; simulation_start
//                                        {playerCommands: [{zebID, answers}]} once every player is ready,
//                                        answers the top-level blocks of each answerJson {"answer": [..]}
//   cancel_cmd [questionId]              -> user_ready {playerList}
//   mission_complete [], mission_fail [], get_group_status [] (-> check_reconnect_status with the room),
//   init_webgl [questionId, answerJson], start_game [levelKey], user_reconnect_to_socket [token, roomId],
//   web_portal_update_question [token, groupUniqueId]: recorded

const { session: apiSession } = require('../routes/api/session');

const sessionPattern = /^[A-Za-z0-9_-]{1,120}$/;
const maxText = 64 * 1024;
const maxReceived = 2000;

// Per session, in memory: the sockets of each logged-in user and the events received.
const live = new Map(); // session -> { sockets: Map<userId, Set<socket>>, received: [] }

function liveSession(name) {
  if (!live.has(name)) live.set(name, { sockets: new Map(), received: [] });
  return live.get(name);
}

// The rooms of a session, in the state (so a restarted server with a state file keeps them).
function roomsOf(context, name) {
  const all = context.state.section('rooms');
  if (!Object.prototype.hasOwnProperty.call(all, name)) all[name] = {};
  return all[name];
}

function channel(sessionName, groupId) {
  return `room ${sessionName} ${groupId}`;
}

function isText(value) {
  return typeof value === 'string' && value.length <= maxText;
}

function isWhole(value) {
  return Number.isInteger(value);
}

// What each event must carry, argument by argument.
const layouts = {
  connection: [],
  login: [isText, isText, isText],
  logout: [isText],
  join_room: [isText],
  leave_room: [isText],
  user_reconnect_to_game: [isText],
  submit_cmd: [isWhole, (v) => typeof v === 'number' && Number.isFinite(v), isText],
  cancel_cmd: [isWhole],
  mission_complete: [],
  mission_fail: [],
  get_group_status: [],
  init_webgl: [isWhole, isText],
  start_game: [isWhole],
  user_reconnect_to_socket: [isText, isText],
  web_portal_update_question: [isText, isText],
};

function layoutProblem(event, args) {
  const layout = layouts[event];
  if (!layout) return `unknown event "${event}"`;
  if (args.length !== layout.length) return `"${event}" takes ${layout.length} arguments, got ${args.length}`;
  for (let i = 0; i < layout.length; i += 1) {
    if (!layout[i](args[i])) return `"${event}" argument ${i + 1} is of the wrong kind`;
  }
  return null;
}

function userList(room) {
  return room.members.map((member) => ({
    id: member.id, name: member.name, isHost: member.id === room.hostId, playerNum: member.playerNum,
  }));
}

function usersInRoom(room) {
  return { total: room.total, question_id: room.questionId, userList: userList(room) };
}

function invitation(room) {
  return {
    groupId: room.groupId,
    teacherDisplayName: room.teacherDisplayName,
    questionDetails: room.questionDetails,
    mission: room.mission,
    status: room.status,
  };
}

function startGameDetails(room) {
  return {
    roomNum: room.roomNum,
    teamName: room.teamName,
    gameType: room.gameType,
    roomID: room.groupId,
    roomInfo: { map: room.questionDetails.mapName, level: room.questionDetails.levelName },
    roomStatus: room.roomStatus,
    playerList: room.members.map((member) => ({
      zebID: member.zebID, name: member.name, gender: member.gender, online: String(member.online), role: 'player',
    })),
    questionID: room.questionId,
    missionNum: room.missionNum,
  };
}

class RoomService {
  constructor(context) {
    this.context = context;
  }

  get io() {
    return this.context.io;
  }

  rooms(sessionName) {
    return roomsOf(this.context, sessionName);
  }

  changed() {
    this.context.state.changed();
  }

  // Every socket of the user in the session.
  socketsOf(sessionName, userId) {
    return [...(liveSession(sessionName).sockets.get(userId) || [])];
  }

  emitToUser(sessionName, userId, event, ...args) {
    for (const socket of this.socketsOf(sessionName, userId)) socket.emit(event, ...args);
  }

  emitToRoom(sessionName, room, event, ...args) {
    this.io.to(channel(sessionName, room.groupId)).emit(event, ...args);
  }

  // Raw arguments to one user's sockets, or to every socket of the session.
  emitRaw(sessionName, userId, event, args) {
    if (userId === undefined || userId === null) {
      for (const sockets of liveSession(sessionName).sockets.values()) {
        for (const socket of sockets) socket.emit(event, ...args);
      }
      return;
    }
    this.emitToUser(sessionName, userId, event, ...args);
  }

  received(sessionName) {
    return liveSession(sessionName).received;
  }

  record(sessionName, entry) {
    const { received } = liveSession(sessionName);
    received.push(entry);
    if (received.length > maxReceived) received.shift();
  }

  forget(sessionName) {
    delete this.context.state.section('rooms')[sessionName];
    live.delete(sessionName);
    this.changed();
  }

  memberOnline(sessionName, member) {
    return !member.scripted && this.socketsOf(sessionName, member.id).length > 0;
  }

  refreshOnline(sessionName, room) {
    for (const member of room.members) {
      if (!member.scripted) member.online = this.memberOnline(sessionName, member);
    }
  }

  onlineList(sessionName, room) {
    this.refreshOnline(sessionName, room);
    return { playerList: room.members.filter((member) => member.online).map((member) => member.zebID) };
  }

  // Adds the user to the room (once) and tells everyone; false when the room is full.
  addMember(sessionName, room, member) {
    const existing = room.members.find((m) => m.id === member.id);
    if (!existing) {
      if (room.members.length >= room.total) return false;
      const playerNum = room.members.reduce((high, m) => Math.max(high, m.playerNum), 0) + 1;
      room.members.push({ ...member, playerNum });
      if (room.hostId === null) room.hostId = member.id;
      if (room.status === 'WAITING') room.status = 'WAITING_ROOM';
      this.changed();
      const added = userList(room).find((user) => user.id === member.id);
      this.io.to(channel(sessionName, room.groupId)).except(this.socketRooms(sessionName, member.id))
        .emit('new_user_arrived', added);
    }
    return true;
  }

  // The private channel of each of the user's sockets, so a broadcast can leave them out.
  socketRooms(sessionName, userId) {
    return this.socketsOf(sessionName, userId).map((socket) => socket.id);
  }

  removeMember(sessionName, room, userId) {
    const index = room.members.findIndex((m) => m.id === userId);
    if (index < 0) return false;
    const [gone] = room.members.splice(index, 1);
    for (const socket of this.socketsOf(sessionName, userId)) socket.leave(channel(sessionName, room.groupId));
    this.emitToRoom(sessionName, room, 'user_left_room', { id: gone.id, name: gone.name });
    if (room.hostId === userId) {
      room.hostId = room.members.length > 0 ? room.members[0].id : null;
      if (room.hostId !== null) {
        this.emitToRoom(sessionName, room, 'update_host', userList(room).find((user) => user.id === room.hostId));
      }
    }
    this.changed();
    return true;
  }

  syncUsers(sessionName, room) {
    this.emitToRoom(sessionName, room, 'users_in_room', usersInRoom(room));
  }

  readyList(room) {
    return { playerList: room.members.filter((m) => room.ready.includes(m.id)).map((m) => m.zebID) };
  }

  // Once every member has a program, the room runs them together.
  checkAllReady(sessionName, room) {
    if (room.members.length === 0 || !room.members.every((m) => room.ready.includes(m.id))) return;
    room.roomStatus = 'IN_GAME_RUNNING';
    room.status = 'PLAYING_ANIMATION';
    const playerCommands = room.members.map((m) => ({ zebID: m.zebID, answers: topLevelBlocks(room.answers[m.id]) }));
    this.changed();
    this.emitToRoom(sessionName, room, 'simulation_start', { playerCommands });
  }
}

// The blocks of a submitted program {"answer": [..]}; a text that is no program gives none.
function topLevelBlocks(answerJson) {
  try {
    const program = JSON.parse(answerJson || '');
    return program && Array.isArray(program.answer) ? program.answer.filter((block) => block && typeof block === 'object') : [];
  } catch (error) {
    return [];
  }
}

function attach(io, service) {
  io.on('connection', (socket) => {
    const requested = socket.handshake.query.session;
    const sessionName = typeof requested === 'string' && sessionPattern.test(requested) ? requested : 'default';
    socket.data.session = sessionName;
    const log = (message) => service.context.log(`rooms ${sessionName}: ${message}`);

    const userOf = () => socket.data.userId;
    const user = () => apiSession(service.context, sessionName).users[userOf()];
    const findRoom = (roomId) => service.rooms(sessionName)[roomId];

    const handlers = {
      connection() {},
      login(token) {
        // A device without a token asks to be paired by its teacher (sockets/pairing.js).
        if (token === '' && service.context.pairing) {
          service.context.pairing.begin(sessionName, socket);
          return null;
        }
        const api = apiSession(service.context, sessionName);
        const userId = api.tokens[token];
        if (userId === undefined) return 'token unknown';
        socket.data.userId = userId;
        const sockets = liveSession(sessionName).sockets;
        if (!sockets.has(userId)) sockets.set(userId, new Set());
        sockets.get(userId).add(socket);
        socket.emit('login_callback', userId);
        return null;
      },
      logout(token) {
        const api = apiSession(service.context, sessionName);
        if (api.tokens[token] !== userOf()) return 'not the logged-in user';
        liveSession(sessionName).sockets.get(userOf())?.delete(socket);
        socket.data.userId = undefined;
        return null;
      },
      join_room(roomId) {
        const room = findRoom(roomId);
        if (userOf() === undefined) return 'not logged in';
        if (!room) return 'no such room';
        const isMember = room.members.some((m) => m.id === userOf());
        if (!isMember && !room.invited.includes(userOf())) return 'not invited';
        const account = user();
        const added = service.addMember(sessionName, room, {
          id: userOf(), name: account.displayName, zebID: account.zeb_user_id,
          gender: account.gender === 'female' ? 'F' : 'M', online: true, scripted: false,
        });
        if (!added) {
          socket.emit('room_full', roomId);
          return null;
        }
        socket.join(channel(sessionName, roomId));
        service.syncUsers(sessionName, room);
        return null;
      },
      leave_room(roomId) {
        const room = findRoom(roomId);
        if (!room) return 'no such room';
        if (!service.removeMember(sessionName, room, userOf())) return 'not in the room';
        return null;
      },
      user_reconnect_to_game(roomId) {
        const room = findRoom(roomId);
        if (!room || !room.members.some((m) => m.id === userOf())) return 'not in the room';
        socket.join(channel(sessionName, roomId));
        socket.to(channel(sessionName, roomId)).emit('user_reconnect_to_game', user().displayName);
        service.emitToRoom(sessionName, room, 'list_online_players', service.onlineList(sessionName, room));
        return null;
      },
      submit_cmd(questionId, timeSpent, answer) {
        const room = Object.values(service.rooms(sessionName)).find((r) => r.members.some((m) => m.id === userOf()));
        if (!room) return 'not in a room';
        if (questionId !== room.questionId) return 'another question';
        if (!room.ready.includes(userOf())) room.ready.push(userOf());
        room.answers[userOf()] = answer;
        service.changed();
        service.emitToRoom(sessionName, room, 'user_ready', service.readyList(room));
        service.checkAllReady(sessionName, room);
        return null;
      },
      cancel_cmd(questionId) {
        const room = Object.values(service.rooms(sessionName)).find((r) => r.members.some((m) => m.id === userOf()));
        if (!room) return 'not in a room';
        if (questionId !== room.questionId) return 'another question';
        room.ready = room.ready.filter((id) => id !== userOf());
        service.changed();
        service.emitToRoom(sessionName, room, 'user_ready', service.readyList(room));
        return null;
      },
      get_group_status() {
        const room = Object.values(service.rooms(sessionName)).find((r) => r.members.some((m) => m.id === userOf()));
        if (!room) return 'not in a room';
        socket.emit('check_reconnect_status', invitation(room));
        return null;
      },
    };

    socket.onAny((event, ...args) => {
      const problem = layoutProblem(event, args);
      const shownArgs = event === 'login' || event === 'logout' || event === 'user_reconnect_to_socket'
        || event === 'web_portal_update_question'
        ? args.slice(1) : args; // tokens stay out of the record
      const entry = { event, args: shownArgs, userId: userOf() ?? null, at: Date.now() };
      if (event === 'login' && !problem) {
        entry.tokenKnown = apiSession(service.context, sessionName).tokens[args[0]] !== undefined;
      }
      const handler = handlers[event];
      const refusal = problem || (handler ? handler(...args) : null);
      if (refusal) {
        entry.refused = refusal;
        log(`refused ${event}: ${refusal}`);
      }
      service.record(sessionName, entry);
    });

    socket.on('disconnect', () => {
      const userId = userOf();
      if (userId === undefined) return;
      liveSession(sessionName).sockets.get(userId)?.delete(socket);
    });
  });
}

// The room service joins the server: its state on the context for the test routes, its events on io.
function register(io, context) {
  context.rooms = new RoomService(context);
  attach(io, context.rooms);
}

module.exports = {
  register, RoomService, invitation, startGameDetails, usersInRoom, userList, channel, maxText,
};
