#pragma once
// The reward boxes after a won bonus level: three closed boxes, the first
// opened free, each further one for 3 coins (or a rewarded advert for
// high-level players who never paid), the last two at once for 5 coins.
// Each box draws one reward from a weighted table and grants it. Closing
// goes on to the level clear popup.
//
// A box is looked at (still closed, the price payable) before anything is
// taken; its reward is drawn first and then paid for and granted in one
// store write, before the box shows it: a refused open takes nothing, and
// a kill at any moment keeps the coins and the reward together.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardBoxProbData.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PopupBonusLevelClearReward : public Popup {
 public:
  static constexpr int kBoxes = 3;
  // The template of a shown reward: child 0 its icon, child 2 its count.
  static constexpr const char* kRewardItem = "PopupBonusLevelClearReward/RewardItem";
  // The name an opened box takes.
  static constexpr const char* kOpenedName = "blank";

  bool openAll = false;
  // Price icons: entry 0 the advert's, entry 1 the coin's.
  std::vector<std::string> iconPrice{"icon/play", "icon/coin"};
  engine::GameObject* buttonOpenAll = nullptr;
  engine::GameObject* ObjRewardBox[kBoxes] = {};
  engine::GameObject* ObjRewardBoxOpenAnimation[kBoxes] = {};
  engine::Text* TextPriceCoin[kBoxes] = {};
  engine::GameObject* EnhancedEffect[kBoxes] = {};
  engine::GameObject* ObjCloseButton = nullptr;
  engine::GameObject* ObjBaseRewardItem = nullptr;
  int PRICE_COIN_FOR_OPEN = 3;
  int PRICE_COIN_FOR_OPEN_ALL = 5;
  int remainRewardBoxCount = kBoxes;
  int totalDiceValue = 0;
  bool IsPriceTypeAD = false;
  std::vector<RewardBoxProbData> listProbTable = DefaultTable();
  bool isAnimate = false;

  // The reward table, in draw order; its weights add up to 1000.
  static std::vector<RewardBoxProbData> DefaultTable();
  // The entry a draw of r (0 to the weights' sum - 1) falls into: the first
  // whose running sum of weights exceeds r; -1 when none does.
  static int PickIndex(const std::vector<RewardBoxProbData>& table, int r);

  void Start() override;
  void OnDisable() override;
  void OnEventClose() override;

  void OnOpenRewardBox(engine::GameObject* pressedObj);
  void OnOpenAll();
  void OpenRewardBox(engine::GameObject* pressedObj, bool openByCoin);
  // The opening of a box whose reward is already granted.
  engine::Routine openAnimationBox(engine::GameObject* objOpenBox, int listIndex, RewardBoxProbData reward,
                                   int previousCoin, bool openByCoin, bool isLast);

  // The view of the kind's template.
  static void BuildView(engine::GameObject& root);

 private:
  // The box's number while it is still closed, else -1.
  int ClosedIndex(const engine::GameObject* box) const;
  bool IsClosed(int i) const;
  // Hides the box and its tag, shows its opening and starts its routine.
  void BeginOpening(int i, const RewardBoxProbData& reward, int previousCoin, bool openByCoin, bool isLast);
  // One draw from the gameplay source; nothing (logged) from a table that gives nothing.
  std::optional<RewardBoxProbData> DrawReward();
  // Takes `price` and grants `rewards` in one store write, then reports the spend.
  bool PayAndGrant(int32_t price, const std::vector<RewardBoxProbData>& rewards);
  void LayOutAdvertTag(engine::GameObject* tag, engine::Text* label);
  // The coin display shows `shown` and keeps it until the reward shows.
  void HoldCoinDisplay(int32_t shown);
  void ReleaseCoinDisplay();
  bool holdingCoins_ = false;
};
