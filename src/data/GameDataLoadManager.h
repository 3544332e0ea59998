#pragma once
// Keeps the cached server tables up to date: at start-up (and on a resume
// after a day away or from a push) it asks for every table's version,
// requests the tables whose copy is older or missing in one command, hands
// the answer to the table store, raises the player's level when the level
// limit grew, and tells the player about new levels once the lobby shows.
// Nothing waits for it; a sync that fails changes nothing.
//
// The version list is stored only once the tables it announces have been
// received, checked and kept (written, or memory-only), and then only the
// versions of the tables that arrived: a dropped or failed table request,
// or one table refused or not written, leaves every old version, so those
// tables are asked for again at the next sync.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "foundation/HookState.h"
#include "foundation/MonoSingleton.h"
#include "net/ResPacketCheckTableVersion.h"
#include "net/ResPacketLoadGameTable.h"

class GameDataLoadManager : public MonoSingleton<GameDataLoadManager> {
 public:
  static constexpr const char* kLastVerKey = "LastVer";
  static constexpr const char* kLastLoginTimeKey = "LastLoginTime";
  static constexpr const char* kNoticeTitle = "POPUP_UPDATED_LEVEL_TITLE";
  static constexpr const char* kNoticeDesc = "POPUP_UPDATED_LEVEL_DESC";

  bool waitOpenPopupNewLevel = false;
  int LobbyLoadedLevelBallCount = 0;  // written by the lobby when it builds its list
  bool allTableReload = false;

  // Calls into the scenes, popups and analytics, which sit above the sync.
  // Unset hooks do nothing or answer false.
  struct Hooks {
    // The current scene kind is Lobby (SceneControlManager), or Title.
    std::function<bool()> isLobbyScene;
    std::function<bool()> isTitleScene;
    // SceneControlManager.IsLoadingScene.
    std::function<bool()> isLoadingScene;
    // LobbyManager.OnEventRecvLevelData.
    std::function<void()> onEventRecvLevelData;
    // UIManager.refreshLobby: answers it and clears it.
    std::function<bool()> takeRefreshLobby;
    // CloseAllPopup(false), RemoveCurrentScene, LoadScene(Lobby) without a transition.
    std::function<void()> reloadLobby;
    // PopupCommonInfo through OpenCommonPopup: title and message keys, the
    // close and OK action; back-close on, input behind blocked.
    std::function<void(const std::string& titleKey, const std::string& descKey, std::function<void()> onClose)>
        openCommonInfo;
    // The daily player-status analytics event.
    std::function<void()> sendDailyPlayerStatus;
    // SendAppEventPlayerSessionStart(hours, kind) and SendAppEventPlayerADSource.
    std::function<void(int hours, int kind)> sendSessionStart;
    std::function<void()> sendAdSource;
    // UIManager's modal loading veil off.
    std::function<void()> hideLoadingVeil;
    // The lobby scene with the colour fade.
    std::function<void()> loadLobbyScene;

    std::vector<HookState> States() const {
      return {HOOK_STATE(isLobbyScene),   HOOK_STATE(isTitleScene),          HOOK_STATE(isLoadingScene),
              HOOK_STATE(onEventRecvLevelData), HOOK_STATE(takeRefreshLobby), HOOK_STATE(reloadLobby),
              HOOK_STATE(openCommonInfo), HOOK_STATE(sendDailyPlayerStatus), HOOK_STATE(sendSessionStart),
              HOOK_STATE(sendAdSource),   HOOK_STATE(hideLoadingVeil),       HOOK_STATE(loadLobbyScene)};
    }
  };
  static Hooks hooks;

  // Starts a sync: the version request, once reachability has taken its
  // first reading (IRVManager), however long that takes.
  void StartLoadData();
  // The start-up hand-over to the lobby, run right after StartLoadData.
  void MoveToLobbyScene();

  // The resume rule the UI root applies before it sets its refreshLobby flag
  // and calls StartLoadData: back from the background after a push or at
  // least a day away, and neither in a level still being played nor on the
  // title scene.
  static bool IsResumeSyncDue(bool openedFromPush, double secondsAway, bool inUnfinishedGame, bool inTitleScene);

  void WaitNetworkCheckTableVersion(const std::optional<ResPacketCheckTableVersion>& answer);
  void WaitNetworkLoadSpecCommonTable(const std::optional<ResPacketLoadGameTable>& answer);
  void OnEventCloseNewLevelPopup();

  // `data_info` of the table request: the names, in order, joined by "," between double quotes.
  static std::string TableListText(const std::vector<std::string>& tableNames);

  static void ResetClassState() { hooks = Hooks{}; }

 private:
  engine::Routine SendVersionRequest();
  engine::Routine WaitLobbyScene();
  // The table answer of a sync whose version answer was `serverVersions`.
  void OnTableAnswer(const std::optional<ResPacketLoadGameTable>& answer,
                     const std::optional<ResPacketCheckTableVersion>& serverVersions);
  // After a table answer: the stored rows, with the server's row of each
  // table that arrived, in the server's order.
  static ResPacketCheckTableVersion VersionsAfter(const ResPacketLoadGameTable& answer,
                                                  const ResPacketCheckTableVersion& serverVersions);
};
