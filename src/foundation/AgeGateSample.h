#pragma once
// The sample of the families age question. The real question is not asked
// from here: its start, its frame and its accept button do nothing.
#include "engine/Component.h"

class AgeGateSample : public engine::Component {
 public:
  void OnPressAgeAskAccpet() {}
};
