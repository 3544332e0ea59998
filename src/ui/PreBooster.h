#pragma once
// A pre-level booster toggle of the start popup: shows the stock (a plus
// when there is none) and, with stock, marks or unmarks the booster for the
// coming level in the profile. Buying one with coins comes with the
// booster shop.
#include "data/BoosterType.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PreBooster : public engine::Component {
 public:
  BoosterType boosterType = BoosterType::PrePlusMove;
  engine::Text* TextCount = nullptr;
  engine::GameObject* ObjMark = nullptr;

  void Start() override;
  // Rewrites the stock label and the mark from the profile.
  void Refresh();
  void UseBooster();

  // The toggle's icon.
  static const char* SpriteOf(BoosterType type);
};
