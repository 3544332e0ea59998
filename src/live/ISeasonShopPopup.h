#pragma once
// An event's offer popup: what it runs when it closes, set by whoever
// opened it (the coin-shortage routing opens the coin shop after it).
#include <functional>

class ISeasonShopPopup {
 public:
  using Action = std::function<void()>;
  virtual ~ISeasonShopPopup() = default;
  virtual Action ActionCloseEvent() const = 0;
  virtual void SetActionCloseEvent(Action action) = 0;

 protected:
  ISeasonShopPopup() = default;
  ISeasonShopPopup(const ISeasonShopPopup&) = default;
  ISeasonShopPopup& operator=(const ISeasonShopPopup&) = default;
};
