#pragma once
// The lock of the between-turn steps that move pieces: no move, no fall, the
// board busy, for as long as the holder lives or until it lets go.
#include <algorithm>

#include "board/GameMain.h"
#include "engine/Object.h"

// Holds the board lock until released; a step cut short (a quit, a new
// level) gives back the drop lock and its `animate`, never the input.
class BoardLockHold {
 public:
  BoardLockHold(GameMain* game, bool lockDrop) : game_(game), lockDrop_(lockDrop) { game->TakeBoardLock(lockDrop); }
  ~BoardLockHold() {
    GameMain* g = game_.Get();
    if (held_ && g != nullptr) {
      if (lockDrop_) g->isLockDrop = false;
      g->animate = std::max(0, g->animate - 1);
    }
  }
  BoardLockHold(const BoardLockHold&) = delete;
  BoardLockHold& operator=(const BoardLockHold&) = delete;

  void Release() {
    if (!held_) return;
    held_ = false;
    if (GameMain* g = game_.Get()) g->ReleaseBoardLock(lockDrop_);
  }

 private:
  engine::WeakRef<GameMain> game_;
  bool lockDrop_;
  bool held_ = true;
};
