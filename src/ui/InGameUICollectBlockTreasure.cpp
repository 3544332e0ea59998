/*
 * Keeps one flat list of pictures for three grades of treasure, laid out as a grade 3 block, then
 * grade 2, then grade 1. SetData grows the list to the total and gives each live picture its
 * grade's not-found sprite. UpdateTargetCount relies on the same block order to turn a remaining
 * count into the one picture to light.
 */
#include "ui/InGameUICollectBlockTreasure.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

using engine::GameObject;

void InGameUICollectBlockTreasure::SetData(int32_t _g1_count, int32_t _g2_count, int32_t _g3_count) {
  g1Count = _g1_count;
  g2Count = _g2_count;
  g3Count = _g3_count;
  allCollectCount = g1Count + g2Count + g3Count;
  GameObject* base = ObjBaseTreasure.Get();
  if (base == nullptr) return;
  auto* first = base->GetComponent<engine::Image>();
  if (first == nullptr) first = base->AddComponent<engine::Image>();
  // The base object's own picture takes the first place, so the loop below creates copies just for
  // the rest.
  if (listImageTreasures.empty()) listImageTreasures.emplace_back(first);
  const engine::RectTransform* baseRect = engine::RectTransform::Of(base);
  while (static_cast<int32_t>(listImageTreasures.size()) < allCollectCount) {
    // Named by place, from 1.
    GameObject* copy = GameObject::Create(std::to_string(listImageTreasures.size() + 1), base->Parent());
    engine::RectTransform* rect = engine::RectTransform::Of(copy);
    rect->SetAnchors(baseRect->AnchorMin(), baseRect->AnchorMax());
    rect->SetSizeDelta(baseRect->SizeDelta());
    copy->SetLocalScale({1, 1, 1});
    copy->SetLocalPosition({0, 0, 0});
    auto* image = copy->AddComponent<engine::Image>();
    image->raycastTarget = false;
    listImageTreasures.emplace_back(image);
  }
  for (size_t i = 0; i < listImageTreasures.size(); ++i) {
    engine::Image* image = listImageTreasures[i].Get();
    if (image == nullptr) continue;
    const auto at = static_cast<int32_t>(i);
    // With g3Count 1, g2Count 2 and g1Count 3, place 0 is grade 3, places 1 and 2 are grade 2, and
    // places 3 to 5 are grade 1.
    const int grade = at < g3Count ? 3 : at < g3Count + g2Count ? 2 : 1;
    image->sprite = SpriteTreasuresDisableByGrade[static_cast<size_t>(grade - 1)];
  }
}

void InGameUICollectBlockTreasure::UpdateTargetCount(int32_t _targetCount, int param1) {
  // Counts back from the last place of the grade's block, so a block lights from its front. With
  // g3Count 1 and g2Count 2, a grade 2 find leaving one gives 1 + 2 - 1 - 1 = place 1, and the
  // next, leaving none, gives place 2.
  int32_t at = -1;
  switch (param1) {
    case 3: at = g3Count - 1 - _targetCount; break;
    case 2: at = g3Count + g2Count - 1 - _targetCount; break;
    case 1: at = g3Count + g2Count + g1Count - 1 - _targetCount; break;
    default: return;
  }
  if (at < 0 || at >= static_cast<int32_t>(listImageTreasures.size())) return;
  engine::Image* image = listImageTreasures[static_cast<size_t>(at)].Get();
  if (image == nullptr) return;
  image->sprite = SpriteTreasuresByGrade[static_cast<size_t>(param1 - 1)];
  GameObject* go = image->gameObject();
  engine::Tweens::KillTarget(go);
  go->SetLocalScale({1, 1, 1});
  engine::Sequence seq = engine::Tweens::Sequence();
  seq.Append(engine::Tweens::Scale(go, 2.0f, 0.2)).Append(engine::Tweens::Scale(go, 1.0f, 0.2));
}
