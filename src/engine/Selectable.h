#pragma once
// Base of the interactive widgets (Button, Toggle, Slider): an interactable
// switch and a selection state from the pointer, shown on a target graphic
// by a colour tint. The state is Disabled when the widget (or a CanvasGroup
// above it) is not interactable, else Pressed while the pointer that pressed
// it is down, else Highlighted while the pointer is over it, else Normal.
// Subclasses can show states their own way by overriding DoStateTransition.
// The state is looked at only when something it reads changes: the pointer
// (enter, exit, down, up), its interactable switch, being enabled, or a
// CanvasGroup above switching its interactable (the group tells it).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PointerEventData.h"

namespace engine {

class Graphic;

enum class SelectionState : int { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

enum class Transition : int { None = 0, ColorTint = 1 };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  double fadeDuration = 0.1;  // unscaled seconds
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Tinted by the transition; when not set, the first Graphic on the object when it wakes.
  WeakRef<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own switch and every CanvasGroup above it.
  bool IsInteractable() const;
  SelectionState CurrentSelectionState() const;

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Looks at the state again (a CanvasGroup above changed).
  void RefreshState() { EvaluateState(false); }

 protected:
  // Shows the state; `instant` skips the fade.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateState(bool instant);
  Graphic* Target();

  bool isPointerInside_ = false;
  bool isPointerDown_ = false;

 private:
  bool interactable_ = true;
  SelectionState shown_ = SelectionState::Normal;
  bool shownValid_ = false;
};

}  // namespace engine
