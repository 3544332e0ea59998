#pragma once
// The record of the level being played, one for the app: written by the
// level start, the shop, the purchases and the boosters; read by the
// game-server level logs and by analytics. A stack keeps its last push at
// the back.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"
#include "foundation/HookState.h"

class CurrentLevelCache {
 public:
  // -1 from every level start until the game server's level-start answer
  // brings the level's game key; the level-end log sends nothing while -1.
  inline static int32_t GameKey = 0;
  inline static bool HadShopOpened = false;
  inline static bool HadPaidBefore = false;  // written by the level-start log
  inline static bool IsLevelEndedWithSuccess = false;
  inline static int32_t InitialCoin = 0;     // written by the level-start log
  inline static int32_t InitialMoveCount = 0;
  inline static int32_t CoinMoveCount = 0;   // continues bought with coins
  inline static int32_t ADMoveCount = 0;     // continues paid by an advert
  inline static std::vector<int32_t> IAPProductStack;  // product index of each store purchase
  inline static std::vector<int32_t> CoinItemStack;    // item id of each coin purchase
  // Pre-level booster slots 0 to 2, then Shuffle 3, VBomb 4, HBomb 5, CandyPack 6, Hammer 7.
  inline static std::array<int32_t, 8> UsedBoosterCounts{};
  inline static bool PaidBeforeLevel = false;

  // What the level controller holds at the level's end.
  struct PlayState {
    int32_t remainMoveCount = 0;
    int32_t leftGoalCount = 0;  // the goal counters left, summed
    int32_t starPoint = 0;
  };
  // The level's figures as the game-complete report takes them.
  struct LevelFigures {
    int32_t gid = 0;
    int32_t initialCoin = 0;
    int32_t initialMoveCount = 0;
    bool paidBefore = false;
    bool paidDuring = false;
    bool isLevelCleared = false;
    bool hadEnteredShop = false;
    float iapAmount = 0;  // dollars
    int32_t purchaseMoveCoin = 0;
    int32_t purchaseMoveAD = 0;
    int32_t iapCount = 0;
    int32_t coinProductPurchaseCount = 0;
    int32_t usedBoosterCount = 0;
    int32_t leftMoveCount = 0;
    int32_t leftLevelGoalCount = 0;
    int32_t starCount = 0;  // 0 unless cleared
  };

  struct Hooks {
    // Filled by the level controller: its state, nothing while no level runs.
    std::function<std::optional<PlayState>()> playState;
    // Filled by the level model: the level being played, nothing without one.
    std::function<std::optional<int32_t>()> playingGid;
    // Filled by the purchase manager: the list price text (US cents) of a product index.
    std::function<std::string(int32_t productIndex)> priceDollar;
    // Filled by analytics: the game-complete report.
    std::function<void(const LevelFigures&)> sendGameComplete;

    std::vector<HookState> States() const {
      return {HOOK_STATE(playState), HOOK_STATE(playingGid), HOOK_STATE(priceDollar), HOOK_STATE(sendGameComplete)};
    }
  };
  static Hooks hooks;

  // Hands the level's figures to the game-complete report. From the lobby,
  // with no level running, the level's part reads as zeros.
  static void LogAppEvent(bool IsLevelCleared);
  static LevelFigures Figures(bool IsLevelCleared);
  // The level start's reset; `paidBefore` is the profile's IsPayUser().
  static void Reset(bool paidBefore);
  // The record of a fresh start, and the hooks empty.
  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"CurrentLevelCache", &ResetForTests};
};
