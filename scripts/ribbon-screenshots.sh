#!/usr/bin/env bash
# Takes the README's pictures of the ribbon: the browser started under Xvfb
# against the bundled list server with the demo data, once in each of two
# looks (the blue of a first run and the classic grey), written to docs/.
#   scripts/ribbon-screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${1:-build}

if [ ! -x "$build_dir/torvane" ] || [ ! -x "$build_dir/server/torvane-listd" ]; then
  cmake -S . -B "$build_dir" -G Ninja >/dev/null
  cmake --build "$build_dir" --target torvane torvane-listd
fi

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The list server on a port the system picks; its first line names it.
"$build_dir/server/torvane-listd" --listen 127.0.0.1:0 >"$work/listd.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/listd.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "torvane-listd did not start" >&2; cat "$work/listd.log" >&2; exit 1; }

mkdir -p docs
export GTK_A11Y=none NO_AT_BRIDGE=1
shoot() {
  local look=$1 picture=$2
  local run="$work/run-$look"
  local state="$run/config/アプリケーション ウィザードで生成されたローカル アプリケーション/Brenmoor"
  mkdir -p "$state"
  printf '[Workspace]\nApplicationLook=%s\n' "$look" >"$state/Workspace.ini"
  printf '[server]\nurl=http://127.0.0.1:%s/tq/file/\n[client]\nstartpage=http://127.0.0.1:%s/tq/startpage/\n' \
    "$port" "$port" >"$run/Torvane.ini"
  (
    cd "$run"
    XDG_CONFIG_HOME="$run/config" dbus-run-session -- xvfb-run -a -s "-screen 0 1024x720x24" \
      bash -c '"$1" & app=$!
               # Let the window and its start page come up, then take the screen.
               for _ in $(seq 60); do
                 sleep 0.5
                 xwininfo -root -tree 2>/dev/null | grep -q "\"Brenmoor\"" && break
               done
               sleep 4
               import -window root "$2"
               kill "$app"; wait "$app" 2>/dev/null || true' _ "$root/$build_dir/torvane" "$root/docs/$picture"
  )
  echo "docs/$picture"
}
shoot 215 ribbon-blue.png
shoot 210 ribbon-classic.png
