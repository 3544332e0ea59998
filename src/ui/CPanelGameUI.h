#pragma once
// The level HUD: the board reports score, moves and goal counts here, asks
// where goal icons sit for its flights, and has bought items flown in. The
// widgets live in the portrait layout; without one the HUD still keeps what
// it was told, so the board runs alike with and without views.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "level/CollectBlockType.h"
#include "level/MapDataCollectBlock.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "data/ItemEarnedBy.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/VertexHelper.h"
#include "ui/CPanel.h"

namespace engine {
class CanvasScaler;
class GameObject;
class Image;
}  // namespace engine
class InGameUIOrientationPortrait;

class CPanelGameUI : public CPanel {
 public:
  // The HUD of the game scene, found on first use and then kept; nullptr
  // when the scene has none.
  static CPanelGameUI* Instance();
  // The sprite of a goal icon by goal code.
  static std::string GetCollectIconNormalBlockName(const std::string& blockTypeName);
  static bool HasCollectIcon(const std::string& iconName);

  // What the background mask leaves open: the road's band, or the digging window.
  enum class GameCameraMaskingType : int { Pennivale = 0, Digging = 1 };
  // Half the digging window's side, in world units.
  static constexpr float MaskBoardOffsetValue = 312;

  engine::WeakRef<InGameUIOrientationPortrait> varPortrait;
  // The background layer and, over the board's surroundings, the mask layer
  // that shows the same background where the mask picture is opaque.
  engine::WeakRef<engine::CanvasScaler> BGCanvasScaler;
  engine::WeakRef<engine::CanvasScaler> BGMaskCanvasScaler;
  engine::WeakRef<engine::Image> ImageBGMask;
  engine::WeakRef<engine::Image> ImageGameBG;
  engine::WeakRef<engine::Image> ImageGameMaskBG;
  engine::WeakRef<engine::GameObject> ObjBGMask;
  // The move counter: where bought moves fly to when there is no layout.
  engine::WeakRef<engine::GameObject> objMoveCount;
  bool isPlayingBoosterItem = false;
  bool isPortrait = true;
  engine::Tween optionButtonTweener;

  static constexpr engine::Color32 orangeColor{255, 164, 0, 255};
  static constexpr engine::Color32 redColor{255, 0, 0, 255};
  static constexpr engine::Color32 yellowColor{255, 255, 36, 255};

  // The score count: the shown score runs from oldScore to targetScore in 0.25 s.
  int32_t targetScore = 0;
  int32_t oldScore = 0;
  float lerpScoreTimeDuration = 0;
  int32_t currentScore() const { return currentScore_; }
  void SetCurrentScore(int32_t score);
  int32_t currentMoveCount() const { return currentMoveCount_; }
  void SetCurrentMoveCount(int32_t moves);

  // What the board told the HUD last.
  int32_t shownTargetScore = 0;
  int32_t shownMoveCount = 0;
  std::map<CollectBlockType, int32_t> shownCollect;

  bool IsOrientationPortrait() const { return isPortrait; }
  void SetTargetScore(int32_t target);
  // The star gauges stand at `score` at once, as when a count is cut short.
  void ShowStarGauges(int32_t score);
  void SetMoveCount(int32_t moveCount) {
    shownMoveCount = moveCount;
    SetCurrentMoveCount(moveCount);
  }
  void UpdateCollect(CollectBlockType collectBlockType, int32_t count);

  // --- level session
  // The end bonus's skip button.
  engine::WeakRef<engine::GameObject> ObjTouchToSkipEndBonusTime;
  // The exit button's tap: the quit question.
  void OnPressButtonExit();
  // The skip button's tap: the end bonus is cut short.
  void OnPressTouchToSkipGameEndBonus();
  bool adBoosterButtonActive = false;
  // What the shown advert-booster button offers: buff 3 (row bomb) or 4
  // (column bomb), and which of its six icons it wears.
  int adBoosterBuff = 3;
  int adBoosterIcon = 0;
  // The advert booster was used: its button never shows again on this HUD.
  bool usedAdBooster = false;
  // The advert booster's button and the bomb icon on it.
  engine::WeakRef<engine::GameObject> ObjButtonAdBooster;
  engine::WeakRef<engine::Image> ImageAdBoosterIcon;
  // The button's tap: a watched advert turns one chip into the line bomb shown.
  void OnPressAdBooster();
  bool uiShown = false;
  std::array<int32_t, 3> shownStarPoints{};
  // Shows the start score, the moves, the star thresholds and the goals.
  void Reset(int32_t startScore, int32_t moveCount, const std::array<int, 3>& starPosition,
             const std::array<MapDataCollectBlock, 4>& collectBlocks, int32_t gid);
  void ShowUITween();
  void HideUITween();
  void UpdateTextBoosterCount();
  // Shown only when not used in this level and outside the level editor.
  void SetActiveButtonAdBooster(bool active);
  // As ThrowPurchasedItemEffectForDigging, from the main camera's position.
  void ThrowPurchasedItemEffect(SpawnStringEffectType effectType, int numOfItem, bool gameContinue);
  // The world position of the board's centre: the layout's, else the HUD's own.
  engine::Vec3 GetBoardPosition() const;

  // Builds the mask picture (screen-sized, clear over what stays open) and
  // keeps its sprite name with the UI root, where it outlives the level.
  std::string InitGameCameraMasking(GameCameraMaskingType maskingType);
  // Shows the mask layer with the picture the UI root holds (built of this
  // kind only when it holds none) over a copy of the level background.
  void EnableGameCameraMasking(GameCameraMaskingType maskingType);
  void DisableGameCameraMasking();
  // The background fits the screen's height more as the screen grows taller.
  void SetBGCanvasScalar();
  // After a turn of the device: the layout shows, then the board moves to it.
  engine::Routine waitChangedOrientation(bool portrait);
  engine::Routine delayedSetBoardPositionAndBGScalar(bool portrait);

  // Where collected goal pieces fly: the goal icon's point taken from the
  // HUD camera's view into the effect camera's world, on the board's plane.
  engine::Vec3 GetCollectObjectGameCameraPosition(CollectBlockType collectBlockType) const;
  // World position (HUD camera) of the goal icon of that kind (the layout's
  // goal widget), else of the goal row, else zero; the HUD's own position
  // without a layout.
  engine::Vec3 GetCollectObjectPosition(CollectBlockType collectBlockType) const;
  // Flies a bought item from startPos to the move counter; while it flies
  // GameMain.throwingMoveEffectCount is raised. On arrival the item is
  // granted (moves added and, with gameContinue, the level goes on).
  void ThrowPurchasedItemEffectForDigging(SpawnStringEffectType effectType, int numOfItem, engine::Vec3 startPos,
                                          bool gameContinue);
  // A booster bought in the level flies to its bar button and joins the stock.
  // With `alreadyInStock` the purchase has saved the stock itself and the
  // flight only shows it.
  void ThrowPurchasedBoosterItemEffect(SpawnStringEffectType effectType, int boosterTypeToInt, int numOfItem,
                                       ItemEarnedBy earnedBy, bool gameContinue, bool alreadyInStock = false);

  // At its first frame the HUD offers an advert booster: one is on offer
  // from the start of play.
  void Start() override;

 protected:
  void PanelStep() override;
  bool PanelIdle() const override { return CPanel::PanelIdle() && oldScore >= targetScore; }

 private:
  engine::Routine runAdBooster();
  void ShowAdBoosterButton();
  engine::Vec3 MoveCountPosition() const;
  engine::WeakRef<engine::GameObject> MoveCountTarget() const;
  engine::Routine BuyEffect(SpawnStringEffectType effectType, engine::WeakRef<engine::GameObject> target,
                            engine::Vec3 fallbackTarget, int numOfItem, ItemEarnedBy earnedBy, bool gameContinue,
                            engine::Vec3 startPos, bool alreadyInStock = false);
  int32_t currentScore_ = 0;
  int32_t currentMoveCount_ = 0;
};
