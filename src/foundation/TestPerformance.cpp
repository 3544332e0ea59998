#include "foundation/TestPerformance.h"

#include "engine/Input.h"

void TestPerformance::Update() {
  using engine::Input;
  using engine::KeyCode;
  engine::Text* label = testLabel.Get();
  if (label == nullptr) return;
  // Both in one frame: the second key's font is the one left.
  if (Input::GetKeyUp(KeyCode::Alpha1) && !test.empty()) label->font = test[0];
  if (Input::GetKeyUp(KeyCode::Alpha2) && test.size() > 1) label->font = test[1];
}
