#!/usr/bin/env bash
# Builds the game, starts the development game server when it is down, and
# opens the level editor (the game with its editor scene, on a 1900x900
# desktop canvas). Extra arguments go to the game (--headless --png F ...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target game devserver
if ! bash scripts/devserver.sh status >/dev/null; then
  bash scripts/devserver.sh start
fi
exec build/release/game --editor "$@"
