#!/usr/bin/env bash
# The development game server (tools/devserver) for the level editor and the
# game, on 127.0.0.1 at the port of the settings' GameServerURL:
#   scripts/devserver.sh start [--port N] [--data DIR]   build if needed, serve in the background
#   scripts/devserver.sh stop [--data DIR]
#   scripts/devserver.sh status [--data DIR]              exit status 0 when it runs
#   scripts/devserver.sh export [--data DIR] [--out DIR]  the rows as readable tables
#                                                         (default: assets/TableSource)
# DIR defaults to "devserver" in the game's data folder; the server keeps its
# database, editor key, log and process id there.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
bin=$build/tools/devserver/devserver

command=${1:-}
[ $# -gt 0 ] && shift
port=()
data=""
out="$root/assets/TableSource"
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=(--port "$2"); shift 2 ;;
    --data) data=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
if [ -z "$data" ]; then
  # The game's data folder, found as the game finds it.
  if [ -n "${GAME_DATA_DIR:-}" ]; then
    data=$GAME_DATA_DIR/devserver
  else
    data=${XDG_DATA_HOME:-$HOME/.local/share}/sugarfall/devserver
  fi
fi
pidfile=$data/devserver.pid
logfile=$data/devserver.log

build_if_needed() {
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target devserver -j 4 >/dev/null
}

running_pid() {
  [ -f "$pidfile" ] || return 1
  local pid
  pid=$(cat "$pidfile")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
  # Only our server: a process id the system gave to another program since
  # does not count.
  local exe
  exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || return 1
  [ "${exe% (deleted)}" = "$(readlink -f "$bin")" ] || return 1
  echo "$pid"
}

case "$command" in
  start)
    if pid=$(running_pid); then
      echo "devserver: already running (process $pid)"
      exit 0
    fi
    build_if_needed
    mkdir -p "$data"
    offset=$(stat -c %s "$logfile" 2>/dev/null || echo 0)
    nohup "$bin" "${port[@]}" --data "$data" >>"$logfile" 2>&1 &
    echo $! >"$pidfile"
    # Up to five seconds for this start's "serving" line.
    for _ in $(seq 50); do
      if tail -c +$((offset + 1)) "$logfile" | grep -q "devserver: serving"; then
        tail -c +$((offset + 1)) "$logfile" | grep "devserver: serving"
        exit 0
      fi
      if ! running_pid >/dev/null; then break; fi
      sleep 0.1
    done
    echo "devserver: did not start; see $logfile" >&2
    tail -c +$((offset + 1)) "$logfile" | tail -n 3 >&2 || true
    if pid=$(running_pid); then kill -TERM "$pid"; fi
    rm -f "$pidfile"
    exit 1
    ;;
  stop)
    if ! pid=$(running_pid); then
      echo "devserver: not running"
      rm -f "$pidfile"
      exit 0
    fi
    kill -TERM "$pid"
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    rm -f "$pidfile"
    echo "devserver: stopped"
    ;;
  status)
    if pid=$(running_pid); then
      echo "devserver: running (process $pid), data in $data"
      exit 0
    fi
    echo "devserver: not running"
    exit 3
    ;;
  export)
    build_if_needed
    "$bin" export --data "$data" --out "$out"
    ;;
  *)
    sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
