#pragma once
// The player's profile: coins, the eight booster stocks, level progress, pay
// totals, daily-bonus and session times, sound switches, device id and
// country. It loads itself from the preference store when the first scene
// starts; every other part of the game reads and changes the profile only
// through here.
//
// Every write goes to disk at once (engine::Prefs::Save, atomic), so a crash
// or a kill right after a purchase, a reward or a cleared level loses
// nothing; nothing waits for the flush at quit. A failed save keeps the
// values in memory and the old file, and the next write tries again; the
// player is told once a run (hooks.tellSaveFailed).
//
// Each level's best score and stars are stored as entries of their own
// ("LvS_<level>", "LvP_<level>"); the one JSON text per table that stores of
// before hold ("LvS", "LvP") is still read and moves into entries at start.
//
// Coin and booster counts are 32-bit. Additions saturate at INT32_MAX, and a
// spend larger than the balance or the stock is refused and changes nothing,
// so a refused spend never leaves a negative count. The load raises a stored
// negative count to 0 and keeps the level within 1 and the level limit (in
// memory; the next save of the key writes it), and logs each such change and
// each value of the wrong type, which reads as its default.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "data/AbstractTimeData.h"
#include "data/ServerItemIndex.h"
#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "foundation/HookState.h"
#include "foundation/MonoSingleton.h"
#include "data/CommonUserLocalData.h"
#include "data/OfferData.h"
#include "data/BoosterPackType.h"
#include "net/FacebookUserData.h"
#include "data/ItemEarnedBy.h"
#include "data/RewardItemData.h"
#include "engine/ResetRegistry.h"

class PlayerDataManager : public MonoSingleton<PlayerDataManager> {
 public:
  static constexpr const char* KEY_COIN = "CCC";
  static constexpr const char* KEY_HEADER_BOOSTER = "Booster_";
  static constexpr const char* KEY_LEVEL = "LocalGid";
  static constexpr const char* KEY_HEADER_ALL_CLEAR_LEVEL_TAG = "AllClearedLevel";
  static constexpr const char* KEY_HEADER_LEVEL_SCORE = "LvS";
  static constexpr const char* KEY_HEADER_LEVEL_STAR = "LvP";
  static constexpr const char* KEY_OPTION_SOUND_BGM = "SoundBGM";
  static constexpr const char* KEY_OPTION_SOUND_EFFECT = "SoundEffect";
  static constexpr const char* KEY_SLOT_LUCY_GAUGE_VALUE = "SlotLuckyGaugeValue";
  static constexpr const char* KEY_DEVICE_ID = "Device";

  static constexpr int kBoosterKinds = static_cast<int>(BoosterType::Max);
  // No level above this has a stored score or stars, whatever level number
  // the store holds.
  static constexpr int32_t kMaxSavedLevelEntries = 100000;

  // Calls into the parts of the game that sit around the profile. An unset
  // hook does nothing (or answers false, or the default said).
  struct Hooks {
    // A test seam, so a test sees what is on disk when the sync is asked:
    // by default (and again after the reset) the live game-server link's
    // SyncUserDataToServer (raises its sync flag); none is made for it.
    std::function<void()> syncUserDataToServer = &PlayerDataManager::RaiseServerSync;
    // Set by the scene flow: the current scene is the game scene, or the level editor.
    std::function<bool()> isGameScene;
    std::function<bool()> isMapToolScene;
    // Set by the in-game HUD: CPanelGameUI.UpdateTextBoosterCount.
    std::function<void()> updateTextBoosterCount;
    // Set by the UI root: UIManager.holdOnUpdateCoin = hold.
    std::function<void(bool hold)> setHoldOnUpdateCoin;
    // Set by analytics: AppEventManager.SendAppEventCoinEarned and SendAppEventInGameItemEarned.
    std::function<void(int32_t gid, int32_t userCoinBefore, int32_t getCoin, int32_t userCoinAfter,
                       ItemEarnedBy earnedBy)>
        sendAppEventCoinEarned;
    std::function<void(BoosterType itemType, ItemEarnedBy earnedBy, int32_t numOfEarnedItem, int32_t price,
                       int32_t prevNumOfItem)>
        sendAppEventInGameItemEarned;
    // Set by the BI reporter: BQBIUser.Init and BQBIUser.ReportProgress(step).
    std::function<void()> biInit;
    std::function<void(int32_t step)> biReportProgress;
    // Set by the advert manager: sets AdNetworkManager.SelectedInterstitialCountryAD.
    std::function<void()> selectInterstitialCountryAD;
    // Set by the popups: the common alarm saying the progress could not be
    // saved. False when it cannot open yet; then the next failure asks again.
    std::function<bool()> tellSaveFailed;
    // Set by the timed events: appends their user records (each loads itself).
    std::function<void(CommonUserLocalData& records)> registerUserEventRecords;

    std::vector<HookState> States() const {
      return {HOOK_STATE(syncUserDataToServer),   HOOK_STATE(isGameScene),
              HOOK_STATE(isMapToolScene),
              HOOK_STATE(updateTextBoosterCount), HOOK_STATE(setHoldOnUpdateCoin),
              HOOK_STATE(sendAppEventCoinEarned), HOOK_STATE(sendAppEventInGameItemEarned),
              HOOK_STATE(biInit),                 HOOK_STATE(biReportProgress),
              HOOK_STATE(selectInterstitialCountryAD), HOOK_STATE(tellSaveFailed),
              HOOK_STATE(registerUserEventRecords)};
    }
  };
  static Hooks hooks;
  static void RaiseServerSync();
  // Whether a profile that knows no country asks the lookup service (one
  // GET through the game-server link) at its start. The shipped game does;
  // a run that must reach no network (GameWiring::InstallOffline, the test
  // programs) turns it off for the whole run, so the reset leaves it.
  static inline bool askCountry = true;

  // --- profile
  std::array<int32_t, kBoosterKinds> BoosterCount{};  // by BoosterType 0..7
  int32_t CurrentLevelNo = 1;  // the next level to play
  bool AllLevelCleared = false;
  std::map<int32_t, int32_t> dicPlayedLevelScore;      // level -> best score
  std::map<int32_t, int32_t> dicPlayedLevelStarPoint;  // level -> best stars
  int32_t PayCount = 0;
  float PayTotalDollar = 0;
  int32_t LastPayUnixTimeStamp = 0;
  bool EnabledDoubleShopCoin = false;
  int32_t StepPackageIndex = 0;  // 0..4
  int32_t SlotLuckyGaugeValue = 0;
  int32_t lastLevelStreakFailCount = 0;
  bool IsOnSoundBGM = true;
  bool IsOnSoundEffect = true;
  engine::DateTime lastRecvDailyBonusDateTime;  // local clock
  engine::DateTime lastLoginDateTime;           // local clock
  bool IsFirstAppInstall = true;
  bool IsFirstSession = true;
  bool IsFirstPlayer = true;
  std::string countryCode;
  int32_t NonPayingUserLevelThreshold = 100;
  int32_t lastPlayedLevel = -1;
  int32_t adsCount = 0;
  bool IsIPad = false;
  bool isBonusLevelClear = false;
  bool isSeansonSpinEventLevelClear = false;
  std::array<BoosterType, 5> enableBoosterIndexes{BoosterType::Hammer, BoosterType::CandyPack, BoosterType::HBomb,
                                                  BoosterType::VBomb, BoosterType::Shuffle};
  std::array<BoosterType, 3> enablePreBoosterIndexes{BoosterType::PrePlusMove, BoosterType::PreHBomb,
                                                     BoosterType::PreSimpleBomb};
  std::array<bool, 3> markPreBooster{};
  std::array<bool, 3> runPreBooster{};
  std::vector<std::unique_ptr<AbstractTimeData>> listTimes;
  OfferData offerData;
  std::unique_ptr<CommonUserLocalData> commonUserLocalData;
  std::map<std::string, int32_t> dicSyncToServerEtc;

  inline static int32_t firstGameLaunchTick = 0;  // seconds since 1970, local clock
  inline static std::string deviceID;

  PlayerDataManager();

  // Loads the profile, once; then starts the 0.1 s tick and, while no
  // country is stored, the country lookup.
  void Start() override;

  // --- coins
  int32_t Coin() const { return coin_; }
  // False (nothing changes) for a negative amount. Saturates at INT32_MAX.
  bool IncreaseCoin(int32_t incCoin);
  // False (nothing changes) for a negative amount or one above the balance.
  bool DecreaseCoin(int32_t decCoin);
  // A negative balance is stored as 0.
  void SetCoin(int32_t _coin);
  // Returns what a level took that could not be played: coins and the
  // stocks by BoosterType, all in one store write. Negative amounts and
  // kinds without a stock are skipped; nothing is written for nothing.
  void GiveBack(int32_t coins, const std::array<int32_t, kBoosterKinds>& boosters);

  // --- boosters
  // Reports the gain, then sets the stock through UpdateBoosterData. False
  // (no report, no change) for a kind without a stock, or for a negative
  // amount larger than the stock. Saturates at INT32_MAX.
  bool IncreaseBoosterData(BoosterType boosterType, int32_t incValue, ItemEarnedBy earnedBy);
  bool IncreaseBoosterData(ServerItemIndex itemIndex, int32_t incValue, ItemEarnedBy earnedBy);
  // max(0, count), all eight saved; the HUD counts are refreshed in the game
  // scene. A kind without a stock is ignored.
  void UpdateBoosterData(BoosterType boosterType, int32_t count);
  void SaveBoosterData();
  // Pays `price` coins for `count` more of a stocked booster (one offer);
  // coins and stocks go to disk in the same store write, so a kill never
  // keeps one without the other. With `earnedBy` the gain is reported as any
  // other gain of the stock is. False (nothing changes) for a kind without a
  // stock, a negative count or price, or a price above the balance.
  bool BuyBoosterWithCoin(BoosterType boosterType, int32_t price, int32_t count = 1,
                          std::optional<ItemEarnedBy> earnedBy = std::nullopt);
  // Position in enableBoosterIndexes; absent: 0 with needException, else -1.
  int GetBoosterUiIndexesFromBoosterType(BoosterType boosterType, bool needException) const;
  // PrePlusMove 0, PreHBomb 1, PreSimpleBomb 2, any other 0.
  static int GetPreBoosterIndex(BoosterType boosterType);
  void SetBuyBoosterPack(BoosterPackType packType);
  // One more of each, in memory only.
  void CheatGetMoreBooster();

  // --- rewards
  // Coin: the coins, the coin counter's hold flag, the coin-earned event.
  // The seven stocked boosters other than the shuffle: the stock, with the
  // gain reported as IncreaseBoosterData does. Any other item: nothing. A
  // negative count takes nothing away: it is refused and logged.
  void RewardServerItem(ServerItemIndex itemIndex, int32_t count, ItemEarnedBy earnedBy, int32_t gid,
                        bool holdOnUpdateCoin);
  // Pays `price` coins and grants each reward as RewardServerItem does; the
  // coins and the stocks reach the store in one write, so a kill never keeps
  // the spend without the rewards. False (nothing changes, nothing reported)
  // for a negative price or count, or a price above the balance.
  bool BuyRewardsWithCoin(int32_t price, const std::vector<RewardItemData>& rewards, ItemEarnedBy earnedBy,
                          int32_t gid, bool holdOnUpdateCoin);
  // Whether RewardServerItem grants anything for the item.
  static bool IsRewardItem(ServerItemIndex itemIndex);
  static std::string GetRewardCountValue(ServerItemIndex itemIndex, int32_t count);

  // --- level progress
  // After a clear: advances the newest level (never past the level limit),
  // keeps the best score and stars of the level, and saves.
  void UpdateLevelScore(int32_t gid, int32_t score, int32_t starPoint);
  void SaveCurrentLevel();
  // Brings a stored level above the level limit down to the limit, in memory
  // only: the stored level and its all-clear mark stay on disk until a limit
  // reaches them again (tables that lost their cache can hold fewer levels).
  // Called once the tables are loaded, and again when a sync raises the limit.
  void ApplyLevelLimit();
  bool IsLevelHeldAboveLimit() const { return levelHeldAboveLimit_; }
  // Consecutive losses of the current level ("lastLevelStreakFailCount"), saved at once.
  void SetLevelStreakFailCount(int32_t count);

  // --- pay information
  bool IsPayUser() const { return PayCount > 0; }
  bool IsHighLevelNonPayingUser() const {
    return PayCount <= 0 && CurrentLevelNo >= NonPayingUserLevelThreshold;
  }
  void SetNonPayingUserLevel(int32_t value) { NonPayingUserLevelThreshold = value; }
  void SavePayInfo();
  void IncStepPackageIndex();

  // --- times (stored as DateTimeText; a text that does not read back counts as absent)
  // Absent: now minus one day.
  void LoadLastDailyBonusDate();
  void SetDailyBonusReceived();
  static void SetSessionStartDateTimeString();
  static void SetSessionEndDateTimeString();
  static std::string GetSessionStartDateTimeString();
  static std::string GetSessionEndDateTimeString();

  // --- sound, slot machine, device, country
  void SaveOptionSound();
  void SaveSlotGameData();
  // The stored id, else the device's, stored once and never changed.
  static std::string GetDeviceID();
  // "IN", "ID" and "PH" (exact) select the country interstitial pacing.
  void checkCountryAD(const std::string& code);

  // --- timed offers
  template <class T>
  T* GetData() const {
    for (const auto& data : listTimes) {
      if (auto* found = dynamic_cast<T*>(data.get())) return found;
    }
    return nullptr;
  }

  // --- copies
  // {"Device", "LocalGid", "Booster_0".."Booster_7"}; "" on any error.
  std::string GetJsonSaveDataForBackup() const;
  // The server copy of the profile, as the profile upload sends it.
  FacebookUserData GetFacebookUserData() const;
  // Copies a server record into memory when its gid is above 0; saves nothing.
  void LoadData(const FacebookUserData& data);
  // Takes in the account's server copy after a social login without taking
  // anything away: the level, coins, stocks, pay totals and flags keep the
  // larger of the two sides, the daily bonus the later time; the rest stays
  // this device's. All of it reaches the store in one write. A copy whose gid
  // is not above 0 changes nothing.
  void MergeServerCopy(const FacebookUserData& copy);

  bool IsStarted() const { return started_; }

  // After a store write that failed: tells the player through
  // hooks.tellSaveFailed, once a run (the reset starts a new one).
  static void NoteSaveFailed();

  // Forgets the class-wide state (launch tick, device id, hooks), as at
  // process start. Tests call it between cases.
  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"PlayerDataManager", &ResetClassState};

 private:
  // One gain of a purchase or a reward: coins (booster NONE) or a stock.
  struct Gain {
    BoosterType booster = BoosterType::NONE;
    int32_t count = 0;
  };
  // Takes `price` and adds `gains`, then writes the coins and the eight
  // stocks in one store write. Stock gains are reported with `earnedBy`
  // when it is set; coin gains set the coin counter's hold flag and are
  // reported after the write. Refuses (false, nothing changes) a negative
  // price or count and a price above the balance.
  bool PayAndGain(int32_t price, std::span<const Gain> gains, std::optional<ItemEarnedBy> earnedBy, int32_t gid,
                  bool holdOnUpdateCoin);
  void SaveCoin();
  void MarkServerSync();
  engine::Routine TickTimeData();
  engine::Routine LookupCountry();

  int32_t coin_ = 0;
  inline static bool saveFailureTold_ = false;
  void SaveLevelPair();
  bool started_ = false;
  bool levelHeldAboveLimit_ = false;
};
