#pragma once
// The daily spin: a wheel of eight prizes. The first spin of each calendar
// day (local clock) is free and draws from the free table; every further
// spin costs 5 coins and draws from the premium table. The prize is shown
// in the reward popup, which offers to double some prizes for an advert.
//
// The draw is made at the tap, and the prize (with the coins of a paid spin,
// or the day's mark of the free one) reaches the store in one write before
// the wheel turns: the wheel and the reward popup only show what is already
// the player's, so a kill during the turn loses nothing and grants nothing
// twice. The buttons do nothing from the tap until the prize has landed.
#include <array>
#include <cstdint>

#include "data/ServerItemIndex.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "live/SpinWheel.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

struct dailySpinItemData {
  dailySpinItemData(ServerItemIndex rewardIndex_, int32_t rewardCount_, int prob_)
      : rewardIndex(rewardIndex_), rewardCount(rewardCount_), prob(prob_) {}
  ServerItemIndex rewardIndex;
  int32_t rewardCount;
  int prob;
};

class PopupDailySpinReward : public Popup {
 public:
  static constexpr int MaxItem = 8;
  static constexpr int32_t RetryCoinCount = 5;
  static constexpr double kResultWaitSeconds = 0.5;
  using Table = std::array<dailySpinItemData, MaxItem>;

  static const Table& itemDataFree();
  static const Table& itemDataPremium();
  // Whether a spin now is the day's free one: the last one was on an
  // earlier calendar day. One stored in the future keeps the spins paid
  // until its day has passed.
  static bool IsFreeSpinDay();
  // Whether the reward popup offers to double the prize of `slot`.
  static bool OffersDouble(int slot, bool spinByCoin);

  float duration = 5;
  int numOfRotation = 10;
  bool enableButton = true;
  bool spinByCoin = false;
  int selectedRewardItemDataIndex = -1;
  SpinWheel wheel;
  std::array<engine::GameObject*, 2> ObjsSpinButton{};
  engine::GameObject* objCloseButton = nullptr;
  engine::Image* boardImage = nullptr;
  std::array<const char*, 2> boardSprites{"wheel/free", "wheel/premium"};
  std::array<engine::Image*, MaxItem> ImageRewardItems{};
  std::array<engine::Text*, MaxItem> TextRewardItemValues{};
  engine::Text* TextRetryCoinCount = nullptr;
  engine::RectTransform* BGRectTransform = nullptr;

  void Start() override;
  void Update() override;
  void OnEventClose() override;

  void OnPressSpin();
  void UpdateSpinData();

  static void BuildView(engine::GameObject& root);

 private:
  const Table& ActiveTable() const;
  // Draws, pays and grants in one store write; false when nothing was taken.
  bool DrawAndGrant(bool free);
  engine::Routine waitSpinResult();
  bool shownFree_ = false;
  float bgInsetShown_ = -1;
};
