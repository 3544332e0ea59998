/*
 * Runs one goal widget: SetData stores the goal and passes its count to UpdateTargetCount, which
 * also takes later changes. The connect goal takes a path of its own, with the number hidden and
 * the tick decided by GameMain. For the others the count is clamped at zero, turned into text
 * through ShownCount and pulsed, and zero brings the tick.
 */
#include "ui/InGameUICollectBlock.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/SceneControlManager.h"

namespace {
void Pulse(engine::GameObject* go) {
  // Drops a pulse still running, so that two sequences don't pull at the same scale when counts
  // change quickly.
  engine::Tweens::KillTarget(go);
  go->SetLocalScale({1, 1, 1});
  engine::Sequence seq = engine::Tweens::Sequence();
  seq.Append(engine::Tweens::Scale(go, 2.0f, 0.2)).Append(engine::Tweens::Scale(go, 1.0f, 0.2));
}
}  // namespace

void InGameUICollectBlock::SetData(CollectBlockType _collectType, int32_t _targetCount,
                                   const std::string& _targetSprite) {
  // Hidden first, because UpdateTargetCount can turn the tick on but doesn't turn it off.
  if (engine::GameObject* tick = ObjCheck.Get()) tick->SetActive(false);
  targetCount = _targetCount;
  collectType = _collectType;
  if (engine::Image* icon = ImageTarget.Get()) icon->sprite = _targetSprite;
  // Comes after collectType is stored, since both the connect branch and ShownCount read it.
  UpdateTargetCount(_targetCount, 0);
}

int32_t InGameUICollectBlock::ShownCount(int32_t count) const {
  if (collectType == CollectBlockType::RescueFriend && SceneControlManager::OldSceneType != SceneType::MapTool &&
      BoardManager::main != nullptr)
    return BoardManager::main->remainRescueFriendInBoard;
  return count;
}

void InGameUICollectBlock::UpdateTargetCount(int32_t _targetCount, int) {
  if (collectType == CollectBlockType::PennivaleConnect) {
    // The road has no count: it is done or not.
    if (engine::Text* text = TextTargetCount.Get()) text->gameObject()->SetActive(false);
    if (GameMain::main != nullptr && GameMain::main->isConnectedOnlyPennivale)
      if (engine::GameObject* tick = ObjCheck.Get()) tick->SetActive(true);
    return;
  }
  const int32_t count = std::max(0, _targetCount);
  engine::Text* text = TextTargetCount.Get();
  if (text == nullptr) return;
  text->text = std::to_string(ShownCount(count));
  Pulse(text->gameObject());
  // The tick follows the count passed in, not the number shown, which for the rescue goal comes
  // from the board.
  if (count == 0)
    if (engine::GameObject* tick = ObjCheck.Get()) tick->SetActive(true);
}

void InGameUICollectBlock::Reset() {
  if (engine::GameObject* tick = ObjCheck.Get()) tick->SetActive(false);
  if (engine::Text* text = TextTargetCount.Get()) text->text = std::to_string(ShownCount(std::max(0, targetCount)));
}
