#include "ui/CPanelGameUI.h"

#include "board/GameMain.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpawnPool.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/SceneControlManager.h"

namespace {
engine::WeakRef<CPanelGameUI> g_instance;

// The arrival of the bought items; done by the guard's owner, or by the guard
// itself when the flight is cut short, so the counter never stays raised and
// the moves are never lost.
struct PurchasedItemArrival {
  SpawnStringEffectType effectType;
  int numOfItem;
  bool gameContinue;
  bool done = false;
  void Arrive() {
    if (done) return;
    done = true;
    GameMain* game = GameMain::main;
    if (game == nullptr) return;
    if (game->throwingMoveEffectCount > 0) game->throwingMoveEffectCount -= 1;
    if (effectType == SpawnStringEffectType::SuccessBuyMove) {
      game->IncreaseMoveCount(numOfItem);
      if (gameContinue) game->DoGameContinue();
    }
  }
  ~PurchasedItemArrival() { Arrive(); }
};
}  // namespace

CPanelGameUI* CPanelGameUI::Instance() {
  if (CPanelGameUI* live = g_instance.Get(); live != nullptr && !live->IsDestroying()) return live;
  g_instance = engine::SceneManager::FindObjectOfType<CPanelGameUI>();
  return g_instance.Get();
}

engine::Vec3 CPanelGameUI::GetCollectObjectGameCameraPosition(CollectBlockType collectBlockType) const {
  if (InGameUIOrientationVariable* layout = varPortrait.Get()) {
    const auto it = layout->dicCollectObjs.find(collectBlockType);
    if (it != layout->dicCollectObjs.end())
      if (engine::GameObject* icon = it->second.Get()) return icon->Position();
  }
  return gameObject()->Position();
}

void CPanelGameUI::Reset(int32_t startScore, int32_t moveCount, const std::array<int, 3>& starPosition,
                         const std::array<MapDataCollectBlock, 4>& collectBlocks, int32_t) {
  shownTargetScore = startScore;
  shownMoveCount = moveCount;
  for (size_t i = 0; i < shownStarPoints.size(); ++i) shownStarPoints[i] = starPosition[i];
  shownCollect.clear();
  for (const MapDataCollectBlock& goal : collectBlocks)
    if (goal.IsSet() && goal.GetCollectBlockType() != CollectBlockType::Null)
      shownCollect[goal.GetCollectBlockType()] = goal.count;
  adBoosterButtonActive = false;
  usedAdBooster = false;
}

void CPanelGameUI::SetActiveButtonAdBooster(bool active) {
  if (active && (usedAdBooster || SceneControlManager::CurrentSceneType == SceneType::MapTool)) return;
  adBoosterButtonActive = active;
  if (!active) return;
  // A look, not play: the cosmetic source keeps the board's draws as seeded.
  adBoosterBuff = engine::Random::Cosmetic().Range(0, 2) == 0 ? 3 : 4;
  adBoosterIcon = engine::Random::Cosmetic().Range(0, 6);
}

void CPanelGameUI::ThrowPurchasedItemEffect(SpawnStringEffectType effectType, int numOfItem, bool gameContinue) {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Vec3 from = camera != nullptr ? camera->gameObject()->Position() : engine::Vec3{};
  ThrowPurchasedItemEffectForDigging(effectType, numOfItem, from, gameContinue);
}

engine::Vec3 CPanelGameUI::MoveCountPosition() const {
  if (engine::GameObject* counter = objMoveCount.Get()) return counter->Position();
  return gameObject()->Position();
}

void CPanelGameUI::ThrowPurchasedItemEffectForDigging(SpawnStringEffectType effectType, int numOfItem,
                                                      engine::Vec3 startPos, bool gameContinue) {
  StartRoutine(ThrowPurchasedItem(effectType, numOfItem, startPos, gameContinue));
}

engine::Routine CPanelGameUI::ThrowPurchasedItem(SpawnStringEffectType effectType, int numOfItem,
                                                 engine::Vec3 startPos, bool gameContinue) {
  if (GameMain::main != nullptr) GameMain::main->throwingMoveEffectCount += 1;
  PurchasedItemArrival arrival{effectType, numOfItem, gameContinue};
  const engine::Vec3 target = MoveCountPosition();
  const double flight = GameMain::CalculateThrowingTime(startPos, target);
  engine::WeakRef<engine::GameObject> effect;
  if (PoolExtension::IsEnablePoolGameEffect()) {
    if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(effectType)) {
      e->SetPosition(startPos);
      engine::Tweens::Move(e, target, flight).SetEase(engine::Ease::InOutCubic);
      effect = e;
    }
  }
  co_await engine::WaitSeconds{flight};
  if (engine::GameObject* e = effect.Get(); e != nullptr && PoolExtension::IsEnablePoolGameEffect())
    PoolExtension::PoolGameEffect().Despawn(e);
  arrival.Arrive();
}
