// Reference loop for the round-trip benchmark: the npm socket.io-client sends a small event to
// the echo server and waits for it to come back, over and over, for a fixed time.
//   node client.js --url URL --transport websocket|polling [--duration-ms N]
// Prints {"roundTrips": N, "seconds": S, "rate": N/S} on one line.
'use strict';
const { option } = require('./options');
const { io } = require('socket.io-client');

const endpoint = new URL(option('--url', ''));
const transport = option('--transport', 'websocket');
const durationMs = Number(option('--duration-ms', '1000'));
const warmUp = 50;

const socket = io(endpoint.origin, {
  path: endpoint.pathname,
  transports: [transport],
  upgrade: false,
  reconnection: false,
});

let count = 0;
let started = 0n;
socket.on('echo', () => {
  count += 1;
  if (count === warmUp) started = process.hrtime.bigint();
  if (count > warmUp && process.hrtime.bigint() - started >= BigInt(durationMs) * 1000000n) {
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    const roundTrips = count - warmUp;
    console.log(JSON.stringify({ roundTrips, seconds, rate: roundTrips / seconds }));
    socket.close();
    return;
  }
  socket.emit('echo', count, 'small');
});
socket.on('connect', () => socket.emit('echo', 0, 'small'));
socket.on('connect_error', (error) => {
  console.error(`client.js: ${error.message}`);
  process.exit(1);
});
setTimeout(() => {
  console.error('client.js: no result in time');
  process.exit(1);
}, durationMs + 15000).unref();
