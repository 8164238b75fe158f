// Socket.IO echo server for the socket client's tests and benchmark.
//   node server.js [--port N] [--url-file FILE] [--ping-interval MS] [--ping-timeout MS]
//                  [--tls-cert FILE --tls-key FILE]
// Every event a client sends comes back to it under the same name with the same arguments,
// or through its acknowledgement when it asked for one. "ask_me" sends "question" with the same
// arguments and an acknowledgement whose answer comes back as "answered"; "send_away"
// disconnects the client. "send_binary" answers with an event
// carrying a binary attachment; "send_ordered" with an object whose members are not in
// alphabetical order; "send_garbage" answers with malformed Socket.IO packets and
// then an "after_garbage" event; "send_reserved" with events under the client's reserved names
// and packets the reference parser refuses, then an "after_reserved" event. Once listening, the endpoint URL ("/socket.io/" included) is
// written to FILE (atomically, through a rename) and to stdout.
'use strict';
const { option } = require('./options');
const fs = require('fs');
const http = require('http');
const https = require('https');
const { Server } = require('socket.io');

const port = Number(option('--port', '0'));
const urlFile = option('--url-file', '');
const pingInterval = Number(option('--ping-interval', '25000'));
const pingTimeout = Number(option('--ping-timeout', '20000'));
const tlsCert = option('--tls-cert', '');
const tlsKey = option('--tls-key', '');

const httpServer = tlsCert
  ? https.createServer({ cert: fs.readFileSync(tlsCert), key: fs.readFileSync(tlsKey) })
  : http.createServer();
const io = new Server(httpServer, { pingInterval, pingTimeout, cors: { origin: '*' } });

io.on('connection', (socket) => {
  socket.onAny((event, ...args) => {
    if (event === 'send_binary') {
      socket.emit('binary', Buffer.from([1, 2, 3]));
      socket.emit('after_binary', 'still here');
      return;
    }
    if (event === 'ask_me') {
      socket.emit('question', ...args, (...answer) => socket.emit('answered', ...answer));
      return;
    }
    if (event === 'send_away') {
      socket.disconnect(true);
      return;
    }
    if (event === 'send_ordered') {
      socket.emit('ordered', { z: 1, a: { y: 2, b: 3 } });
      return;
    }
    if (event === 'send_garbage') {
      // Raw Engine.IO messages whose Socket.IO content is broken in three ways.
      for (const broken of ['2["unterminated', '9what', '2{"not":"an array"}']) socket.conn.write(broken);
      socket.emit('after_garbage', 'still here');
      return;
    }
    if (event === 'send_reserved') {
      const raw = ['2["connect"]', '2["disconnect","io server disconnect"]', '2["connect_error",{"message":"x"}]',
                   '4[1]', '4', '50-["x"]', '511-["x"]'];
      // Many binary packets that each announce a million attachments.
      for (let i = 0; i < 2049; i += 1) raw.push('51048576-["b",{"_placeholder":true,"num":0}]');
      for (const packet of raw) socket.conn.write(packet);
      socket.emit('reconnect', 1);  // the server reserves fewer names than the client
      socket.emit('reconnect_attempt', 1);
      socket.emit('after_reserved', 'still here');
      return;
    }
    const last = args.length > 0 ? args[args.length - 1] : undefined;
    if (typeof last === 'function') {
      args.pop();
      last(...args);
    } else {
      socket.emit(event, ...args);
    }
  });
});

httpServer.listen(port, '127.0.0.1', () => {
  const scheme = tlsCert ? 'https' : 'http';
  const url = `${scheme}://127.0.0.1:${httpServer.address().port}/socket.io/`;
  if (urlFile) {
    fs.writeFileSync(urlFile + '.tmp', url);
    fs.renameSync(urlFile + '.tmp', urlFile);
  }
  console.log(url);
});

for (const signal of ['SIGTERM', 'SIGINT']) {
  process.on(signal, () => process.exit(0));
}
