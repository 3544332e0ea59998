#pragma once
// The continue offer after a lost level: a panel that slides up with the
// goals still missing, five more moves for coins or, for a player who never
// paid and plays late levels, three more moves for a rewarded advert (five
// a day), and a coin bundle offer beside it. Closing it gives the level up.
// Kinds PopupGameOver and PopupGameOverCollectInfo share this view; the
// latter lists every goal, done or not.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PopupGameOver : public Popup {
 public:
  // Advert continues used on the day of "move_reward_date".
  static constexpr const char* kKeyMoveRewardCount = "move_reward_count";
  // The local day those continues were counted on.
  static constexpr const char* kKeyMoveRewardDate = "move_reward_date";
  static constexpr int kMoveRewardPerDay = 5;
  static constexpr int kCoinMoves = 5;
  static constexpr int kAdvertMoves = 3;

  engine::WeakRef<engine::GameObject> saleTag;
  engine::WeakRef<engine::RectTransform> BGRectTransform;
  engine::WeakRef<engine::GameObject> ObjectMainView;
  engine::WeakRef<engine::GameObject> ObjNormalButton;
  engine::WeakRef<engine::RectTransform> PosButtonCancel;
  // Template of one goal row (engine::Templates); empty: no rows.
  std::string PrefabCollect;
  engine::WeakRef<engine::GameObject> TargetList;
  engine::WeakRef<engine::Text> TextCostValue;
  engine::WeakRef<engine::GameObject> ObjButtonAD;
  engine::Vec2 resizePosMax{0, 0};
  engine::Vec2 resizePosMin{0, 0};
  float tweenValueInTime = 2;
  // Template of the bundle offer (engine::Templates); empty: no offer.
  std::string PrefabBundlePack;
  engine::WeakRef<engine::GameObject> objBundlePack;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void SoundPlayShow() override;
  // Five more moves for coins.
  void OnEventOK() override;
  // Gives the level up.
  void OnEventClose() override;

  void OnPressAD();
  void OnRewardCallback(bool isRewarded);
  bool IsMoveRewardAvailable();
  void ApplySale() {}
  int GetSaleAmount() const { return 0; }

  static void BuildView(engine::GameObject& root);

 private:
  void LayoutForScreen();
  void SetButtons();
  void SlideIn();
  void MakeGoalRows();
  void MakeBundlePack();
  void RemoveBundlePack();
};
