#!/usr/bin/env bash
# Starts the local game server in the background for a test run and waits until it listens.
#   start.sh URL_FILE PID_FILE LOG_FILE [extra server options...]
# The server writes its address to URL_FILE; its process id goes to PID_FILE.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
url_file="$1"
pid_file="$2"
log_file="$3"
shift 3

# Running and not a zombie (a server that died at once stays a zombie of this script).
alive() {
  local state
  state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 1
  [[ "$state" != Z* ]]
}

if [ ! -d "$here/node_modules" ]; then
  echo "devserver: $here/node_modules is missing; run scripts/install-deps" >&2
  exit 1
fi
if [ -f "$pid_file" ] && alive "$(cat "$pid_file")" && ps -o cmd= -p "$(cat "$pid_file")" | grep -q server.js; then
  echo "devserver: stopping the server left from an earlier run (pid $(cat "$pid_file"))"
  kill "$(cat "$pid_file")" 2>/dev/null || true
fi
rm -f "$url_file" "$pid_file"

# Its own session and no inherited output, so ctest does not wait on the server's pipes.
setsid node "$here/server.js" --port 0 --port-file "$url_file" "$@" >"$log_file" 2>&1 </dev/null &
echo $! >"$pid_file"

for _ in $(seq 1 150); do
  if [ -s "$url_file" ]; then
    echo "devserver: listening on $(cat "$url_file") (pid $(cat "$pid_file"))"
    exit 0
  fi
  if ! alive "$(cat "$pid_file")"; then
    echo "devserver: the server exited; its log follows" >&2
    cat "$log_file" >&2
    exit 1
  fi
  sleep 0.1
done
echo "devserver: no address after 15 s; its log follows" >&2
cat "$log_file" >&2
kill "$(cat "$pid_file")" 2>/dev/null || true
exit 1
