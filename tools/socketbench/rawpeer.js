// A raw TCP peer that spoils the first connections and then passes everything through to a
// real Socket.IO server, to show that a client reports a malformed peer and recovers.
//   node rawpeer.js --target URL [--mode ws-bad-frame|polling-bad-handshake] [--spoil N]
//                   [--port N] [--url-file FILE]
// ws-bad-frame answers a WebSocket upgrade properly and then sends a frame with reserved bits
// set; polling-bad-handshake answers the polling handshake with a body that is no packet.
// Requests that do not match the mode, and all after the first N spoiled ones, are proxied.
'use strict';
const { option } = require('./options');
const crypto = require('crypto');
const fs = require('fs');
const net = require('net');

const target = new URL(option('--target', ''));
const mode = option('--mode', 'ws-bad-frame');
let spoilLeft = Number(option('--spoil', '1'));
const urlFile = option('--url-file', '');

function spoilWebSocket(socket, head) {
  const key = /sec-websocket-key:\s*(\S+)/i.exec(head)[1];
  const accept = crypto.createHash('sha1').update(key + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
  socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
               `Sec-WebSocket-Accept: ${accept}\r\n\r\n`);
  // FIN, all three reserved bits and the text opcode: no extension was agreed, so it is invalid.
  socket.write(Buffer.from([0xf1, 0x02, 0x34, 0x30]));
}

function spoilPolling(socket) {
  const body = 'this is not an engine packet';
  socket.end(`HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: ${body.length}\r\n` +
             `Connection: close\r\n\r\n${body}`);
}

function shouldSpoil(head) {
  if (spoilLeft <= 0) return false;
  const firstLine = head.split('\r\n', 1)[0];
  if (mode === 'ws-bad-frame') return /upgrade:\s*websocket/i.test(head);
  if (mode === 'polling-bad-handshake') return /transport=polling/.test(firstLine) && !/sid=/.test(firstLine);
  return false;
}

const server = net.createServer((socket) => {
  let buffered = Buffer.alloc(0);
  const onData = (chunk) => {
    buffered = Buffer.concat([buffered, chunk]);
    const head = buffered.toString('latin1');
    if (!head.includes('\r\n\r\n')) return;
    socket.off('data', onData);
    if (shouldSpoil(head)) {
      spoilLeft -= 1;
      if (mode === 'ws-bad-frame') spoilWebSocket(socket, head); else spoilPolling(socket);
      return;
    }
    const upstream = net.connect(Number(target.port), target.hostname, () => {
      upstream.write(buffered);
      socket.pipe(upstream);
      upstream.pipe(socket);
    });
    upstream.on('error', () => socket.destroy());
    socket.on('error', () => upstream.destroy());
    socket.on('close', () => upstream.destroy());
    upstream.on('close', () => socket.destroy());
  };
  socket.on('data', onData);
  socket.on('error', () => {});
});

server.listen(Number(option('--port', '0')), '127.0.0.1', () => {
  const url = `http://127.0.0.1:${server.address().port}/socket.io/`;
  if (urlFile) {
    fs.writeFileSync(urlFile + '.tmp', url);
    fs.renameSync(urlFile + '.tmp', urlFile);
  }
  console.log(url);
});
