#pragma once
// Party time's goal alert: up to three steps, the reached ones open, the
// one just reached playing its opening, and the time left while the party
// has an end. Only the party-time icon opens it.
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "ui/PopupCombination.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine
class UserLocalPartyTime;

class PopupEventPartyTimeAlert : public PopupCombination {
 public:
  static constexpr const char* kOpenState = "UIPopupGameMessageStart";

  struct StepItem {
    int stepId = 0;
    engine::GameObject* objOpen = nullptr;
    engine::GameObject* objClose = nullptr;
    engine::Animator* aniOpen = nullptr;
    engine::ParticleSystem* particalShield = nullptr;
    engine::ParticleSystem* particalExplosion = nullptr;
  };

  engine::Slider* slider = nullptr;
  engine::Text* txtLeftTime = nullptr;
  engine::GameObject* objTimeLimit = nullptr;
  std::vector<StepItem> listItems;
  bool isUnLimit = false;
  UserLocalPartyTime* userData = nullptr;  // nothing sets it: no steps reached, no time

  void Start() override;
  void OnEventOK() override;
  void SetTimeText();
  void SetOpenGauge();
  void SetLimit() {}
  void SetGauge() {}

  static void BuildView(engine::GameObject& root);

 private:
  engine::Routine TickTimeText();
  engine::RoutineHandle timeText_;
};
