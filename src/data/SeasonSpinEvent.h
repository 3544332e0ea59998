#pragma once
// The seasonal spin periods.

enum class SeasonSpinEvent : int {
  None = 0,
  BlackFriday = 1,
  Christmas = 2,
  Valentine = 3,
  Max = 4,
};
