#pragma once
// The level start popup: the level's number, its goals, the stars already
// earned on it and the pre-level booster toggles; its play button starts
// the level (from the lobby it changes to the game, after a win it reloads
// the game for the next level).
#include <functional>
#include <vector>

#include "engine/ResetRegistry.h"
#include "foundation/HookState.h"
#include "services/AppEventManager.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PopupGameStart : public Popup {
 public:
  engine::Text* TextLevel = nullptr;
  int nStartLevel = 0;
  // Where the goal icons and the stars go.
  engine::GameObject* ObjGoals = nullptr;
  engine::Image* ImageStars[3] = {nullptr, nullptr, nullptr};
  // The last step of the advert offer reported.
  AppEventManager::AdCompletedStepReached adCompletedStepReached = AppEventManager::AdCompletedStepReached::None;

  // Makes `MapData.main` the model of a level; false when it cannot be had.
  // Unset: the level's model straight from the level table.
  struct Hooks {
    std::function<bool(int level)> prepareLevel;

    std::vector<HookState> States() const { return {HOOK_STATE(prepareLevel)}; }
  };
  inline static Hooks hooks;

  void Start() override;
  void OnEnable() override;
  void OnEventOK() override;
  void OnEventClose() override;

  void SetPopupLevelStart(int level);
  void OnEventButtonGamePlay(bool forceStart);
  void CheckBanner();
  // The advert offer's funnel report: the step, stored and sent.
  void SendAppEventAdWatchingFunnel(int beforeLife, AppEventManager::AdCompletedStepReached step);
  void SetAdCompletedStepReached(AppEventManager::AdCompletedStepReached step) { adCompletedStepReached = step; }

  // The view of the kind's template.
  static void BuildView(engine::GameObject& root);

  static void ResetForTests() { hooks = {}; }
  inline static const engine::ClassStateReset classStateReset{"PopupGameStart", &ResetForTests};

 private:
  void ShowGoalsAndStars(int level);
};
