#pragma once
// The level rows packed with the app, for a level whose cached rows do not
// read: its packed level row and sub-board rows go into the level catalogue
// in place of the cached ones, so the level is played as shipped.
#include <cstdint>

class LevelCatalogue;

class PackedLevelCopy {
 public:
  // True when the packed tables hold level `gid` (it is then in the
  // catalogue); false, logged, when they do not or do not read.
  static bool Take(LevelCatalogue& catalogue, int32_t gid);
};
