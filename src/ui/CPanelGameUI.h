#pragma once
// The level HUD as the board drives it: score, moves, goal counts, the goal
// icons that flights aim at, and the flight of bought moves.
#include <array>
#include <cstdint>
#include <map>

#include "board/CollectBlockType.h"
#include "board/MapDataCollectBlock.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}
class InGameUIOrientationVariable;

class CPanelGameUI : public engine::Component {
 public:
  // The HUD of the game scene, found on first use and then kept; nullptr
  // when the scene has none.
  static CPanelGameUI* Instance();

  engine::WeakRef<InGameUIOrientationVariable> varPortrait;
  // The move counter: where bought moves fly to.
  engine::WeakRef<engine::GameObject> objMoveCount;
  bool isPlayingBoosterItem = false;
  bool isPortrait = true;

  // What the HUD shows now.
  int32_t shownTargetScore = 0;
  int32_t shownMoveCount = 0;
  std::map<CollectBlockType, int32_t> shownCollect;

  bool IsOrientationPortrait() const { return isPortrait; }
  void SetTargetScore(int32_t targetScore) { shownTargetScore = targetScore; }
  void SetMoveCount(int32_t moveCount) { shownMoveCount = moveCount; }
  void UpdateCollect(CollectBlockType collectBlockType, int32_t count) { shownCollect[collectBlockType] = count; }

  // --- level session
  // The end bonus's skip button.
  engine::WeakRef<engine::GameObject> ObjTouchToSkipEndBonusTime;
  bool adBoosterButtonActive = false;
  // What the shown advert-booster button offers: buff 3 (row bomb) or 4
  // (column bomb), and which of its six icons it wears.
  int adBoosterBuff = 3;
  int adBoosterIcon = 0;
  // The advert booster was used in this level: its button stays hidden.
  bool usedAdBooster = false;
  bool uiShown = false;
  std::array<int32_t, 3> shownStarPoints{};
  // Shows the start score, the moves, the star thresholds and the goals.
  void Reset(int32_t startScore, int32_t moveCount, const std::array<int, 3>& starPosition,
             const std::array<MapDataCollectBlock, 4>& collectBlocks, int32_t gid);
  void ShowUITween() { uiShown = true; }
  void HideUITween() { uiShown = false; }
  // Shown only when not used in this level and outside the level editor.
  void SetActiveButtonAdBooster(bool active);
  // As ThrowPurchasedItemEffectForDigging, from the main camera's position.
  void ThrowPurchasedItemEffect(SpawnStringEffectType effectType, int numOfItem, bool gameContinue);

  // World position of the goal icon of that kind: the goal object of the
  // layout when it has one, else the HUD's own position.
  engine::Vec3 GetCollectObjectGameCameraPosition(CollectBlockType collectBlockType) const;
  // Flies a bought-item effect from startPos to the move counter; while it
  // flies GameMain.throwingMoveEffectCount is raised. On arrival bought moves
  // are added (and, with gameContinue, the level goes on). A missing effect
  // object only skips the picture.
  void ThrowPurchasedItemEffectForDigging(SpawnStringEffectType effectType, int numOfItem, engine::Vec3 startPos,
                                          bool gameContinue);

 private:
  engine::Vec3 MoveCountPosition() const;
  engine::Routine ThrowPurchasedItem(SpawnStringEffectType effectType, int numOfItem, engine::Vec3 startPos,
                                     bool gameContinue);
};
