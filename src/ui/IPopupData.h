#pragma once
// Payloads handed to a popup when it opens (Popup::popupData). Shared, so a
// waiting request and the view it becomes hold the same record.
#include <memory>

#include "services/AppEventManager.h"

struct IPopupData {
  virtual ~IPopupData() = default;
};
using PopupDataPtr = std::shared_ptr<IPopupData>;

// The level the start popup offers.
struct PopupDataGameStart : IPopupData {
  explicit PopupDataGameStart(int level_ = 0) : level(level_) {}
  int level = 0;
};

// How the slot machine was reached.
struct PopupDataHalloweenSlot : IPopupData {
  explicit PopupDataHalloweenSlot(
      AppEventManager::eHalloweenSlotAccessed accessed = AppEventManager::eHalloweenSlotAccessed::AUTOMATIC)
      : eHalloweenSlotAccessed(accessed) {}
  AppEventManager::eHalloweenSlotAccessed eHalloweenSlotAccessed;
};
