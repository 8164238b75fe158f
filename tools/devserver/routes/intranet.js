'use strict';
// The teacher's classroom application on the local network, as far as the device hears it:
//   POST /s/<session>/test/intranet/announce  JSON {udpPort, teacher, course, noOfPlayers, ip, port}
//        sends one announcement datagram to 127.0.0.1:udpPort, from 127.0.0.1. The classroom it names
//        is this server (ip "127.0.0.1", port the one this request came in on) unless ip or port say
//        otherwise, for announcements the device must refuse. Never sends anywhere but loopback.
//   POST /s/<session>/test/intranet/open  opens the classroom in that session: every student of
//        "getStudentList" gets an account there, user name its uuid and password studentPassword,
//        the one the development settings hold
//   POST /s/<session>/test/intranet/broadcast  JSON {event, args}: the teacher's event
//        "list_selected_students" (args [[students]]) or "classroom_stopped" (args []) to every
//        device connected to the session's socket, signed in or not
// The classroom's API is this server's own, under the server root (/api/... is the session
// "default"): the student list "getStudentList" (routes/classroom.js), the logins and results of
// the game API, and its socket endpoint /socket.io/. The room events the teacher sends
// ("list_selected_students", "classroom_stopped") go through /s/<session>/test/rooms/emit.

const dgram = require('dgram');
const { session } = require('./api/session');
const { createUser } = require('./api/users');
const { students } = require('./classroom');

const studentPassword = 'plumtree';

const maxText = 200;

function refuse(res, status, message) {
  res.status(status).json({ success: false, errors: { code: status, message } });
}

function text(value, fallback) {
  if (value === undefined) return fallback;
  return typeof value === 'string' && value.length <= maxText ? value : null;
}

function port(value, fallback) {
  if (value === undefined) return fallback;
  return Number.isInteger(value) && value >= 0 && value <= 70000 ? value : null;
}

module.exports = function register(app, context) {
  app.post('/s/:session/test/intranet/open', (req, res) => {
    const state = session(context, req.params.session);
    for (const student of students) {
      if (state.usernames[student.uuid] === undefined) {
        createUser(state, { username: student.uuid, password: studentPassword, displayName: student.name });
      }
    }
    context.state.changed();
    res.json({ success: true, result: { students: students.map((student) => student.uuid) } });
  });

  app.post('/s/:session/test/intranet/broadcast', (req, res) => {
    const { event, args } = req.body || {};
    if (!['list_selected_students', 'classroom_stopped'].includes(event) || !Array.isArray(args)) {
      return refuse(res, 422, 'expected {event: "list_selected_students" or "classroom_stopped", args: [...]}');
    }
    let devices = 0;
    for (const socket of context.io.of('/').sockets.values()) {
      if (socket.data.session !== req.params.session) continue;
      socket.emit(event, ...args);
      devices += 1;
    }
    return res.json({ success: true, result: { devices } });
  });

  app.post('/s/:session/test/intranet/announce', (req, res) => {
    const body = req.body && typeof req.body === 'object' ? req.body : {};
    const udpPort = body.udpPort;
    if (!Number.isInteger(udpPort) || udpPort < 1 || udpPort > 65535) {
      return refuse(res, 422, 'udpPort must be a whole number in 1-65535');
    }
    const announcement = {
      ip: text(body.ip, '127.0.0.1'),
      port: port(body.port, req.socket.localPort),
      teacher: text(body.teacher, 'Ms Vale'),
      course: text(body.course, 'Class 3B'),
      noOfPlayers: Number.isInteger(body.noOfPlayers) ? body.noOfPlayers : 24,
    };
    if (Object.values(announcement).some((value) => value === null)) {
      return refuse(res, 422, `texts of at most ${maxText} characters, ports as whole numbers`);
    }
    const socket = dgram.createSocket('udp4');
    socket.bind(0, '127.0.0.1', () => {
      socket.send(JSON.stringify(announcement), udpPort, '127.0.0.1', (error) => {
        socket.close();
        if (error) return refuse(res, 500, `send failed: ${error.message}`);
        return res.json({ success: true, result: announcement });
      });
    });
    return undefined;
  });
};
