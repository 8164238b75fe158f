#!/usr/bin/env bash
# Stops the server that start.sh started.   stop.sh URL_FILE PID_FILE
set -uo pipefail
url_file="$1"
pid_file="$2"

# Running and not a zombie: the server is started detached, so whoever reaps it may be slow.
alive() {
  local state
  state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 1
  [[ "$state" != Z* ]]
}

if [ -f "$pid_file" ]; then
  pid="$(cat "$pid_file")"
  if kill "$pid" 2>/dev/null; then
    for _ in $(seq 1 50); do
      alive "$pid" || break
      sleep 0.1
    done
    if alive "$pid"; then
      kill -9 "$pid" 2>/dev/null || true
    fi
  fi
fi
rm -f "$url_file" "$pid_file"
exit 0
