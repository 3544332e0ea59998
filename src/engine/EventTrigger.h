#pragma once
// Pointer events of a UI element as listener lists, one per kind, that can
// be filled, emptied and switched at run time (a tap trigger whose action
// changes with the screen). It takes every pointer event of its object, so
// nothing above it in the tree hears them.
#include <map>

#include "engine/Component.h"
#include "engine/PointerEventData.h"
#include "engine/UiEvent.h"

namespace engine {

enum class EventTriggerType : int {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  BeginDrag = 5,
  Drag = 6,
  EndDrag = 7,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  using Listeners = UiEvent<PointerEventData&>;

  // The listeners of one kind (made empty on first use).
  Listeners& On(EventTriggerType type) { return triggers_[type]; }
  void Clear() { triggers_.clear(); }

  void OnPointerEnter(PointerEventData& data) override { Fire(EventTriggerType::PointerEnter, data); }
  void OnPointerExit(PointerEventData& data) override { Fire(EventTriggerType::PointerExit, data); }
  void OnPointerDown(PointerEventData& data) override { Fire(EventTriggerType::PointerDown, data); }
  void OnPointerUp(PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override { Fire(EventTriggerType::PointerClick, data); }
  void OnBeginDrag(PointerEventData& data) override { Fire(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Fire(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Fire(EventTriggerType::EndDrag, data); }

 private:
  void Fire(EventTriggerType type, PointerEventData& data) {
    auto it = triggers_.find(type);
    if (it != triggers_.end()) it->second.Invoke(data);
  }
  std::map<EventTriggerType, Listeners> triggers_;
};

}  // namespace engine
