#pragma once
// The popup stack. A popup is open while its view is active; the newest open
// one is the current popup.
#include <vector>

#include "engine/Object.h"
#include "foundation/MonoSingleton.h"

class Popup;

class PopupManager : public MonoSingleton<PopupManager> {
 public:
  // The popup now on screen, or nullptr.
  Popup* CurrentPopup() const;
  bool IsOpenPopupNow() const { return CurrentPopup() != nullptr; }

 private:
  friend class Popup;
  void OnPopupOpened(Popup* popup);

  // Opening order; closed and destroyed views are dropped when met.
  mutable std::vector<engine::WeakRef<Popup>> openPopups_;
};
