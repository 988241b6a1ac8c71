#!/usr/bin/env bash
# The one command that shows Torvane on a fresh Debian 12 desktop: installs
# the packages, builds, starts the bundled list server torvane-listd with
# the demo data on 127.0.0.1:8642 (the host of the browser's default
# settings), and starts the browser against it with the default settings in
# a working directory of its own. Closing the browser stops the server.
#   scripts/run.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${1:-build}

bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target torvane torvane-listd -j "$(nproc)"

# The browser reads and writes Torvane.ini and Torvane.csv in its current
# directory; give it one of its own. With no Torvane.ini the defaults apply,
# and whatever the user saves there is kept for the next run.
work="$root/$build_dir/demo-run"
mkdir -p "$work"
rm -f "$work/listd.log"

server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT

"$root/$build_dir/server/torvane-listd" >"$work/listd.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do
  grep -q "listening on" "$work/listd.log" && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q "listening on" "$work/listd.log"; then
  echo "torvane-listd did not start:" >&2
  cat "$work/listd.log" >&2
  exit 1
fi
echo "torvane-listd: $(head -n 1 "$work/listd.log") (access log: $work/listd.log)"

cd "$work"
status=0
"$root/$build_dir/torvane" || status=$?
exit "$status"
