#!/usr/bin/env bash
# The browser build's figures (docs/performance.md), each against its floor
# in the same run: the part of `./scripts/bench --report` that needs the page
# (tools/bench/web.py). Needs ./scripts/web built and puppeteer-core
# (tests/web/run.sh build); builds native Release into build-release/.
# Serves the page on TINTRAIL_WEB_PORT (default 8619).
#
#   tools/web/bench.sh [--rounds N] [--web-seconds S]
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/web/env.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINTRAIL_TESTS=OFF -DTINTRAIL_BENCH=ON >/dev/null
cmake --build build-release --target tintrail tintrail_bench >/dev/null
exec python3 tools/bench/report.py build-release --part web --out build-release/bench-web.md "$@"
