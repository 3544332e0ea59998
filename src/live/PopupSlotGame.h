#pragma once
// The Halloween slot machine: three reels, one free spin a UTC day, paid
// spins at the event's coin price, and a lucky gauge whose tenth count makes
// the next spin free. A spin draws one reward row of the event by weight
// (the gameplay source), from the free table while the day's free spin
// waits, else from the paid one.
//
// What a spin pays and wins reaches the store in one write at the tap,
// before the reels turn: the coins, the reward, the used free spin and the
// gauge. The reels, the win effect and the reward popup only show it, so a
// kill at any moment loses nothing and grants nothing twice. Input is off
// from the tap until the result is shown, held by the spin routine itself.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ServerItemIndex.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/ProportionValue.h"
#include "net/PacketDataSpecEventReward.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class ServerDataHalloween;
class SlotGameReel;
class UserLocalHalloweenTime;

class PopupSlotGame : public Popup {
 public:
  static constexpr int MAX_LUCKY_GAUGE = 10;
  static constexpr int kReels = 3;
  static constexpr int kPayTableItems = 8;
  // The spin's schedule: a reel stops every 0.8 s from the press, the win
  // shows 0.2 s after the last has settled, its effect lasts 0.6 s, and
  // input comes back 1.0 s (0.3 s without a known reward) after the gauge.
  static constexpr double kReelStopGapSeconds = 0.8;
  static constexpr double kSettleSeconds = 0.2;
  static constexpr double kMatchEffectSeconds = 0.6;
  static constexpr double kInputBackSeconds = 1.0;
  static constexpr double kInputBackNoRewardSeconds = 0.3;
  static constexpr double kTimerTickSeconds = 0.1;
  static constexpr const char* kSpinHolder = "PopupSlotGame.Spin";

  // A pay-table label: the amount of the reward row at a list position.
  struct PayTableItem {
    int itemIndex = 0;
    engine::Text* txt = nullptr;
    engine::Image* icon = nullptr;
  };

  engine::GameObject* ObjView = nullptr;
  engine::GameObject* ObjButtonFreeSpin = nullptr;
  engine::GameObject* ObjButtonSpin = nullptr;
  engine::Slider* sliderLuckyGauge = nullptr;
  engine::Text* textLucyGaugeValue = nullptr;
  engine::GameObject* ObjReelMatchEffect = nullptr;
  engine::Text* textSpinCost = nullptr;
  engine::Text* textTimer = nullptr;
  engine::GameObject* objFreeSpinTimer = nullptr;
  engine::GameObject* ObjLucySlotMachine = nullptr;
  std::vector<PayTableItem> listPayTables;
  std::array<SlotGameReel*, kReels> slotGameReels{};

  // The current table's entries: share of the whole, position in the
  // record's reward list.
  std::vector<ProportionValue<int>> prob;
  std::vector<int> resultRealValue;
  PacketDataSpecEventReward reward;
  bool IsFreeSpinAction = false;

  void Start() override;
  void OnEventClose() override;

  void OnEventSpin();
  void OnEventFreeSpin();
  void ActionRewardClosed();
  // The row at a position of the record's reward list; a blank row past its end.
  PacketDataSpecEventReward GetReward(int index) const;
  // The sum of the weights of a table's rows.
  int64_t TotalProb(int tableType) const;

  // The reel symbol of a reward kind.
  static int GetImageIndex(int itemIndex);
  // "HalloweenSlot : " and the kind's name.
  static std::string GetAppEventCoinResultName(int itemIndex);
  // The three symbols a drawn row shows; a coin row mixes in other kinds,
  // drawn from the cosmetic source.
  static std::vector<int> ReelSymbols(const PacketDataSpecEventReward& row);
  // Whether a spin is under way (from the tap until input is back).
  bool IsSpinning() const { return spinning_; }
  // The gauge as the view shows it: the stored one once a spin has shown its result.
  int ShownLuckyGauge() const { return shownGauge_; }

  static void BuildView(engine::GameObject& root);

 private:
  // The free table (1) while the day's free spin waits, else the paid one (2).
  int CurrentTableType() const;
  void SetProb();
  void UpdateLuckyGauge();
  void SetButtons();
  void OpenShopPopup();
  // Draws, books and starts the reels; false (nothing changed) when the
  // table has nothing to draw or the booking was refused.
  bool RunSpin(int32_t price);
  engine::Routine RunSpinRoutine(int rewardIndex, int32_t rewardValue);
  engine::Routine WaitReelMatchEffect(int rewardIndex, int32_t rewardValue);
  engine::Routine CheckTime();
  void Update() override;

  bool spinning_ = false;
  // The spin under way used the day's free spin.
  bool usedDailyFreeSpin_ = false;
  int shownGauge_ = 0;
};
