#!/usr/bin/env bash
# scripts/check-layering on small trees: clean ones pass, each planted wrong include fails.
set -u
script=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

make_tree() {
  rm -rf "$tree"/*
  mkdir -p "$tree"/engine/core/include "$tree"/engine/core/ini "$tree"/engine/storage/include \
           "$tree"/engine/library "$tree"/outside/vidrane/src "$tree"/outside/volume_source/src "$tree"/tools/zvol \
           "$tree"/game/base "$tree"/game/sound "$tree"/game/objects "$tree"/game/shell
  echo '#pragma once' > "$tree"/engine/core/include/korvel_Diag.h
  echo '#pragma once' > "$tree"/engine/storage/include/korvel_Tools.h
  echo '#pragma once' > "$tree"/engine/library/library_steps.h
  printf '#include "korvel_Diag.h"\n#include "platform/files.h"\n' > "$tree"/engine/core/ini/reader.cpp
  printf '#include "korvel_Diag.h"\n#include "korvel_Tools.h"\n' > "$tree"/engine/library/lifetime.cpp
  echo '#include "korvel_Tools.h"' > "$tree"/outside/volume_source/src/adapter.cpp
  echo '#include <vector>' > "$tree"/outside/vidrane/src/level.cpp
  echo '#include "korvel_Tools.h"' > "$tree"/tools/zvol/main.cpp
  echo '#include "sound/sound_ruler.h"' > "$tree"/game/base/the_game.cpp
  echo '#include "korvel_Diag.h"' > "$tree"/game/sound/sound_ruler.cpp
  printf '#include "base/the_game.h"\n#include "sound/sound_ruler.h"\n' > "$tree"/game/objects/chest.cpp
  printf '#include "objects/chest.h"\n#include "base/globals.h"\n' > "$tree"/game/shell/kezo_app.cpp
}

expect() {  # expect PASS|FAIL WHAT
  "$script" "$tree" >/dev/null 2>&1
  local rc=$?
  if { [ "$1" = PASS ] && [ $rc -ne 0 ]; } || { [ "$1" = FAIL ] && [ $rc -eq 0 ]; }; then
    echo "expected $1: $2"
    failures=$((failures + 1))
  fi
}

make_tree; expect PASS "a clean tree"
make_tree; echo '#include "korvel_Tools.h"' >> "$tree"/engine/core/ini/reader.cpp
expect FAIL "core includes a storage header"
make_tree; echo '#include "library_steps.h"' >> "$tree"/engine/core/ini/reader.cpp
expect FAIL "core includes a library header"
make_tree; echo '#include "../library/library_steps.h"' >> "$tree"/engine/storage/include/korvel_Tools.h
expect FAIL "storage includes a library header"
make_tree; echo '#include "korvel_Diag.h"' >> "$tree"/outside/vidrane/src/level.cpp
expect FAIL "outside includes the engine"
make_tree; echo '#include <SDL2/SDL.h>' >> "$tree"/tools/zvol/main.cpp
expect FAIL "a tool includes SDL"
make_tree; echo '#include <unistd.h>' >> "$tree"/engine/core/ini/reader.cpp
expect FAIL "core includes a POSIX header"
make_tree; echo '#include "shell/kezo_app.h"' >> "$tree"/game/base/the_game.cpp
expect FAIL "the game's base includes a program header"
make_tree; echo '#include "frontend/map.h"' >> "$tree"/game/objects/chest.cpp
expect FAIL "a kind includes a program header"
make_tree; echo '#include "objects/chest.h"' >> "$tree"/game/base/the_game.cpp
expect FAIL "the game's base includes a kind's header"
make_tree; echo '#include "base/globals.h"' >> "$tree"/game/sound/sound_ruler.cpp
expect FAIL "the sound service includes the game's base"

[ $failures -eq 0 ] && echo "check-layering: all cases as expected"
exit $((failures != 0))
