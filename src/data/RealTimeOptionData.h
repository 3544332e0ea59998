#pragma once
// Which levels ask the player for a rating.
#include <algorithm>
#include <vector>

class RealTimeOptionData {
 public:
  bool IsEnableUserLevelRating = false;
  std::vector<int> ListRatingLevel;
  std::vector<int> listUserRatedLevel;

  // True (and the level remembered) the first time a rating level is asked.
  bool AskLevelRating(int level) {
    if (!IsEnableUserLevelRating) return false;
    if (std::find(ListRatingLevel.begin(), ListRatingLevel.end(), level) == ListRatingLevel.end()) return false;
    if (std::find(listUserRatedLevel.begin(), listUserRatedLevel.end(), level) != listUserRatedLevel.end())
      return false;
    listUserRatedLevel.push_back(level);
    return true;
  }
};
