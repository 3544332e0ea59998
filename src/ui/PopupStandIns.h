#pragma once
// Stand-ins that keep a level playable until the start popup and the goal
// banner get their own views: the banner closes itself, the start popup's
// OK plays the level of its payload.
#include <functional>

#include "engine/ResetRegistry.h"
#include "ui/PopupCombination.h"

class PopupGameMessageStart : public PopupCombination {
 public:
  static constexpr double kBannerSeconds = 1.5;
  // The banner's time runs from its opening.
  void Open(PopupType popupType, Action actionEvent, Action actionNegativeEvent, Action actionCloseEvent,
            bool holdEventOK, bool holdEventNegative) override;
  void Update() override;

 private:
  double shownAt_ = 0;
  bool closed_ = false;
};

class PopupGameStart : public PopupCombination {
 public:
  // Prepares and plays the level (filled by the game's wiring).
  inline static std::function<void(int level)> playLevel;
  void Start() override;
  void OnEventOK() override;

  static void ResetForTests() { playLevel = nullptr; }
  inline static const engine::ClassStateReset classStateReset{"PopupGameStart", &ResetForTests};
};
