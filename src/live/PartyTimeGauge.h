#pragma once
// Party time's step gauge: a slider under up to three step items that open
// as the goal count climbs. Nothing in the game creates one yet.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
}  // namespace engine

class PartyTimeGauge : public engine::Component {
 public:
  static constexpr const char* kOpenState = "UIPopupGameMessageStart";

  struct TimeGaugeItem {
    int id = 0;
    engine::GameObject* targetObj = nullptr;
    engine::GameObject* objOpen = nullptr;
    engine::GameObject* objClose = nullptr;
    engine::Animator* aniOpen = nullptr;
    engine::ParticleSystem* particalShield = nullptr;
    engine::ParticleSystem* particalExplosion = nullptr;
    engine::GameObject* objItem = nullptr;
  };

  std::vector<TimeGaugeItem> listGauge;
  engine::Text* textDesc = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* fillImage = nullptr;

  void Attack(int id, const std::string& color);
  void Attack(int id, bool isSuccess, const std::string& color);
  // From one step to the next: down at once with the description, up with a
  // slide and the opening of the new steps.
  void Attack(int prevId, int nextId, const std::string& color);
  // Items up to `id` shown open, the rest hidden; with 0 the first shows closed.
  void SetTargetEffect(int id);
  void SetGauge(int id);
  // An HTML colour ("#ff8800", "orange"); one that does not read leaves the colour.
  void SetGaugeColor(const std::string& color);
  void SetGaugeColor(float r, float g, float b, float a);
  void SetText(bool isView);
  void NextClearEffectItem();
  void UnAttack();

  int NextId() const { return _nextId; }

 private:
  void SlideTo(int id, double delay, bool thenOpen);
  int _nextId = 0;
};
