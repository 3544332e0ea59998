#pragma once
// The list client's popup: the promoted title's large banner and a download
// button that opens its store page. With no list loaded, or no banner, the
// view goes at its first frame and nothing shows.
#include "ui/PopupCombination.h"

namespace engine {
class Image;
}

class PopupCrossPromotion : public PopupCombination {
 public:
  static constexpr const char* kAccessedBy = "Corsspromotion Icon";

  engine::Image* ImageBanner = nullptr;

  void Start() override;
  void OnEventOK() override;
  void OnEventClose() override;

  static void BuildView(engine::GameObject& root);

 private:
  bool downloadPressed_ = false;
};

// The quit confirmation the back key opens in the lobby: OK quits the app.
class PopupAppQuitCrossPromotion : public PopupCombination {
 public:
  void OnEventOK() override;
};
