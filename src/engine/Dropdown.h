#pragma once
// A drop-down choice: a button showing the chosen option's text. A tap
// opens the list of options below it (above it when there is no room
// below), on its own overlay canvas over every other UI. A tap on an option
// chooses it, closes the list and, when the choice changed, calls
// onValueChanged with its index; a tap anywhere else closes the list.
// A list longer than the room on the screen (or than maxVisibleItems)
// shows as many rows as fit and scrolls (drag or wheel), opened on the
// chosen option.
//
// The caption is `captionText`, or a child Text named "Label", made when
// there is none.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"
#include "engine/Selectable.h"
#include "engine/UiEvent.h"

namespace engine {

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  static constexpr int kListSortingOrder = 30000;

  std::vector<std::string> options;
  WeakRef<Text> captionText;
  UiEvent<int> onValueChanged;
  // The look of the list (sprite names of the sprite set) and its rows, in
  // canvas units; a row height of 0 takes the dropdown's own height.
  std::string listSprite = "ui/panel";
  std::string itemSprite = "ui/button";
  Color itemColor{1, 1, 1, 1};
  Color selectedItemColor{1, 0.85f, 0.45f, 1};
  float itemHeight = 0;
  int itemFontSize = 28;
  // Rows shown at most before the list scrolls; 0: as many as fit.
  int maxVisibleItems = 0;

  int Value() const { return value_; }
  // Clamped to the options; fires onValueChanged only when it changed.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  // Shows the chosen option's text on the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return list_.Get() != nullptr; }
  // The open list's root object (its overlay canvas); nullptr when closed.
  GameObject* List() const { return list_.Get(); }

  void OnPointerClick(PointerEventData& data) override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int Clamp(int value) const;
  void Choose(int index);

  int value_ = 0;
  WeakRef<GameObject> list_;
};

}  // namespace engine
