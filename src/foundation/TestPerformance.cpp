#include "foundation/TestPerformance.h"

#include "engine/Input.h"

void TestPerformance::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (testLabel.Get() == nullptr) return;
  // Both in one frame: the second key's font is the one left.
  if (Input::GetKeyUp(KeyCode::Alpha1) && !test.empty()) labelFont = test[0];
  if (Input::GetKeyUp(KeyCode::Alpha2) && test.size() > 1) labelFont = test[1];
}
