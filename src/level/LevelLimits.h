#pragma once
// The limits of a level's data, shared by the level model (MapData takes
// them as its class-wide limits) and its parts, which sit below it.
struct LevelLimits {
  static constexpr int MaxBlockColor = 6;
  static constexpr int MaxWidth = 9;
  static constexpr int MaxHeight = 9;
  static constexpr int MaxDropList = 7;
  static constexpr int MaxDropProbList = 27;
  // Guards against rows that would make the game allocate without bound:
  // a level has at most this many sub-boards, a weight is at most this.
  static constexpr int MaxMapCount = 100;
  static constexpr int MaxWeight = 10000;
  // Counts a level's row may give, so that moves added in play and the HUD's
  // digits stay in range; a larger one is cut to it.
  static constexpr int MaxMoveCount = 999;
  static constexpr int MaxGoalCount = 9999;
  // Level numbers from 10000 on are no levels of the lobby's list: a level
  // limit above this would have the lobby build episodes without end.
  static constexpr int MaxLevelLimit = 9999;
};
