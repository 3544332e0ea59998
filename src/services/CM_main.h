#pragma once
// The list-based cross-promotion client, as far as the lobby reads it:
// whether its list arrived and the small icon of the promoted title (a
// sprite name). Nothing starts its request yet, so both stay empty and the
// lobby's cross-promotion button stays hidden.
#include <string>

#include "engine/ResetRegistry.h"

class CM_main {
 public:
  inline static bool isCrossPromotionSuceess = false;
  inline static std::string CM_SmallIcon;

  static void ResetClassState() {
    isCrossPromotionSuceess = false;
    CM_SmallIcon.clear();
  }
  inline static const engine::ClassStateReset classStateReset{"CM_main", &ResetClassState};
};
