#pragma once
// One booster of the level's bar: arming, waiting for a cell, paying for a
// use. The button parts are optional objects, so the rules run without a
// button around them; ButtonBooster adds the kind that a button shows.
#include <functional>
#include <vector>

#include "level/ChipType.h"
#include "data/BoosterType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Object.h"
#include "foundation/HookState.h"

namespace engine {
class GameObject;
}
class Slot;

class Booster : public engine::Component {
 public:
  using BoosterType = ::BoosterType;

  static constexpr engine::Color colorDarkBrown{185 / 255.f, 59 / 255.f, 0, 1};
  static constexpr engine::Color colorDarkGreen{41 / 255.f, 113 / 255.f, 44 / 255.f, 1};
  static constexpr double kIdlePoll = 0.1;
  static constexpr double kFailEffectTime = 0.5;
  static constexpr float kIconScale = 0.8f;
  static constexpr engine::Vec2 kCountBadgeAt{30, -21};
  // The sorting layer of the level screen's own buttons.
  static constexpr const char* kLevelScreenLayer = "UIInGame";

  // The reachability reading the booster goes by; a test seam that holds the
  // monitor's reading by default and again after the reset.
  struct Hooks {
    std::function<int()> netStatus = &Booster::ReachabilityStatus;

    std::vector<HookState> States() const { return {HOOK_STATE(netStatus)}; }
  };
  static Hooks hooks;
  static int ReachabilityStatus();
  static bool IsOffline();
  // The popups that sell a booster out of stock.
  static void OpenConnectionLost();
  static void OpenShopCoin();

  engine::GameObject* bgImage = nullptr;
  BoosterType boosterType = BoosterType::Hammer;
  engine::GameObject* buttonAdObj = nullptr;
  engine::GameObject* buttonBuy = nullptr;
  engine::GameObject* highLight = nullptr;
  engine::GameObject* frameBgObj = nullptr;
  engine::GameObject* buttonNumberObj = nullptr;
  engine::Vec3 CenterPosition{};
  engine::GameObject* guide = nullptr;
  engine::GameObject* itemImage = nullptr;
  bool mIsTutorial = false;
  bool onSelect = false;
  engine::GameObject* selectEffect = nullptr;
  engine::GameObject* selectFail = nullptr;
  engine::GameObject* TextBoosterCount = nullptr;
  int uiIndex = 0;
  // The colour and kind of the last line bomb this booster set off.
  int lastBombColour = -1;
  ChipType lastBombType = ChipType::None;

  virtual void Caching();
  virtual void ForceStart();
  virtual void UseBooster(bool isTutorial);
  virtual void CancelBooster();
  virtual void UpdateTextBoosterCount();
  virtual void UpdatTextBoosterCountZero();
  // The level screen's lock picture on the icon, when both are there.
  virtual void SetLockImage();
  bool IsLocked() const { return false; }
  // The kind's icon on the button, background plate off.
  void SetImage();
  static const char* IconOf(BoosterType type);
  void SetUiIndex(int i) { uiIndex = i; }
  void OrientationChange(int) {
    if (onSelect) CancelBooster();
  }

  // The stock of this kind, the count shown and the buy badge's state.
  int Stock() const;
  const char* ShownCount() const { return shownCount_.c_str(); }
  bool BuyBadgeShown() const { return buyBadgeShown_; }

  // Whether the booster may arm now; out of stock opens the purchase routing.
  bool CheckEnableBooster(bool isTutorial);
  bool CheckEnableBoosterForPreBooster(bool isTutorial);
  // Pays for one use: stock max(0, s - 1), the counters and the use report.
  void CompleteUseBooster();
  void CompleteUseItem();
  // A copy of the fail effect at a cell for 0.5 s; the copy shown last.
  void EffectSelectFail(engine::Vec3 target);
  engine::GameObject* LastFailEffect() const;
  int GetItemSprite() const;

  void Update() override;
  void OnDestroy() override;

 protected:
  // The routine's wait for a cell; nullptr when disarmed.
  engine::Routine WaitForCell(Slot** picked);
  // Whether the hammer can hit the cell (the others take any).
  virtual bool CheckCanCrush(Slot* cell) const;
  virtual engine::Routine Apply(Slot* cell) = 0;
  // Told when the wait for a cell begins and when it ends unapplied.
  virtual void SetWaiting(bool) {}
  engine::Routine Run();
  void BaseUseBooster(bool isTutorial);
  void BaseCancelBooster();
  void ShowSelected(bool on);
  // Out of stock: connection lost, the pack offer or the item store.
  void OpenPurchase();
  // The line bomb of the two bomb boosters, of the removed chip's colour.
  engine::Routine ApplyLineBomb(Slot* cell, bool vertical);
  void FinishEffect();

  void ShowCount(std::string count);

  std::string shownCount_ = "0";
  engine::WeakRef<engine::GameObject> lastFail_;
  // The UI root's booster-cancel listener, while subscribed.
  int cancelListener_ = -1;
  bool buyBadgeShown_ = false;
};
