#!/usr/bin/env bash
# The browser build's checks, for CTest (tests/web/web.cmake):
#   run.sh build      build the page (./scripts/web) and fetch puppeteer-core
#   run.sh node       the node build plays levels 1-10 headless (all won)
#   run.sh browser    tests/web/browser_test.cjs in headless chromium
#   run.sh app        tests/web/app_test.cjs (installable, offline, updates)
#   run.sh generated  tests/web/generated_test.cjs (#CODE links, made ahead, sharing)
# Exits 77 (CTest: skipped) with the reason when the tools cannot be had:
# emscripten or chromium not installable, no npm registry.
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=${TINTRAIL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tintrail-web}
modules="$cache/npm/node_modules"
PUPPETEER_VERSION=26.3.0
skip() { echo "web: skipped: $*"; exit 77; }
. tools/web/env.sh

case ${1:-} in
  build)
    . scripts/deps.sh
    if [ "$(id -u)" -ne 0 ]; then
      for p in "${TINTRAIL_WEB_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
          skip "$p is not installed (as root ./scripts/web installs it)"
      done
    fi
    command -v npm >/dev/null 2>&1 || tintrail_need_packages npm || skip "npm cannot be installed"
    ./scripts/web || { command -v emcc >/dev/null 2>&1 || skip "emscripten cannot be installed"; exit 1; }
    if [ ! -f "$modules/puppeteer-core/package.json" ] ||
       ! grep -q "\"version\": \"$PUPPETEER_VERSION\"" "$modules/puppeteer-core/package.json"; then
      mkdir -p "$cache/npm"
      # puppeteer-core never downloads a browser; the system chromium is used.
      (cd "$cache/npm" && npm install --no-audit --no-fund --silent "puppeteer-core@$PUPPETEER_VERSION") ||
        skip "puppeteer-core cannot be installed from npm"
    fi
    ;;
  node)
    [ -f build-web/tintrail-node.js ] || skip "no node build (run.sh build did not finish)"
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    # Debian's emscripten 3.1.6 loads the .wasm with fetch() when node has
    # it; from a file path that fails, so node's fetch is turned off.
    out=$(node --no-experimental-fetch build-web/tintrail-node.js --headless --autoplay --levels 1-10 \
          --content content --data-dir "$data")
    echo "$out"
    echo "$out" | grep -qx "autoplay: 10 won, 0 failed"
    ;;
  browser|app|generated)
    [ -f build-web/tintrail.html ] || skip "no page (run.sh build did not finish)"
    [ -x /usr/bin/chromium ] || skip "chromium is not installed"
    [ -f "$modules/puppeteer-core/package.json" ] || skip "puppeteer-core is not installed"
    TINTRAIL_WEB_DIR=$PWD/build-web TINTRAIL_NODE_MODULES=$modules TINTRAIL_SOURCE=$PWD \
      TINTRAIL_WEB_PORT=${TINTRAIL_WEB_PORT:-8616} node "tests/web/${1}_test.cjs"
    ;;
  *)
    echo "usage: run.sh build|node|browser|app|generated" >&2
    exit 2
    ;;
esac
