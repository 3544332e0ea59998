/*
 * Carries the state of the event records into the lobby. Each event's server row gives its window
 * and its on/off state to the matching user record, and the icons then read that user record. The
 * icon controller looks at IsEventOn while it is being constructed, so the windows have to be
 * refreshed before it is built. The Halloween popup check takes both records directly and queues
 * the slot machine when a spin is due.
 */
#include "live/LobbyEventControllers.h"

#include <memory>
#include <string>

#include "data/ITimeData.h"
#include "data/PlayerDataManager.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/ResourcesManager.h"
#include "live/AbstractUIIcon.h"
#include "live/CommonServerDataTable.h"
#include "live/ServerDataHalloween.h"
#include "live/UserLocalHalloweenTime.h"
#include "ui/IPopupData.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {

using Key = EventConstants::eEventKey;

// Null while the common user data is not made yet, as well as for a key without a record, so
// callers have one test for both.
AbstractUserEventLocalData* UserRecord(Key key) {
  const CommonUserLocalData* records = PlayerDataManager::Instance()->commonUserLocalData.get();
  return records != nullptr ? records->GetDataKey(key) : nullptr;
}

AbstractServerData* ServerRecord(Key key) { return CommonServerDataTable::Instance()->GetDataKey(key); }

}  // namespace

// --- ControllerFirstLobby

void ControllerFirstLobby::Refresh() {
  // The times go in first, so a record already holds its current window when SetEventOn runs on
  // it.
  SetTimeData();
  SetLobbyEventOn();
}

void ControllerFirstLobby::SetTimeData() {
  for (const Key key : EventConstants::Keys) {
    AbstractServerData* server = ServerRecord(key);
    // Casting a null record gives null again, so the test below skips a missing record and a
    // record that keeps no times alike.
    auto* timed = dynamic_cast<ITimeData*>(UserRecord(key));
    if (server == nullptr || timed == nullptr) continue;
    timed->SetStartTime(server->StartTime);
    timed->SetEndTime(server->EndTime);
    timed->SetReady(server->IsOpenRow());
  }
}

void ControllerFirstLobby::SetLobbyEventOn() {
  for (const Key key : EventConstants::Keys) {
    AbstractServerData* server = ServerRecord(key);
    AbstractUserEventLocalData* user = UserRecord(key);
    if (server == nullptr || user == nullptr) continue;
    // The end is exclusive and compared in UTC: at the very tick of EndTime the event is already
    // off, even if its row is still open.
    user->SetEventOn(server->IsOpenRow() && engine::Clock::UtcNow() < server->EndTime && server->IsEventTime());
  }
}

// --- ControllerLobbyIcon

ControllerLobbyIcon::ControllerLobbyIcon(engine::RectTransform* targetRect) : _targetRect(targetRect) { Add(); }

ControllerLobbyIcon::~ControllerLobbyIcon() = default;

void ControllerLobbyIcon::Add() {
  for (const Key key : EventConstants::Keys) {
    AbstractServerData* server = ServerRecord(key);
    AbstractUserEventLocalData* user = UserRecord(key);
    if (server != nullptr && user != nullptr && user->IsEventOn && server->IsExistIcon()) Add(key);
  }
}

bool ControllerLobbyIcon::HasItem(Key key) const {
  for (const LobbyIconItem& item : _dictIcon)
    if (item.serverData != nullptr && item.serverData->KEY() == key) return true;
  return false;
}

void ControllerLobbyIcon::Add(Key key) {
  // One icon per key: without this test a repeated Add would stack a second icon for the same
  // event.
  if (HasItem(key)) return;
  AbstractServerData* server = ServerRecord(key);
  AbstractUserEventLocalData* user = UserRecord(key);
  if (server == nullptr || user == nullptr || _targetRect == nullptr) return;
  PrefabResource* resource = ResourcesManager::Instance()->CreatePrefabResource(server->IconName(), server->Path());
  // Nothing is stored when the template is missing, so HasItem stays false and a later Add for
  // this key can try again.
  if (resource == nullptr) return;
  engine::GameObject* view = resource->ResourceGameObject(_targetRect->gameObject());
  AbstractUIIcon* icon = view != nullptr ? view->GetComponent<AbstractUIIcon>() : nullptr;
  // A view without an event icon is destroyed here; otherwise it would stay under the container
  // with nothing in _dictIcon to remove it by.
  if (icon == nullptr) {
    if (view != nullptr) engine::GameObject::Destroy(view);
    engine::Log::Warning("lobby: the icon template " + server->IconName() + " has no event icon");
    return;
  }
  view->SetLocalScale({1, 1, 1});
  engine::RectTransform* rect = engine::RectTransform::Of(view);
  // The item is pushed only at the end, so the list's size is this icon's index: the first sits at
  // y 56, the second at -44, the third at -144.
  rect->SetAnchoredPosition({kFirstIconX, kFirstIconY - kIconStep * static_cast<float>(_dictIcon.size())});
  if (auto* button = view->GetComponent<engine::Button>()) {
    // The key is copied out so that the tap handler holds a plain value and no pointer to the
    // icon.
    const Key tapped = icon->KEY();
    button->onClick.AddListener([tapped] { SwitchButtonHandler(tapped); });
  }
  // Starts hidden; the next Tick decides whether it shows. SetTimeEvent fixes which branch of Tick
  // the icon takes from then on.
  icon->DeActive();
  icon->SetTimeEvent(!server->IsUnLimit());
  icon->Init();
  _dictIcon.push_back(LobbyIconItem{engine::WeakRef<AbstractUIIcon>(icon), server, user});
}

void ControllerLobbyIcon::Tick() {
  for (const LobbyIconItem& item : _dictIcon) {
    // The lobby's view may have been destroyed with its icons. Such an item is passed over but
    // stays in the list, so HasItem still finds its key.
    AbstractUIIcon* icon = item.icon.Get();
    if (icon == nullptr || item.userData == nullptr) continue;
    if (icon->IsTimeEvent() && item.userData->IsEventOn) {
      icon->Active(item.userData->GetRemainTimeToString());
    } else if (!icon->IsTimeEvent()) {
      icon->Active();
    } else {
      icon->DeActive();
    }
  }
}

void ControllerLobbyIcon::SwitchButtonHandler(Key key) {
  // The slot machine is told that it was reached through the icon. Keys other than these two do
  // nothing on a tap.
  if (key == Key::HALLOWEEN) {
    PopupManager::Instance()->Add(PopupType::PopupSlotGame,
                                  std::make_shared<PopupDataHalloweenSlot>(eHalloweenSlotAccessed::ICON), true);
  } else if (key == Key::EVENTPARTYTIME) {
    PopupManager::Instance()->Open(PopupType::PopupPartyTimeAlert, true);
  }
}

void ControllerLobbyIcon::Destroy() {
  for (LobbyIconItem& item : _dictIcon) {
    // An icon that already went with the lobby's view reads as null here, and only its list entry
    // is dropped.
    if (AbstractUIIcon* icon = item.icon.Get()) engine::GameObject::Destroy(icon->gameObject());
    item = LobbyIconItem{};
  }
  _dictIcon.clear();
}

// --- ControllerLobbyAlertPoup

void ControllerLobbyAlertPoup::CheckHalloweenPopup() {
  const CommonUserLocalData* records = PlayerDataManager::Instance()->commonUserLocalData.get();
  auto* user = records != nullptr ? records->GetData<UserLocalHalloweenTime>() : nullptr;
  auto* server = CommonServerDataTable::Instance()->GetData<ServerDataHalloween>();
  if (user == nullptr || server == nullptr || !server->IsEventTime()) return;
  // The interval is tested above zero before the remainder, which would otherwise divide by zero.
  // With an interval of 5, level 20 is due and level 21 is not; an interval of 0 turns the check
  // off outside the lobby.
  const bool due = SceneControlManager::CurrentSceneType == SceneType::Lobby
                       ? user->IsFreeSpin
                       : server->interalLevel > 0 && PlayerDataManager::Instance()->CurrentLevelNo % server->interalLevel == 0;
  if (due) PopupManager::Instance()->Add(PopupType::PopupSlotGame, {}, true);
}

// --- LevelEventControllers

void LevelEventControllers::Refresh() {
  // Both constructors call Refresh themselves, so a controller made here is not refreshed again;
  // doing so would check the Halloween popup twice and could queue it twice.
  if (firstLobby_) {
    firstLobby_->Refresh();
  } else {
    firstLobby_ = std::make_unique<ControllerFirstLobby>();
  }
  if (alertPopup_) {
    alertPopup_->Refresh();
  } else {
    alertPopup_ = std::make_unique<ControllerLobbyAlertPoup>();
  }
}
