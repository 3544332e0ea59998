/*
 * Ends failed requests the same way for every caller: log, veil, popup, message line. A failure
 * during the full load goes to LoadFailed, which offers a retry, and a later one goes to Fail.
 */
#include "editor/MapToolMessages.h"

#include <memory>

#include "editor/MapToolManager.h"
#include "editor/MapToolTopMenu.h"
#include "engine/Log.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

std::string MapToolMessages::Format(const std::string& format, const std::string& value) {
  std::string out = format;
  // Only the first placeholder is replaced, and a format without one comes back unchanged. With
  // the value "12", "{0} A" becomes "12 A".
  if (const size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

void MapToolMessages::Fail(const std::string& message) {
  engine::Log::Info("editor: " + message);
  UIManager::Instance()->HideLoading();
  PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, kError, message);
  if (MapToolManager* manager = MapToolManager::Existing()) manager->SetMessageLog(message);
}

void MapToolMessages::LoadFailed(const std::string& message) {
  MapToolManager* manager = MapToolManager::Existing();
  if (manager != nullptr) {
    // Cleared before the refresh, so the buttons are updated for the failed state.
    manager->loaded = false;
    if (manager->topMenu != nullptr) manager->topMenu->RefreshSaveAndPlayButtonInteractive();
  }
  engine::Log::Info("editor: " + message);
  UIManager::Instance()->HideLoading();
  PopupManager::Instance()->OpenCommonCustomPopup(PopupType::PopupCommonYesNo, kError, message, kRetry, "Close", {},
                                                  [] {
                                                    // The manager is looked up again on the press,
                                                    // because the popup may outlive the one that failed.
                                                    if (MapToolManager* m = MapToolManager::Existing()) m->WaitLoadData();
                                                  });
  if (manager != nullptr) manager->SetMessageLog(kNotLoaded);
}

std::function<void()> MapToolMessages::Dropped(const engine::Object* owner) {
  // Holds a weak token, so a late drop notice does not touch a destroyed owner. A null owner gives
  // an empty token, which counts as expired, and the notice then does nothing.
  return [life = owner != nullptr ? owner->LifeToken() : std::weak_ptr<void>()] {
    if (life.expired()) return;
    MapToolManager* manager = MapToolManager::Existing();
    // The loaded flag is read when the drop happens, not when the request is sent.
    if (manager != nullptr && !manager->loaded) {
      LoadFailed(kDropped);
    } else {
      Fail(kDropped);
    }
  };
}
