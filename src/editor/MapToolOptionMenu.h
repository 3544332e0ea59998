#pragma once
// The editor's option panel: it slides in and out on its toggle, shows the
// build number, copies the edited level's number and pastes that level's
// map onto the edited one (nothing reaches the server until a save). When
// it first runs it starts the editor's load of every level.
#include <cstdint>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

class MapToolOptionMenu : public engine::Component {
 public:
  // Local x of the panel shown and tucked away, and the slide's seconds.
  static constexpr float kShownX = -159;
  static constexpr float kHiddenX = 34;
  static constexpr float kSlideSeconds = 0.5f;

  engine::WeakRef<engine::GameObject> ViewPanel;
  engine::WeakRef<engine::Toggle> ToggleShowButton;
  engine::WeakRef<engine::Text> TextBuildNumber;
  engine::WeakRef<engine::Button> ButtonLevelPaste;
  int32_t clipBoardCopyLevel = 0;  // the copied level number, 0 until a copy

  void Start() override;
  void OnPressShowButton(bool changed);
  void OnPressLevelCopy();
  void OnPressLevelPaste();
};
