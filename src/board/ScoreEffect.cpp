#include "board/ScoreEffect.h"

#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"

std::string ScoreEffect::FontOf(int colorId) {
  switch (colorId) {
    case 1: return "Orange";
    case 2: return "Yellow";
    case 3: return "Green";
    case 4: return "Blue";
    case 5: return "Purple";
    default: return "Red";
  }
}

ScoreEffect* ScoreEffect::SetScoreEffect(int32_t score, engine::Vec3 position, int colorId) {
  if (!PoolExtension::IsEnablePoolGameEffect()) return nullptr;
  const std::string name = SpawnStringEffect::Get(SpawnStringEffectType::ScoreEffect);
  engine::GameObject* go = name.empty() ? nullptr : PoolExtension::PoolGameEffect().Spawn(name);
  if (go == nullptr) return nullptr;
  ScoreEffect* effect = go->GetComponent<ScoreEffect>();
  go->SetPosition(position);
  go->SetLocalScale(score <= 1999 ? engine::Vec3{1, 1, 1} : engine::Vec3{1.4f, 1.4f, 1});
  PoolExtension::PoolGameEffect().Despawn(go, TweenTimeValue);
  if (effect != nullptr) effect->StartScoreEffect(score, colorId);
  return effect;
}

void ScoreEffect::StartScoreEffect(int32_t score, int colorId) {
  shownScore = score;
  fontName = FontOf(colorId);
  shownDigits.fill("");
  const std::string text = std::to_string(score);
  // The last six digits only, from the rightmost.
  for (int d = 0; d < MaxDigits && d < static_cast<int>(text.size()); ++d)
    shownDigits[static_cast<size_t>(d)] = "font/" + fontName + "/" + text[text.size() - 1 - static_cast<size_t>(d)];
  engine::GameObject* go = gameObject();
  engine::Tweens::LocalMoveY(go, go->LocalPosition().y + TweenPosYValue, TweenTimeValue).SetEase(engine::Ease::OutBack);
}
