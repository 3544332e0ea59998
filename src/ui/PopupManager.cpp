#include "ui/PopupManager.h"

#include <algorithm>

#include "ui/Popup.h"

Popup* PopupManager::CurrentPopup() const {
  while (!openPopups_.empty()) {
    Popup* last = openPopups_.back().Get();
    if (last != nullptr && !last->IsDestroying() && last->IsActiveAndEnabled()) return last;
    openPopups_.pop_back();
  }
  return nullptr;
}

void PopupManager::OnPopupOpened(Popup* popup) {
  // Opened again: it moves to the top.
  std::erase_if(openPopups_, [popup](const engine::WeakRef<Popup>& p) { return p.Get() == popup; });
  openPopups_.emplace_back(popup);
}
