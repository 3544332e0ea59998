#pragma once
// The app-quit question. OK closes it and quits the app, or hands over to
// the quit popup with other games when that switch is on and the list of
// other games and its large banner have loaded.
#include "ui/Popup.h"

class PopupAppQuit : public Popup {
 public:
  void Start() override;
  void OnEventOK() override;
  void OnEventNegative() override;
  void OnEventClose() override;
  void OnEventAppQuitByBackButton();

  // The hand-over to the quit popup with other games holds.
  static bool CrossPromotionHandOver();

 private:
  static void OpenCrossPromotion();
};
