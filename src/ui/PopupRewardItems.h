#pragma once
// What the player has just received: one to three items with their icons
// and counts, a move count, or a message from customer service. Its openers
// grant the items themselves; the popup's one grant is the double reward,
// which a rewarded advert pays and a fresh popup shows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/RewardItemData.h"
#include "data/ServerItemIndex.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PopupRewardItems : public Popup {
 public:
  static constexpr int kSlots = 3;
  // How far apart the slots stand in the row.
  static constexpr float kSlotGap = 200;
  static constexpr double kClaimDelaySeconds = 2.0;

  engine::GameObject* gridRoot = nullptr;
  std::array<engine::Image*, kSlots> ImageRewardItem{};
  std::array<engine::GameObject*, kSlots> items{};
  engine::GameObject* ObjButtonRewardVideoAD = nullptr;
  engine::GameObject* ObjButtonClaim = nullptr;
  engine::GameObject* ObjUserCSRewardPanel = nullptr;
  engine::Text* TextUserCSRewardMessage = nullptr;
  std::array<ServerItemIndex, kSlots> rewardItemIndex{ServerItemIndex::None, ServerItemIndex::None,
                                                      ServerItemIndex::None};
  std::array<engine::Text*, kSlots> TextRewardValue{};
  std::array<engine::Text*, kSlots> TextMoveValue{};
  std::vector<int32_t> RewardCount;
  RewardItemData recvedRewardItemData;

  void Start() override;
  void OnEventClose() override;

  void SetData(ServerItemIndex item_index, int32_t value, bool enalbeRewardVideoAD);
  void SetData(bool isMove, ServerItemIndex item_index, int32_t value, int32_t moveCount, bool enalbeRewardVideoAD);
  void SetData(const std::vector<RewardItemData>& data);
  void SetDataUserCSReward(int32_t item_index, int32_t value, const std::string& csRewardMessage);
  void SetData(int32_t item_index, int32_t value, int32_t buffTimeSec);
  void SetGrid(int count);
  void SetItem(int index, ServerItemIndex item_index, int32_t value);
  void SetItem(int index, ServerItemIndex item_index, int32_t value, bool isMoveItem, int32_t move);

  void OnPressClaim();
  void OnPressDoubleRewardForWatchAD();
  void RecevieRewardWatchAD(bool success);

  // The view of the kind's template.
  static void BuildView(engine::GameObject& root);

 private:
  void ShowAdvertOffer(bool enalbeRewardVideoAD);
  void SetIcon(int index, ServerItemIndex item_index);
  engine::Routine DelayActivateClaimButton();
};
