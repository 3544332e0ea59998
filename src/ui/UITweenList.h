#pragma once
// The open and close tweens of a view. They are put at their start once
// (sorted by start delay, largest first, then disabled and reset) and played
// from the start when the view opens or closes.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UITweener.h"

class UITweenList : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::UITweener>> m_listTweenClose;
  std::vector<engine::WeakRef<engine::UITweener>> m_listTweenOpen;
  const std::vector<engine::WeakRef<engine::UITweener>>& listTweenOpen() const { return m_listTweenOpen; }

  // The lists are filled after the component is added, so they are put at
  // their start on its first frame, or by the first play, whichever comes first.
  void Start() override { Prepare(); }
  void Prepare();
  void PlayTweenListOpen();
  void PlayTweenListClose();

 private:
  bool prepared_ = false;
};
