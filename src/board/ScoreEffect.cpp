#include "board/ScoreEffect.h"

#include "board/GameMain.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "engine/SpriteSet.h"
#include "engine/TextRenderer.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"

namespace {

// A digit glyph of the text font is about 0.6 of its height wide.
constexpr engine::Vec2 kGlyph{ScoreEffect::DigitSize * 0.6f, ScoreEffect::DigitSize};

ScoreEffect::DigitFont Font(const char* name, int colourId) {
  return {name, engine::SpriteSet::ChipColor(colourId), kGlyph};
}

}  // namespace

const ScoreEffect::DigitFont ScoreEffect::SpriteImageFontRed = Font("Red", 0);
const ScoreEffect::DigitFont ScoreEffect::SpriteImageFontOrange = Font("Orange", 1);
const ScoreEffect::DigitFont ScoreEffect::SpriteImageFontYellow = Font("Yellow", 2);
const ScoreEffect::DigitFont ScoreEffect::SpriteImageFontGreen = Font("Green", 3);
const ScoreEffect::DigitFont ScoreEffect::SpriteImageFontBlue = Font("Blue", 4);
const ScoreEffect::DigitFont ScoreEffect::SpriteImageFontPurple = Font("Purple", 5);

const ScoreEffect::DigitFont& ScoreEffect::FontFor(int colorId) {
  switch (colorId) {
    case 1: return SpriteImageFontOrange;
    case 2: return SpriteImageFontYellow;
    case 3: return SpriteImageFontGreen;
    case 4: return SpriteImageFontBlue;
    case 5: return SpriteImageFontPurple;
    default: return SpriteImageFontRed;
  }
}

std::string ScoreEffect::FontOf(int colorId) { return FontFor(colorId).name; }

void ScoreEffect::Build(engine::GameObject& go) {
  ScoreEffect* effect = go.AddComponent<ScoreEffect>();
  go.SetLayer(GameMain::GameEffectLayer);
  for (int d = 0; d < MaxDigits; ++d) {
    engine::GameObject* digit = engine::GameObject::Create("ImageScoresDigit" + std::to_string(d), &go);
    digit->SetLayer(GameMain::GameEffectLayer);
    auto* text = digit->AddComponent<engine::TextRenderer>();
    text->fontSize = DigitSize;
    // A dark edge keeps yellow and green digits readable on light cells.
    text->shadowColor = {0.1f, 0.05f, 0.15f, 0.85f};
    text->SetSortingLayerName("GameEffect");
    text->SetSortingOrder(100);
    effect->ImageScoresDigit[static_cast<size_t>(d)] = text;
    digit->SetActive(false);
  }
}

ScoreEffect* ScoreEffect::SetScoreEffect(int32_t score, engine::Vec3 position, int colorId) {
  if (!PoolExtension::IsEnablePoolGameEffect()) return nullptr;
  const std::string name = SpawnStringEffect::Get(SpawnStringEffectType::ScoreEffect);
  engine::GameObject* go = name.empty() ? nullptr : PoolExtension::PoolGameEffect().Spawn(name);
  if (go == nullptr) return nullptr;
  ScoreEffect* effect = go->GetComponent<ScoreEffect>();
  GameMain* game = GameMain::main;
  if (game != nullptr && game->GameEffectCamera != nullptr) go->SetParent(game->GameEffectCamera->gameObject(), false);
  go->SetPosition(position);
  go->SetLocalScale(score <= 1999 ? engine::Vec3{1, 1, 1} : engine::Vec3{1.4f, 1.4f, 1});
  PoolExtension::PoolGameEffect().Despawn(go, TweenTimeValue);
  if (effect != nullptr) effect->StartScoreEffect(score, colorId);
  return effect;
}

void ScoreEffect::StartScoreEffect(int32_t score, int colorId) {
  shownScore = score;
  const DigitFont& font = FontFor(colorId);
  fontName = font.name;
  shownDigits.fill("");
  for (engine::TextRenderer* image : ImageScoresDigit)
    if (image != nullptr) image->gameObject()->SetActive(false);
  m_strBuilder = std::to_string(score);
  // The last six digits only, from the rightmost.
  for (int d = 0; d < MaxDigits && d < static_cast<int>(m_strBuilder.size()); ++d) {
    const char digit = m_strBuilder[m_strBuilder.size() - 1 - static_cast<size_t>(d)];
    shownDigits[static_cast<size_t>(d)] = "font/" + fontName + "/" + digit;
    LayoutElementScoreDigit[static_cast<size_t>(d)] = font.digitSize;
    if (engine::TextRenderer* image = ImageScoresDigit[static_cast<size_t>(d)]) {
      image->SetText(std::string(1, digit));
      image->SetColor(font.color);
      image->gameObject()->SetActive(true);
    }
  }
  LayoutDigits();
  engine::GameObject* go = gameObject();
  engine::Tweens::LocalMoveY(go, go->LocalPosition().y + TweenPosYValue, TweenTimeValue).SetEase(engine::Ease::OutBack);
}

// A row of the shown digits centred on the popup, the rightmost on the right.
void ScoreEffect::LayoutDigits() {
  float width = 0;
  for (size_t d = 0; d < MaxDigits; ++d)
    if (!shownDigits[d].empty()) width += LayoutElementScoreDigit[d].x;
  float right = width / 2;
  for (size_t d = 0; d < MaxDigits; ++d) {
    if (shownDigits[d].empty()) continue;
    const float w = LayoutElementScoreDigit[d].x;
    if (engine::TextRenderer* image = ImageScoresDigit[d]) image->gameObject()->SetLocalPosition({right - w / 2, 0, 0});
    right -= w;
  }
}
