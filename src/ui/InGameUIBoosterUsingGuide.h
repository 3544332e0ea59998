#pragma once
// The guide shown while a booster waits for the player's target: the
// booster's icon and a line of help over a dark background; only the
// booster in use stays pressable, and the stock badges hide meanwhile.
#include <string>
#include <vector>

#include "data/BoosterType.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class InGameUIBoosterUsingGuide : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> bg;
  engine::WeakRef<engine::GameObject> boardTopLocalPositionAboutGuide;
  std::vector<engine::WeakRef<engine::Button>> boosterButtons;
  engine::WeakRef<engine::Image> boosterIcon;
  engine::WeakRef<engine::Image> boosterIconShadow;
  engine::WeakRef<engine::GameObject> circle;
  bool registComplete = false;
  // By booster kind.
  std::vector<std::string> SpriteBoosterIcon;
  int tempDir = 1;
  engine::WeakRef<engine::Text> textGuide;

  // Each bar button registers itself with its kind (the shuffle badge follows its stock).
  void RegistBoosterButton(engine::Button* _boosterButton, BoosterType kind);
  void SetIconImage(BoosterType boosterType);
  void SetIconOn();
  void SetIconOff();
  void SetBackGroundOn();
  void SetBackGroundOff();
  // Only the button at uiIndex stays pressable; the ring goes onto it.
  void TurnOnOnlyOneBoosterUI(int uiIndex);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetIconsEnabled(bool on);
  std::vector<BoosterType> kinds_;
};
