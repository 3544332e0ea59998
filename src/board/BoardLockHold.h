#pragma once
// The lock of the between-turn steps that move pieces: no move, no fall, the
// board busy, for as long as the holder lives or until it lets go; and the
// lighter hold of one running animation (the board busy, no move).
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

// Holds one `animate` for as long as it lives: the board is busy, so no move
// is taken and the turn does not end meanwhile. One cut short by a quit or a
// new level gives it back. Without a game it holds nothing.
class AnimateHold {
 public:
  explicit AnimateHold(GameMain* game) : game_(game) {
    if (game != nullptr) game->animate += 1;
  }
  ~AnimateHold() {
    if (GameMain* g = game_.Get()) g->animate = std::max(0, g->animate - 1);
  }
  AnimateHold(const AnimateHold&) = delete;
  AnimateHold& operator=(const AnimateHold&) = delete;

 private:
  engine::WeakRef<GameMain> game_;
};
