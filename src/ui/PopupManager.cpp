#include "ui/PopupManager.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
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

namespace {
// A long session asks for many popups: the closed ones beyond a short
// history are dropped, the open ones always kept.
constexpr size_t kKeptRequests = 64;
void Trim(std::vector<PopupManager::Request>& requests) {
  if (requests.size() <= kKeptRequests) return;
  size_t excess = requests.size() - kKeptRequests;
  std::erase_if(requests, [&excess](const PopupManager::Request& r) {
    if (excess == 0 || !r.closed) return false;
    --excess;
    return true;
  });
}
}  // namespace

void PopupManager::Open(PopupType type, bool, Action actionCloseEvent, Action actionEvent, Action actionNegativeEvent,
                        bool, bool, bool, bool, bool, bool, std::any data) {
  Trim(requests);
  requests.push_back({type, false, false, {}, {}, std::move(actionCloseEvent), std::move(actionEvent),
                      std::move(actionNegativeEvent), std::move(data)});
}

void PopupManager::Add(PopupType type, std::any popupdata, Action actionCloseEvent, Action actionEvent,
                       Action actionNegativeEvent) {
  Trim(requests);
  requests.push_back({type, IsOpenPopupNow(), false, {}, {}, std::move(actionCloseEvent), std::move(actionEvent),
                      std::move(actionNegativeEvent), std::move(popupdata)});
}

void PopupManager::OpenCommonPopup(PopupType type, std::string title, std::string message, Action actionCloseEvent,
                                   Action actionEvent, Action actionNegativeEvent, bool, bool, bool) {
  Trim(requests);
  requests.push_back({type, false, false, std::move(title), std::move(message), std::move(actionCloseEvent),
                      std::move(actionEvent), std::move(actionNegativeEvent), {}});
}

void PopupManager::CloseAllPopup(bool UseCloseEvent) {
  while (Popup* top = CurrentPopup()) {
    top->gameObject()->SetActive(false);
    openPopups_.pop_back();
  }
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    if (it->closed) continue;
    it->closed = true;
    if (UseCloseEvent && it->actionCloseEvent) it->actionCloseEvent();
  }
}

const PopupManager::Request* PopupManager::LastRequest(PopupType type) const {
  for (auto it = requests.rbegin(); it != requests.rend(); ++it)
    if (it->type == type) return &*it;
  return nullptr;
}
