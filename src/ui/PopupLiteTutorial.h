#pragma once
// One page of the short tutorial shown on the tutorial levels.
#include <vector>

#include "engine/Object.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PopupLiteTutorial : public Popup {
 public:
  static constexpr int kPageCount = 7;

  // One page per tutorial index.
  std::vector<engine::WeakRef<engine::GameObject>> ObjTutorailGroups;
  engine::Text* TextTutorialTitle = nullptr;
  engine::Text* TextTutorialDesc = nullptr;

  // Shows page `tutorialIndex` and the texts of its keys, numbered from 1.
  void SetData(int tutorialIndex);
};
