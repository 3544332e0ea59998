#pragma once
// The three controllers between the event records and the lobby:
// ControllerFirstLobby copies each event's window into its user record and
// switches the event on or off; ControllerLobbyIcon shows one icon per
// running event and refreshes its remaining time; ControllerLobbyAlertPoup
// queues the Halloween slot machine by itself. Events are walked in key
// order; a key without both records is skipped.
#include <memory>
#include <vector>

#include "data/EventConstants.h"
#include "engine/Object.h"
#include "live/AbstractUIIcon.h"
#include "ui/SceneLobby.h"

class AbstractServerData;
class AbstractUserEventLocalData;

class ControllerFirstLobby : public LobbyEventController {
 public:
  ControllerFirstLobby() { Refresh(); }
  void Refresh();
  void Destroy() {}

 private:
  static void SetTimeData();
  static void SetLobbyEventOn();
};

// One event's icon with its two records.
struct LobbyIconItem {
  engine::WeakRef<AbstractUIIcon> icon;  // gone with the lobby's view
  AbstractServerData* serverData = nullptr;
  AbstractUserEventLocalData* userData = nullptr;
};

class ControllerLobbyIcon : public LobbyEventController {
 public:
  // Makes the icons of the events on now, under `targetRect`, once: an
  // event switched on later gets its icon at the next lobby.
  explicit ControllerLobbyIcon(engine::RectTransform* targetRect);
  ~ControllerLobbyIcon() override;
  // Every 0.1 s: a timed icon shows its event's remaining time while the
  // event is on and hides while it is off; an icon without end stays.
  void Tick() override;
  void Add(EventConstants::eEventKey key);
  bool HasItem(EventConstants::eEventKey key) const;
  // An icon's tap: its event's popup.
  static void SwitchButtonHandler(EventConstants::eEventKey key);
  void Destroy();

  // Icons stack down the container from just under the settings button,
  // above the level list's first balls.
  static constexpr float kFirstIconX = -10;
  static constexpr float kFirstIconY = 56;
  static constexpr float kIconStep = 100;

  std::vector<LobbyIconItem> _dictIcon;

 private:
  void Add();
  engine::RectTransform* _targetRect;
};

class ControllerLobbyAlertPoup : public LobbyEventController {
 public:
  ControllerLobbyAlertPoup() { Refresh(); }
  void Refresh() { CheckHalloweenPopup(); }
  void CheckPartyTimeAlertPoup() {}

 private:
  // In the lobby: while the free spin waits; after a clear: when the level
  // the player goes on to is a multiple of the event's interval.
  static void CheckHalloweenPopup();
};

// The level's end: "next" refreshes the windows and then the popups (made
// at the first "next"), before the next level's start popup is queued, so
// the slot machine comes first.
class LevelEventControllers {
 public:
  void Refresh();

 private:
  std::unique_ptr<ControllerFirstLobby> firstLobby_;
  std::unique_ptr<ControllerLobbyAlertPoup> alertPopup_;
};
