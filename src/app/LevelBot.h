#pragma once
// A player that takes the first legal move whenever the board accepts one.
// It proves levels winnable headless, drives the benchmarks and plays the
// start command's scripted moves.
#include <cstdint>

#include "engine/Component.h"

class LevelBot : public engine::Component {
 public:
  // Stop after this many moves; below 0 plays on.
  int maxMoves = -1;
  int movesMade = 0;

  void Update() override;

  struct Outcome {
    bool won = false;
    bool lost = false;
    int moves = 0;
    int64_t frames = 0;  // until the level was decided, or the cap
  };
  // Builds the game scene on level `gid` with the gameplay source seeded,
  // lets the bot play, and steps frames until the level is decided (and its
  // end bonus has run) or `maxFrames` have passed. Needs GameScene
  // registered and the level catalogue loaded.
  static Outcome Play(int32_t gid, uint64_t seed, int64_t maxFrames);
};
