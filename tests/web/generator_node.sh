#!/bin/sh
# The generator alone, built with emscripten and run under node, must make
# the same level files as the native build: compares the digests of 100
# seeds (20 per band). Usage: generator_node.sh NATIVE_DIGESTS_PROGRAM
# Exit 77 (skipped) where emscripten or node is missing.
set -eu
native=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
command -v em++ >/dev/null 2>&1 || { echo "skipped: no em++ (scripts/deps.sh installs emscripten)"; exit 77; }
command -v node >/dev/null 2>&1 || { echo "skipped: no node"; exit 77; }
. "$src/tools/web/env.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/inc" "$work/sys"
ln -s "$src/src/generator" "$work/inc/generator"
ln -s "$src/src/solver" "$work/inc/solver"
ln -s "$src/src/engine" "$work/inc/engine"
ln -s /usr/include/nlohmann "$work/sys/nlohmann"
# The solver without its file readers (they need the engine's content code).
solver=$(ls "$src"/src/solver/*.cpp | grep -v -e level_reader -e plan_file)
em++ -std=c++20 -O2 -ffp-contract=off -fno-fast-math -I"$work/inc" -isystem "$work/sys" \
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -o "$work/digests.js" \
  "$src/tools/levels/generator_digests.cpp" "$src"/src/generator/*.cpp $solver
"$native" 0 20 > "$work/native.txt"
node "$work/digests.js" 0 20 > "$work/node.txt"
if ! diff "$work/native.txt" "$work/node.txt"; then
  echo "the node build made other level files than the native build (lines above)"
  exit 1
fi
echo "same level files on both builds: $(wc -l < "$work/native.txt") levels"
