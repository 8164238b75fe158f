// Starts and stops a socketbench server in the background for the ctest fixture.
//   node launch.js start PID_FILE LOG_FILE URL_FILE SCRIPT [args...]
//   node launch.js stop PID_FILE URL_FILE
// start returns once the server has written its URL (at most 15 s); the server runs in its
// own session with no inherited output, so ctest does not wait on its pipes.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

function stop(pidFile, urlFile) {
  if (fs.existsSync(pidFile)) {
    const pid = Number(fs.readFileSync(pidFile, 'utf8'));
    if (pid > 0 && alive(pid)) {
      process.kill(pid, 'SIGTERM');
      const until = Date.now() + 5000;
      while (alive(pid) && Date.now() < until) Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 100);
      if (alive(pid)) process.kill(pid, 'SIGKILL');
    }
  }
  fs.rmSync(pidFile, { force: true });
  fs.rmSync(urlFile, { force: true });
}

function start(pidFile, logFile, urlFile, script, args) {
  stop(pidFile, urlFile);
  const log = fs.openSync(logFile, 'w');
  const child = spawn(process.execPath, [path.join(__dirname, script), '--url-file', urlFile, ...args], {
    detached: true,
    stdio: ['ignore', log, log],
  });
  fs.writeFileSync(pidFile, String(child.pid));
  let exited = false;
  child.on('exit', () => { exited = true; });
  child.unref();
  const until = Date.now() + 15000;
  const timer = setInterval(() => {
    if (fs.existsSync(urlFile)) {
      clearInterval(timer);
      console.log(`socketbench: ${script} listening on ${fs.readFileSync(urlFile, 'utf8')} (pid ${child.pid})`);
      process.exit(0);
    }
    if (exited || Date.now() > until) {
      clearInterval(timer);
      console.error(`socketbench: ${script} did not start; its log follows`);
      console.error(fs.readFileSync(logFile, 'utf8'));
      if (!exited) process.kill(child.pid, 'SIGKILL');
      process.exit(1);
    }
  }, 50);
}

const [command, ...rest] = process.argv.slice(2);
if (command === 'start' && rest.length >= 4) {
  start(rest[0], rest[1], rest[2], rest[3], rest.slice(4));
} else if (command === 'stop' && rest.length >= 2) {
  stop(rest[0], rest[1]);
} else {
  console.error('usage: launch.js start PID_FILE LOG_FILE URL_FILE SCRIPT [args...] | stop PID_FILE URL_FILE');
  process.exit(2);
}
