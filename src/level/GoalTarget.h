#pragma once
// Goal family of a level; stored as the level row's game_mode.

enum class GoalTarget : int {
  NotAssign = -1,
  Score = 0,
  BringDown = 1,
  Pennivale = 2,
  RescueVS = 3,
  RescueMouse = 4,
  RescueGingerMan = 5,
  BonusRoulette = 6,
  BonusScore = 7,
  Jelly = 8,
  Digging = 9,
  CollectCracker = 10,
  Max = 11,
};
