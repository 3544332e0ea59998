#pragma once
// What every game-server request carries from outside the net layer, and the
// store codes. The values the player profile, the social link, the level
// controller and analytics own come in through hooks, so this layer needs
// none of them; an unset hook gives the value of a fresh install ("", 0,
// false, nothing).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/HookState.h"
#include "foundation/StoreMarket.h"
#include "net/FacebookUserData.h"

class NetCommonData {
 public:
  // The device code of a store market: "android", "ios", "amazon", "onestore", "f".
  static std::string GetStoreMarket(StoreMarket market);
  // That of GlobalSetting::storeMarket.
  static std::string GetStoreMarket();

  // The reachability monitor's verification address (setting "ReachabilityCheckURL").
  static std::string ReachabilityCheckURL();

  // A level's figures at its end, for the level-end log.
  struct LevelEndFigures {
    std::vector<int32_t> leftGoalCounts;  // each collect target's remaining count
    int32_t leftMoveCount = 0;
    int32_t starPoint = 0;                // stars reached
    int32_t usedMoveCount = 0;            // turns ended in the level
  };

  // The level being played, for the level logs.
  struct PlayingLevel {
    int32_t gid = 0;
    int32_t moveCount = 0;
  };

  struct Hooks {
    // Filled by the player profile: PlayerDataManager::GetDeviceID().
    std::function<std::string()> deviceId;
    // Filled by the player profile: the coin balance and IsPayUser().
    std::function<int32_t()> coin;
    std::function<bool()> isPayUser;
    // Filled by the player profile: its server copy, for the dormant
    // profile upload.
    std::function<FacebookUserData()> userDataRecord;
    // Filled by the social account link: the access token, nothing without a login.
    std::function<std::optional<std::string>()> accessToken;
    // Filled by the level controller (goal counters, moves, stars) and the
    // analytics temp box (used moves).
    std::function<LevelEndFigures(bool cleared)> levelEndFigures;
    // Filled by the level model (MapData::main): nothing without a level.
    std::function<std::optional<PlayingLevel>()> playingLevel;

    std::vector<HookState> States() const {
      return {HOOK_STATE(deviceId),       HOOK_STATE(coin),         HOOK_STATE(isPayUser),
              HOOK_STATE(userDataRecord), HOOK_STATE(accessToken),  HOOK_STATE(levelEndFigures),
              HOOK_STATE(playingLevel)};
    }
  };
  static Hooks hooks;

  static std::string DeviceId();
  static std::string AccessToken();  // "" without a login
  static int32_t Coin();
  static bool IsPayUser();
  static FacebookUserData UserDataRecord();  // an empty record while unset
  static LevelEndFigures GetLevelEndFigures(bool cleared = false);
  static std::optional<PlayingLevel> GetPlayingLevel();

  static void ResetForTests();
};
