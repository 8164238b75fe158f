'use strict';
// The classroom's QR-code pairing on the room server. A device of the classroom edition that logs
// in without a token ("login" with an empty token) opens a pairing session: the server sends it
// "qrcode" with a PNG picture (a data address) of the session's code. When the teacher scans the
// code (the test route of routes/pairing.js plays the teacher), the server makes a student
// account, issues it a token in the API session and sends the device "loginSuccess" with the JSON
// text {userToken, userDisplayName}. A pairing lives as long as its socket; codes are random and
// never logged.

const crypto = require('crypto');
const QRCode = require('qrcode');
const { session: apiSession } = require('../routes/api/session');
const { createUser, issueToken } = require('../routes/api/users');

const maxPairings = 64; // per session, the oldest dropped first

class PairingService {
  constructor(context) {
    this.context = context;
    this.pairings = new Map(); // session -> Map<code, {socket, createdAt}>
  }

  of(sessionName) {
    if (!this.pairings.has(sessionName)) this.pairings.set(sessionName, new Map());
    return this.pairings.get(sessionName);
  }

  // A new code for the socket, drawn into a picture and sent to it.
  async begin(sessionName, socket) {
    const pending = this.of(sessionName);
    for (const [code, pairing] of pending) {
      if (pairing.socket === socket) pending.delete(code);
    }
    while (pending.size >= maxPairings) pending.delete(pending.keys().next().value);
    const code = `TWPAIR-${crypto.randomBytes(9).toString('hex')}`;
    pending.set(code, { socket, createdAt: Date.now() });
    socket.once('disconnect', () => pending.delete(code));
    try {
      const picture = await QRCode.toDataURL(code, { errorCorrectionLevel: 'M', margin: 2, scale: 8 });
      if (socket.connected) socket.emit('qrcode', picture);
    } catch (error) {
      this.context.log(`pairing ${sessionName}: no code picture: ${error.message}`);
    }
  }

  // The codes waiting for a scan, oldest first.
  waiting(sessionName) {
    return [...this.of(sessionName).entries()].map(([code, pairing]) => ({ code, createdAt: pairing.createdAt }));
  }

  // The teacher scanned the code: the device is signed in as a new student named displayName.
  scan(sessionName, code, displayName) {
    const pending = this.of(sessionName);
    const pairing = pending.get(code);
    if (!pairing) return null;
    pending.delete(code);
    const api = apiSession(this.context, sessionName);
    const user = createUser(api, { username: `pair${api.nextUserId}`, displayName, via: 'qrcode' });
    const token = issueToken(api, user);
    this.context.state.changed();
    pairing.socket.emit('loginSuccess', JSON.stringify({ userToken: token, userDisplayName: user.displayName }));
    return { userId: user.userId, displayName: user.displayName };
  }
}

function register(io, context) {
  context.pairing = new PairingService(context);
}

module.exports = { register, PairingService };
