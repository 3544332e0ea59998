#pragma once
// The widgets of the level HUD: level and score texts, the star gauges, the
// goal row, the booster bar, their slides in and out, and the flight of
// bought items. The portrait layout is the one the HUD shows.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "level/CollectBlockType.h"
#include "level/MapDataCollectBlock.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class InGameUIBoosterUsingGuide;
class InGameUICollectBlock;

enum class OrientationType : int { Portrait = 0, Landscape = 1 };

class InGameUIOrientationVariable : public engine::Component {
 public:
  bool IsInit = false;
  engine::WeakRef<engine::GameObject> boosterRoot;
  // The bar's buttons in bar order; each has a child "Button_number" with its stock.
  std::vector<engine::WeakRef<engine::GameObject>> boosterUI;
  bool enableCreateCollectEffect = true;
  std::map<CollectBlockType, engine::WeakRef<InGameUICollectBlock>> dicCollectObjs;
  engine::WeakRef<engine::GameObject> ObjCollectParent;
  OrientationType orientationType = OrientationType::Portrait;
  // Makes one goal widget under the given parent; unset: no goal is shown.
  std::function<engine::GameObject*(engine::GameObject* parent)> collectTemplate;
  // Makes one booster bar button of a kind under the given parent.
  std::function<engine::GameObject*(engine::GameObject* parent, int boosterType)> boosterTemplate;
  engine::WeakRef<engine::Text> TextLevel;
  engine::WeakRef<engine::Text> TextMoveCount;
  engine::WeakRef<engine::Text> TextScore;
  float textTweenTime = 1.2f;
  float throwEffectTime = 1.5f;
  engine::WeakRef<engine::GameObject> throwingTarget;
  bool isShowUITween = false;
  engine::WeakRef<engine::RectTransform> TweenValueBoosterButton;
  float tweenValueBoosterButtonStartX = 0;
  engine::WeakRef<engine::RectTransform> TweenValueOption;
  float tweenValueOptionStartX = 0;
  std::array<engine::WeakRef<engine::Slider>, 3> starGauges;
  std::array<engine::WeakRef<engine::GameObject>, 3> FullStarEffects;
  bool playedShakeBooster = false;
  engine::WeakRef<engine::GameObject> shakeBoosterImage;
  engine::Vec3 shakeBoosterOrgPosition{};
  // The guide each bar button registers with when the bar is built; it then hides.
  engine::WeakRef<InGameUIBoosterUsingGuide> boosterUsingGuide;

  void Start() override;
  void Update() override;
  virtual void InitUITween();
  virtual void ShowUITween();
  virtual void HideUITween();
  virtual void Reset(const std::array<MapDataCollectBlock, 4>& collectBlocks, const std::array<int, 3>& starPoint,
                     int32_t gid);

  void UpdateTextBoosterCount();
  // With one to five moves left one booster button beats, once per layout.
  engine::Routine DoShake(int boosterType);
  // Each gauge takes the score; one that fills for the first time shows its
  // star and sets the level's star count to its number.
  void UpdateStarPoint(int32_t score);
  void UpdateCollect(CollectBlockType collectBlockType, int32_t count);
  void SetEnableCreateCollectEffect();
  // The world position of the goal's icon; the goal row without a widget;
  // zero without either.
  engine::Vec3 GetCollectObjectPosition(CollectBlockType collectBlockType) const;

 protected:
  // HideUITween slid the option button and the bar out; a later show brings them back.
  bool slidOut_ = false;
  // Slides an anchored position along one axis.
  static void SlideX(engine::RectTransform* rect, float to, double duration, double delay, engine::Ease ease);
  static void SlideY(engine::RectTransform* rect, float to, double duration, double delay, engine::Ease ease);
};

class InGameUIOrientationPortrait : public InGameUIOrientationVariable {
 public:
  engine::WeakRef<engine::GameObject> AnchorBoardPositionTop;
  engine::WeakRef<engine::GameObject> AnchorBoardPositionBottom;
  engine::WeakRef<engine::GameObject> ObjBonusLevelRewardBox;
  engine::WeakRef<engine::RectTransform> TweenValueCollectInfo;
  float tweenValueCollectInfoStartX = 0;
  engine::WeakRef<engine::RectTransform> TweenValueLevelInfo;
  float tweenValueLevelInfoStartX = 0;
  engine::WeakRef<engine::RectTransform> TweenValueMoveInfo;
  float tweenValueMoveInfoStartY = 0;
  engine::WeakRef<engine::RectTransform> TweenValueScoreInfo;
  float tweenValueScoreInfoStartX = 0;

  void Start() override;
  void InitUITween() override;
  void ShowUITween() override;
  // Halfway between the two board anchors, at the top anchor's x; zero
  // without them.
  engine::Vec3 GetBoardPosition() const;
};

// The layout for a device on its side: one main panel that slides in from
// the left and an anchor at the board's centre. Nothing selects it yet.
class InGameUIOrientationLandscape : public InGameUIOrientationVariable {
 public:
  // Known before the creation step, so a level reset earlier lays out for it.
  InGameUIOrientationLandscape() { orientationType = OrientationType::Landscape; }
  engine::WeakRef<engine::GameObject> AnchorBoardPosition;
  engine::WeakRef<engine::RectTransform> TweenValueMainInfo;
  float tweenValueMainInfoStartX = 0;

  void Start() override;
  void InitUITween() override;
  void ShowUITween() override;
  // The anchor's position; zero without it.
  engine::Vec3 GetBoardPosition() const;
};
