#pragma once
// The level clear popup: the level's number, the score counted up from 0 and
// the earned stars lit one by one, each with its effect and sound, over a
// medium-rectangle advert. Next goes on to the next level's start popup,
// close back to the lobby, and next-by-advert goes on with three extra moves
// for the next level.
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SoundManager.h"
#include "services/AppEventManager.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PopupGameClearNew : public Popup {
 public:
  using StepReached = AppEventManager::AdCompletedStepReached;

  // Templates of the two star effects.
  static constexpr const char* kStarIdleEffect = "PopupGameClearNew/StarIdleEffect";
  static constexpr const char* kGetStarEffect = "PopupGameClearNew/GetStarEffect";

  engine::Text* TextLevel = nullptr;
  engine::Text* TextScore = nullptr;
  // The star slots, left to right; each holds its star image.
  std::vector<engine::WeakRef<engine::GameObject>> ObjsStar;
  std::string PrefabStarIdleEffect = kStarIdleEffect;
  std::string PrefabGetStarEffect = kGetStarEffect;
  int nStartLevel = 0;
  std::optional<engine::SoundHandle> GameClearLoopSound;
  std::vector<engine::WeakRef<engine::GameObject>> objStarIdleEffect;
  std::vector<engine::WeakRef<engine::GameObject>> objGetStarEffect;
  StepReached adCompletedStepReached = StepReached::None;
  StepReached adCompletedStepReachedForGuestAds = StepReached::None;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The Y key shows the stars again.
  void Update() override;
  void OnEventOK() override;
  void OnEventClose() override;

  void SetPopupLevelSuccess(int score, int level, int starCount);
  void OnPressNextByAD();

  engine::Routine waitGetStarEffect(float delay, int starCount);
  engine::Routine waitIdleStarEffect(float delay, int starCount);
  engine::Routine GameClearScoreAnimation(int targetScore, bool isHardLevel);
  void CreateStarIdleEffect(int starCount);
  void RemoveStarEffect();

  // The advert funnel reports, kept for the funnels that will call them.
  void SendAppEventAdWatchingFunnel(int beforeLife, StepReached step);
  void SendAppEventAdWatchingFunnelForGuestBonus(int beforeLife, StepReached step);
  void SendAppEventAdWatchingFunnelForPreBooster(int beforeLife, StepReached step);
  void SendAppEventAdWatchingFunnelForStar(int beforeLife, StepReached step);
  void SetAdCompletedStepReached(StepReached step) { adCompletedStepReached = step; }
  void SetAdCompletedStepReachedForGuestBonus(StepReached step) { adCompletedStepReachedForGuestAds = step; }
  // No store prices are known on this platform yet: 0.
  static float GetStartPackPriceDollar() { return 0; }
  // Hides `target` for the length of the open tween.
  engine::Routine waitPopupOpenCompletely(engine::WeakRef<engine::GameObject> target);

  // The view of the kind's template.
  static void BuildView(engine::GameObject& root);

 private:
  void Funnel(StepReached step, int beforeLife, AdRewardType type, int count, AdAccessedBy accessedBy);
  void StopLoopSound();
  void SetSlotsActive(bool active);
  bool filled_ = false;
};
