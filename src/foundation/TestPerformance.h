#pragma once
// A debug component: the release of key 1 or 2 of the main keyboard row
// gives the label the first or the second listed font, to compare their
// cost by hand.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"

class TestPerformance : public engine::Component {
 public:
  std::vector<std::string> test;  // font files (a resource or file path each)
  std::string testJson;           // nothing reads it
  engine::WeakRef<engine::Text> testLabel;

  void Update() override;
};
