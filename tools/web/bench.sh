#!/usr/bin/env bash
# The browser build's figures (docs/performance.md), native beside it in the
# same run: sizes gzipped, page load to first frame, the heaviest level's
# frame, the bot under node and native. Needs ./scripts/web built and
# puppeteer-core (tests/web/run.sh build); builds native Release into
# build-release/.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/web/env.sh
cache=${TINTRAIL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tintrail-web}
port=${TINTRAIL_WEB_PORT:-8618}
heaviest=44  # the first level with the most balls (7), as bench/level_bench.cpp picks it

echo "== sizes (gzip -9)"
total=0
for f in tintrail.html tintrail.js tintrail.wasm tintrail.data; do
  raw=$(stat -c %s "build-web/$f")
  gz=$(gzip -9c "build-web/$f" | wc -c)
  total=$((total + gz))
  printf '%-14s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz"
done
echo "total gzipped: $total bytes"

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTRAIL_TESTS=OFF >/dev/null
cmake --build build-release --target tintrail >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${server:-}" ] && kill "$server"' EXIT

echo "== the bot, levels 1-49 from a fresh save"
./build-release/tintrail --headless --autoplay --data-dir "$work/native" | grep "real time"
node --no-experimental-fetch build-web/tintrail-node.js --headless --autoplay --content content \
  --data-dir "$work/node" | grep "real time"

echo "== level $heaviest: the game's step per frame, headless (no drawing)"
./build-release/tintrail --headless --autoplay --levels 1-$((heaviest - 1)) --data-dir "$work/save" >/dev/null
# Wall time of 660 frames less that of 60: start-up and the scene load drop out.
run_frames() {  # native|node frames -> nanoseconds
  rm -rf "$work/run" && cp -r "$work/save" "$work/run"
  local start end
  start=$(date +%s%N)
  if [ "$1" = native ]; then
    ./build-release/tintrail --headless --scene LEVEL_PLAY --frames "$2" --data-dir "$work/run"
  else
    node --no-experimental-fetch build-web/tintrail-node.js --headless --scene LEVEL_PLAY --frames "$2" \
      --content content --data-dir "$work/run"
  fi
  end=$(date +%s%N)
  echo $((end - start))
}
for run in native node; do
  a=$(run_frames $run 60)
  b=$(run_frames $run 6060)
  echo "$run: $(( (b - a) / 6000000 )) us per frame"
done

echo "== the page in headless chromium"
/usr/bin/python3 tools/web/serve.py build-web --port "$port" >/dev/null &
server=$!
sleep 1
TINTRAIL_NODE_MODULES=$cache/npm/node_modules node tools/web/bench_page.cjs \
  "http://127.0.0.1:$port/tintrail.html" "$work/save/player.dat"
