'use strict';
// The teacher's classroom application on the local network, as far as the device hears it:
//   POST /s/<session>/test/intranet/announce  JSON {udpPort, teacher, course, noOfPlayers, ip, port}
//        sends one announcement datagram to 127.0.0.1:udpPort, from 127.0.0.1. The classroom it names
//        is this server (ip "127.0.0.1", port the one this request came in on) unless ip or port say
//        otherwise, for announcements the device must refuse. Never sends anywhere but loopback.
// The classroom's API is this server's own, under the server root (/api/...), its student list
// "getStudentList" (routes/classroom.js) and its socket endpoint /socket.io/.

const dgram = require('dgram');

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

module.exports = function register(app) {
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
