#pragma once
// The tables the game server publishes (coin prices, options, timed events
// and their rewards), kept for the whole run, and the level catalogue that
// its level and sub-board rows fill (Catalogue()), which the board, the ui
// and the app read. A table answer of the sync is applied with
// SetTable and stored with LoadTableFromLocalFile, which also fills every
// table the answer lacked from the local cache (else the packed copies).
// A table is checked before it replaces the one in use: an empty table, or
// level and sub-board rows that the level reader refuses, that could not be
// played (LevelPlayCheck) or that do not make a pair (a level's sub-board
// missing), are refused and logged. A cached table cut to nothing is
// deleted and its version forgotten, as is one that does not read. The
// level rows and the sub-board rows are taken only as a checked pair, from
// the server and from the cache alike.
// The option table becomes typed settings with defaults in code; a setting
// changes only when its key is present.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "data/LiteDailyBonusTable.h"
#include "data/ServerItemIndex.h"
#include "foundation/HookState.h"
#include "foundation/MonoSingleton.h"
#include "level/LevelCatalogue.h"
#include "net/PacketDataLanguageData.h"
#include "net/PacketDataSpecCoin.h"
#include "net/PacketDataSpecEvent.h"
#include "net/PacketDataSpecEventReward.h"
#include "net/ResPacketLoadGameTable.h"
#include "engine/ResetRegistry.h"

namespace engine {
class Text;
}

class ServerDataTable : public MonoSingleton<ServerDataTable> {
 public:
  // --- settings from options (class-wide ones first)
  inline static int32_t MAX_LEVEL = 40;
  int SessionTimeMinute = 10;
  bool EnableVantrelCrossPromotion = false;
  int AD_REWARD_GAME_LEVEL = 100;
  std::array<int, 7> TutorialOpenLevel{};
  int InterstitalGameClearCount = 5;
  int InterstitialGamePlayTime = 180;
  int HalloweenAutoPopup = 1;

  // --- fixed in this build
  inline static int32_t PRICE_COIN_CONTINUE_GAME = 9;
  int StarterPackViewLevel = 20;
  int StarterPackNextTime = -1;
  int StarterPackDurationTime = 0;
  bool StarterPackView = false;
  bool SpecialOfferView = false;
  bool EnableAndroidAppQuitCrossPromotionPopup = false;
  std::string faqCsUrl;  // the settings file's "faqCsUrl"

  // --- tables (a row key seen twice keeps its first row)
  std::map<int32_t, PacketDataSpecCoin> m_dicTableCoin;
  // The coin rows' lids in the order the table sent them (the shop sells them so).
  std::vector<int32_t> listCoinOrder;
  // The coin rows in the order they arrived; rows put in the map by other
  // means follow, by lid.
  std::vector<const PacketDataSpecCoin*> CoinRowsInOrder() const;
  std::map<std::string, std::string> m_dicTableOption;
  std::map<int32_t, PacketDataSpecEvent> m_dicTableEvent;
  std::map<int32_t, PacketDataSpecEventReward> m_dicTableEventReward;
  std::map<std::string, PacketDataLanguageData> m_dicTableLang;
  std::vector<std::string> listLoadedTable;  // local file names applied since InitTable
  // Of those, the ones kept: their file written, or memory-only tables. Only
  // these may have their new version stored.
  std::vector<std::string> listSavedTable;
  std::optional<ResPacketLoadGameTable> serverTable;
  LiteDailyBonusTable dailyBonusTable;
  inline static const std::array<const char*, 14> listLangConvertFormatType = {
      "[LEVEL]", "[POINT]", "[STAR]",      "[COUNT]",    "[EPISODE]", "[STAGE]", "[NAME]",
      "[USER_NAME]", "[ITEM_NAME]", "[CURRENCY]", "[TIME]", "[SALE]", "[COIN]", "[TOKEN]"};
  std::optional<std::vector<int>> listEnabledLocalPushIndex;  // made on first use

  // The level and sub-board rows taken, from which levels are built.
  LevelCatalogue& Catalogue() { return levelCatalogue; }
  const LevelCatalogue& Catalogue() const { return levelCatalogue; }

  // Calls into the timed-event registry, which sits above the table store.
  // Unset does nothing.
  struct Hooks {
    // CommonServerDataTable.LoadTableSpecSeasonEvent / ...EventReward.
    std::function<void(const std::vector<PacketDataSpecEvent>& rows)> loadTableSpecSeasonEvent;
    std::function<void(const std::vector<PacketDataSpecEventReward>& rows)> loadTableSpecSeasonEventReward;

    std::vector<HookState> States() const {
      return {HOOK_STATE(loadTableSpecSeasonEvent), HOOK_STATE(loadTableSpecSeasonEventReward)};
    }
  };
  static Hooks hooks;

  ServerDataTable();

  // --- table intake
  void InitTable() {
    listLoadedTable.clear();
    listSavedTable.clear();
  }
  void SetTable(const std::optional<ResPacketLoadGameTable>& answer);
  void LoadTableFromLocalFile();
  bool LoadGameLevelDataFromLocalFile();
  bool LoadGameMapDataFromLocalFile();
  void LoadTableSpecEvent(const std::vector<PacketDataSpecEvent>& rows);
  void LoadTableSpecEventReward(const std::vector<PacketDataSpecEventReward>& rows);
  bool IsLoaded(const std::string& fileName) const;
  bool IsSaved(const std::string& fileName) const;
  // Puts level and sub-board rows into the catalogue when they check: both
  // non-empty, every sub-board each level names present, every level built
  // by the level reader. Otherwise the catalogue keeps what it had and the
  // reason is returned. `quiet` as LevelRowMaker::InstallLevelPair's.
  std::optional<std::string> InstallLevelPair(const std::vector<PacketGameLevelData>& levels,
                                              const std::vector<PacketGameMapData>& maps, bool* quiet = nullptr);
  // A level the player asked for did not read from the rows in use (a hole
  // in a cached table, a row that never checked): the stored versions of
  // both level tables are forgotten, so the next sync fetches them again.
  static void ForgetLevelPairVersions();

  // --- lookups
  int GetTutorialIndex(int level) const;
  static ServerItemIndex GetBoosterItemIndex(BoosterType boosterType);
  static BoosterType GetBoosterTypeFromServerItemIndex(int itemIndex);
  static bool IsLockedLevel(int gid) { return gid > MAX_LEVEL; }
  static int GetLimitLevel() { return MAX_LEVEL; }
  bool IsEnableLocalPush(int index);

  // --- options to settings: only when the key is present
  void SetOptionValue(const std::string& key, int& target) const;
  void SetOptionValue(const std::string& key, bool& target) const;
  void SetOptionValue(const std::string& key, std::string& target) const;
  // A decimal integer with surrounding white space and a leading sign.
  static std::optional<int32_t> ParseInt(const std::string& text);

  // --- language (nothing fills the table in this build)
  static std::string GetLangCode(const std::string& systemLanguage);
  static std::string GetLangCode();
  void LoadLangTableFromLocalFile();
  void LoadLangTable(const std::vector<PacketDataLanguageData>& rows);
  std::string GetLangValue(const std::string& key) const;
  std::string GetLangValueParam(const std::string& key, int level, int point, int star, int count, int episode,
                                int stage, const std::string& name, const std::string& userName,
                                const std::string& itemName, const std::string& time, int sale, int coin,
                                int token) const;

  // The label shows GetLangValue(key) / GetLangValueParam(...); a null label is skipped.
  void SetLangValue(engine::Text* label, const std::string& key) const;
  void SetLangValueParam(engine::Text* label, const std::string& key, int level, int point, int star, int count,
                         int episode, int stage, const std::string& name, const std::string& userName,
                         const std::string& itemName, const std::string& time, int sale, int coin, int token) const;
  void SetFont(engine::Text*) const {}

  // Class-wide settings and hooks back to a fresh start.
  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"ServerDataTable", &ResetClassState};

 private:
  void ApplyCoinRows(const std::vector<PacketDataSpecCoin>& rows);
  void ApplyOptionRows(const std::vector<PacketDataOption>& rows);
  void ApplyOptions();
  void MarkLoaded(const std::string& fileName);
  void MarkSaved(const std::string& fileName);
  void SaveRows(const std::string& fileName, const std::string& json);
  void ApplyLevelPair(const std::optional<std::vector<PacketGameLevelData>>& levels,
                      const std::optional<std::vector<PacketGameMapData>>& maps);
  // A load keeps the model in place when it reads the very texts that model
  // was made from and nothing has changed it since (the rule is beside the
  // record, in the .cpp); else it does the full work.
  void LoadLevelPairFromLocalFile();
  // The rows taken as they are, past the checks. Sub-board rows with no
  // level rows in the model first load the cached level rows.
  void ReceiveLevelRows(const std::vector<PacketGameLevelData>& rows);
  void ReceiveMapRows(const std::vector<PacketGameMapData>& rows);

  LevelCatalogue levelCatalogue;
  bool levelPairInstalled_ = false;  // by SetTable, until LoadTableFromLocalFile
};
