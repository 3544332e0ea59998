#pragma once
// The banner that tells the player a newer version is in the store; its
// button opens the store page, and the banner slides on as usual.
#include "engine/GameObject.h"
#include "services/Banner.h"

class BannerUpdateNotification : public Banner {
 public:
  // Counts it off as every banner does.
  void CloseBanner() override;
  void PressGoToMarketButton();

  // The view: a strip at the top edge with its text and store button.
  static void BuildView(engine::GameObject& root);
};
