/*
 * Runs a table sync as a chain of callbacks, and apart from it the start-up hand-over to the
 * lobby. The version answer picks the tables to request, the table answer loads them and settles
 * the player's level, and a last routine waits for the lobby before it speaks to the player. The
 * chain ends early when no version list comes or nothing is out of date. Its last two steps share
 * waitOpenPopupNewLevel, set by the one and consumed by the other. The hand-over does not wait for
 * the chain, so the tables may come before or after the lobby shows.
 */
#include "data/GameDataLoadManager.h"

#include <algorithm>

#include "data/DateTimeText.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"
#include "foundation/GlobalSetting.h"
#include "foundation/IRVManager.h"
#include "foundation/Utils.h"
#include "net/NetRequestLoadGameTable.h"
#include "net/NetworkManager.h"

GameDataLoadManager::Hooks GameDataLoadManager::hooks;
static const engine::ClassStateReset kClassStateReset{"GameDataLoadManager", &GameDataLoadManager::ResetClassState};

namespace {

bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// The result points into the caller's list, so that list must outlive it; a temporary must not be
// passed. A missing list and a missing row both give nullptr, which callers read as "no version
// held".
const PacketDataTableVersion* FindRow(const std::optional<ResPacketCheckTableVersion>& list, const std::string& name) {
  if (!list || !list->m_DATA_VERSION) return nullptr;
  for (const PacketDataTableVersion& row : *list->m_DATA_VERSION)
    if (row.table_name == name) return &row;  // the first row of a name counts
  return nullptr;
}

// Whether the answer brought the table of this server name.
bool Received(const ResPacketLoadGameTable& answer, const std::string& name) {
  // A table counts as arrived once its field is set, whatever it holds.
  if (name == "coin_price") return answer.m_spec_coin_price.has_value();
  if (name == "option") return answer.m_spec_option.has_value();
  if (name == "game") return answer.m_spec_game.has_value();
  if (name == "game_map") return answer.m_spec_game_map.has_value();
  if (name == "event") return answer.m_spec_event.has_value();
  if (name == "event_reward") return answer.m_spec_event_reward.has_value();
  return false;  // "item" and names the game does not know have no table here
}

// Adds the seconds to the epoch with no time zone shift; Local is only the kind given to the
// result.
engine::DateTime FromTimestamp(int64_t seconds) {
  return engine::DateTime::FromTicks(engine::DateTime::kUnixEpochTicks + seconds * engine::DateTime::kTicksPerSecond,
                                     engine::DateTimeKind::Local);
}

}  // namespace

// For example, "game" and "game_map" give "game,game_map" with the double quotes part of the text.
// An empty list would give just the two quotes, but the sync returns before it asks for nothing.
std::string GameDataLoadManager::TableListText(const std::vector<std::string>& tableNames) {
  std::string text = "\"";
  for (size_t i = 0; i < tableNames.size(); ++i) {
    if (i > 0) text += ",";
    text += tableNames[i];
  }
  return text + "\"";
}

// A push replaces only the time test; the two scene tests still apply. The day is inclusive: 86400
// seconds away is due, 86399 is not.
bool GameDataLoadManager::IsResumeSyncDue(bool openedFromPush, double secondsAway, bool inUnfinishedGame,
                                          bool inTitleScene) {
  constexpr double kDay = 86400.0;
  return (openedFromPush || secondsAway >= kDay) && !inUnfinishedGame && !inTitleScene;
}

void GameDataLoadManager::StartLoadData() { StartRoutine(SendVersionRequest()); }

engine::Routine GameDataLoadManager::SendVersionRequest() {
  // Reachability reads Offline until its first reading, and an Offline push is
  // dropped; after the reading, Offline means no network, and the push is dropped.
  co_await engine::WaitUntil{[] { return IRVManager::IsFirstReadingTaken(); }};
  NetRequestLoadGameTable::RequestCheckTableVersion(NetReqCompleteHandler<ResPacketCheckTableVersion>(
      this, [this](const std::optional<ResPacketCheckTableVersion>& answer) { WaitNetworkCheckTableVersion(answer); }));
}

void GameDataLoadManager::WaitNetworkCheckTableVersion(const std::optional<ResPacketCheckTableVersion>& answer) {
  std::optional<ResPacketCheckTableVersion> stored = LocalDataManager::GetTableVersion();
  ServerDataTable::Instance()->InitTable();
  engine::Prefs::SetInt(kLastVerKey, GlobalSetting::ConfigData.AppVersionNumber);
  // Without a version list the sync ends here, so neither the level nor the new-level flag is
  // touched.
  if (!answer || !answer->m_DATA_VERSION) return;

  std::vector<std::string> tables;
  for (const PacketDataTableVersion& row : *answer->m_DATA_VERSION) {
    const PacketDataTableVersion* mine = FindRow(stored, row.table_name);
    // Version and file are both needed: with version 5 stored and 5 on the server, the table is
    // still requested when its local file is gone. A stored version above the server's also counts
    // as current.
    const bool current = !allTableReload && mine != nullptr && mine->table_version >= row.table_version &&
                         LocalDataManager::ExistLocalTableFile(row.table_name);
    if (!current) tables.push_back(row.table_name);
  }
  if (tables.empty()) return;

  // The versions are stored when the tables have come (OnTableAnswer), not before.
  ResPacketCheckTableVersion serverVersions = *answer;
  // The handler holds its own copy of the version list, because the answer passed in by reference
  // may be gone when the tables come.
  NetRequestLoadGameTable::Request(
      NetReqCompleteHandler<ResPacketLoadGameTable>(
          this,
          [this, serverVersions](const std::optional<ResPacketLoadGameTable>& tableAnswer) {
            OnTableAnswer(tableAnswer, serverVersions);
          }),
      TableListText(tables));
}

ResPacketCheckTableVersion GameDataLoadManager::VersionsAfter(const ResPacketLoadGameTable& answer,
                                                              const ResPacketCheckTableVersion& serverVersions) {
  std::optional<ResPacketCheckTableVersion> stored = LocalDataManager::GetTableVersion();
  ResPacketCheckTableVersion result = serverVersions;
  // Starts from an empty list but keeps the other fields of the server's answer.
  result.m_DATA_VERSION.emplace();
  for (const PacketDataTableVersion& row : serverVersions.m_DATA_VERSION.value_or(std::vector<PacketDataTableVersion>{})) {
    if (Received(answer, row.table_name)) {
      result.m_DATA_VERSION->push_back(row);
    } else if (const PacketDataTableVersion* mine = FindRow(stored, row.table_name)) {
      // A table that did not come keeps its old row, so it still looks older at the next sync. One
      // with no old row is left out, which also gets it requested again. Stored rows the server no
      // longer lists drop out.
      result.m_DATA_VERSION->push_back(*mine);
    }
  }
  return result;
}

void GameDataLoadManager::WaitNetworkLoadSpecCommonTable(const std::optional<ResPacketLoadGameTable>& answer) {
  // With no version list to go with them, the tables are loaded but no version is stored.
  OnTableAnswer(answer, std::nullopt);
}

void GameDataLoadManager::OnTableAnswer(const std::optional<ResPacketLoadGameTable>& answer,
                                        const std::optional<ResPacketCheckTableVersion>& serverVersions) {
  // Read before the tables load, as loading can change MAX_LEVEL and the growth test below needs
  // the earlier value.
  const int32_t oldLimit = ServerDataTable::MAX_LEVEL;
  ServerDataTable* table = ServerDataTable::Instance();
  table->SetTable(answer);
  table->LoadTableFromLocalFile();
  if (answer && serverVersions) {
    // All or nothing: a table refused or not written keeps every old version,
    // so the whole set is asked for again and the level pair never splits.
    std::string unkept;
    // Only tables that arrived are checked; one that is merely absent does not hold back the
    // versions of the others.
    for (const PacketDataTableVersion& row : serverVersions->m_DATA_VERSION.value_or(std::vector<PacketDataTableVersion>{}))
      if (Received(*answer, row.table_name) && !table->IsSaved(LocalDataManager::GetTableFileName(row.table_name)))
        unkept += (unkept.empty() ? "" : ", ") + row.table_name;
    if (unkept.empty())
      LocalDataManager::SaveTableVersion(VersionsAfter(*answer, *serverVersions));
    else
      engine::Log::Warning("table sync: " + unkept + " not kept; no new version stored");
  }

  // Clears what an earlier sync may have left, so the notice depends on this answer alone.
  waitOpenPopupNewLevel = false;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  profile->SetNonPayingUserLevel(table->AD_REWARD_GAME_LEVEL);
  const int32_t newLimit = ServerDataTable::MAX_LEVEL;
  // A stored level the old limit held back comes back as far as the new one allows.
  if (profile->IsLevelHeldAboveLimit()) profile->ApplyLevelLimit();
  // A player who finished everything at level 100 moves to 101 when the limit becomes 120.
  // Clearing the flag keeps the next sync from raising the level again.
  if (profile->AllLevelCleared && profile->CurrentLevelNo < newLimit) {
    profile->AllLevelCleared = false;
    profile->CurrentLevelNo += 1;
    profile->SaveCurrentLevel();
    waitOpenPopupNewLevel = true;
  } else if (newLimit > oldLimit && profile->CurrentLevelNo >= oldLimit - 20) {
    waitOpenPopupNewLevel = true;
  }
  StartRoutine(WaitLobbyScene());
}

engine::Routine GameDataLoadManager::WaitLobbyScene() {
  auto inLobby = [] { return Ask(hooks.isLobbyScene); };
  co_await engine::WaitUntil{inLobby};
  co_await engine::NextFrame{};
  if (Ask(hooks.isLoadingScene)) co_return;
  Call(hooks.onEventRecvLevelData);
  if (!waitOpenPopupNewLevel) co_return;
  // Cleared before the popup opens, so another routine still waiting from an earlier sync does not
  // show it twice.
  waitOpenPopupNewLevel = false;
  // The reload comes first because it closes all popups, and would take the notice with it.
  if (Ask(hooks.takeRefreshLobby)) Call(hooks.reloadLobby);
  if (hooks.openCommonInfo) hooks.openCommonInfo(kNoticeTitle, kNoticeDesc, [this] { OnEventCloseNewLevelPopup(); });
}

void GameDataLoadManager::OnEventCloseNewLevelPopup() {
  // Reloads only a list built for fewer levels than the limit: 100 built against 120 reloads, 120
  // built does not.
  if (Ask(hooks.isLobbyScene) && LobbyLoadedLevelBallCount < ServerDataTable::MAX_LEVEL) Call(hooks.reloadLobby);
}

void GameDataLoadManager::MoveToLobbyScene() {
  const engine::DateTime now = engine::Clock::Now();
  const int32_t last = engine::Prefs::GetInt(kLastLoginTimeKey, 0);
  // Compares calendar days, not elapsed hours: 23:59 to 00:01 counts as a new day. A stored 0
  // means no earlier login, and nothing is sent.
  if (last > 0 && FromTimestamp(last).Date().Ticks() != now.Date().Ticks()) Call(hooks.sendDailyPlayerStatus);
  engine::Prefs::SetInt(kLastLoginTimeKey, Utils::ConvertToTimestamp(now));
  Call(hooks.hideLoadingVeil);

  if (Ask(hooks.isTitleScene)) {
    auto send = [](int hours, int kind) {
      if (hooks.sendSessionStart) hooks.sendSessionStart(hours, kind);
    };
    // Whole minutes and hours from a stored local time to now.
    auto since = [&now](const std::string& text) -> std::optional<std::pair<int64_t, int64_t>> {
      std::optional<engine::DateTime> then = DateTimeText::Parse(text, engine::DateTimeKind::Local);
      if (!then) return std::nullopt;
      // Division drops the remainder toward zero: 150 minutes give 2 hours, and a time 30 seconds
      // ahead of the clock gives 0 minutes, not a negative count.
      const int64_t seconds = (now.Ticks() - then->Ticks()) / engine::DateTime::kTicksPerSecond;
      return std::make_pair(seconds / 60, seconds / 3600);
    };
    const int sessionMinutes = ServerDataTable::Instance()->SessionTimeMinute;
    PlayerDataManager* profile = PlayerDataManager::Instance();
    const std::string end = PlayerDataManager::GetSessionEndDateTimeString();
    const std::string start = PlayerDataManager::GetSessionStartDateTimeString();
    if (profile->IsFirstAppInstall) {
      // The hours also carry markers: -1 for a first install, -101 for an end time ahead of the
      // clock, -100 when neither stored time can be read.
      send(-1, 2);
    } else if (auto fromEnd = end.empty() ? std::nullopt : since(end)) {
      if (fromEnd->first < 0)
        send(-101, 1);
      else if (fromEnd->first >= sessionMinutes)
        send(static_cast<int>(fromEnd->second), 1);
    } else if (auto fromStart = start.empty() ? std::nullopt : since(start)) {
      if (fromStart->first >= sessionMinutes) send(static_cast<int>(fromStart->second), 1);
    } else {
      send(-100, 1);
    }
    Call(hooks.sendAdSource);
  }
  // Must follow the block above, which measures from the previous start time.
  PlayerDataManager::SetSessionStartDateTimeString();
  Call(hooks.loadLobbyScene);
}
