#!/usr/bin/env bash
# Takes the README's picture of the running browser: torvane under Xvfb on
# the demo start page served by torvane-listd, written to docs/browser.png.
#   scripts/screenshot.sh [build-dir]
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

# The demo list names 127.0.0.1:8642, so the server takes that port when it
# is free, and any free port otherwise (the picture is the same).
listen=127.0.0.1:8642
(exec 3<>/dev/tcp/127.0.0.1/8642) 2>/dev/null && listen=127.0.0.1:0
"$build_dir/server/torvane-listd" --listen "$listen" >"$work/listd.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/listd.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "torvane-listd did not start" >&2; cat "$work/listd.log" >&2; exit 1; }
printf '[server]\nurl=http://127.0.0.1:%s/tq/file/\n[client]\nstartpage=http://127.0.0.1:%s/tq/startpage/\n' \
  "$port" "$port" >"$work/Torvane.ini"

mkdir -p docs
export GTK_A11Y=none NO_AT_BRIDGE=1
(
  cd "$work"
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c '"$1" & app=$!
             # The start page has been fetched once the server logs it; give
             # the engine a moment to paint it, then take the screen.
             for _ in $(seq 120); do
               grep -q "GET /tq/startpage/" "$2" && break
               sleep 0.25
             done
             sleep 3
             import -window root "$3"
             kill "$app"; wait "$app" 2>/dev/null || true' _ "$root/$build_dir/torvane" "$work/listd.log" \
    "$root/docs/browser.png"
)
echo "docs/browser.png"
