#pragma once
// A debug component: the release of key 1 or 2 of the main keyboard row
// gives the label the first or the second listed font, to compare their
// cost by hand. The engine's UI text draws one face and has no font of its
// own, so the choice stays here (`labelFont`) for the drawing to read once
// it can.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"

class TestPerformance : public engine::Component {
 public:
  std::vector<std::string> test;  // font names
  std::string testJson;           // nothing reads it
  engine::WeakRef<engine::Text> testLabel;
  std::string labelFont;  // the font chosen for testLabel; "" until a key chose one

  void Update() override;
};
