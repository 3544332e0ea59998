/*
 * Steps through a list of scores and a matching list of reward items, showing one pair at a time.
 * SetData stores both lists and shows their first entries; UpdateScore then compares the score
 * with the entry at reachedTargetPointIndex and, when it is met, moves the index on and lets
 * ChangeTarget redraw.
 */
#include "ui/InGameUIScoreTarget.h"

#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SpawnPool.h"
#include "engine/Text.h"
#include "foundation/PoolExtension.h"
#include "foundation/Utils.h"
#include "ui/UIManager.h"

void InGameUIScoreTarget::SetData(const std::vector<int32_t>& starPoint, const std::vector<int>& bonusRewardItemIndex) {
  itemIndex = bonusRewardItemIndex;
  if (engine::Image* image = ImageRewardItemTarget.Get()) {
    if (!itemIndex.empty()) image->sprite = UIManager::Instance()->GetServerRewardItemTypeSprite(itemIndex.front());
    image->gameObject()->SetActive(true);
  }
  scoreTargetPoint = starPoint;
  if (engine::Text* text = TextTargetScore.Get(); text != nullptr && !scoreTargetPoint.empty())
    text->text = Utils::GetCurrencyNumberString(scoreTargetPoint.front());
  hasData_ = true;
}

void InGameUIScoreTarget::UpdateScore(int32_t score) {
  // Until SetData has run there are no targets to compare with.
  if (!hasData_) return;
  const int at = reachedTargetPointIndex;
  if (at < 0 || at >= static_cast<int>(scoreTargetPoint.size())) return;
  if (score < scoreTargetPoint[static_cast<size_t>(at)]) return;
  // The last reward stays on show. With targets 100, 200 and 300 and three items, a score of 250
  // moves the index to 1, a second call with 250 moves it to 2, and there it stays.
  if (at >= static_cast<int>(itemIndex.size()) - 1) return;
  reachedTargetPointIndex += 1;
  ChangeTarget(reachedTargetPointIndex);
}

// Picture and text are range-checked apart, since the two lists may differ in length.
void InGameUIScoreTarget::ChangeTarget(int index) {
  engine::Image* image = ImageRewardItemTarget.Get();
  if (image != nullptr && index >= 0 && index < static_cast<int>(itemIndex.size()))
    image->sprite = UIManager::Instance()->GetServerRewardItemTypeSprite(itemIndex[static_cast<size_t>(index)]);
  if (engine::Text* text = TextTargetScore.Get();
      text != nullptr && index >= 0 && index < static_cast<int>(scoreTargetPoint.size()))
    text->text = Utils::GetCurrencyNumberString(scoreTargetPoint[static_cast<size_t>(index)]);
  // The effect hangs on the picture, so it is left out without one or while the display is hidden.
  if (image == nullptr || !gameObject()->ActiveInHierarchy() || !PoolExtension::IsEnablePoolGameEffect()) return;
  if (engine::GameObject* e = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::CollectBonusReward)) {
    e->SetParent(image->gameObject());
    e->SetLocalPosition({0, 0, -10});
    PoolExtension::PoolGameEffect().Despawn(e, 0.9);
  }
}
