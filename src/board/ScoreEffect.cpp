#include "board/ScoreEffect.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "board/GameMain.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "board/pieces/PieceSprites.h"
#include "engine/TextRenderer.h"
#include "engine/Tween.h"
#include "foundation/PoolExtension.h"

namespace {

// A digit glyph of the text font is about 0.6 of its height wide.
constexpr engine::Vec2 kGlyph{ScoreEffect::DigitSize * 0.6f, ScoreEffect::DigitSize};

ScoreEffect::DigitFont Font(const char* name, int colourId) {
  return {name, PieceSprites::ChipColor(colourId), kGlyph};
}

// The characters a shown score is written with: the ten digits, and the sign.
constexpr std::string_view kScoreChars = "0123456789-";

size_t CharIndex(char c) { return c == '-' ? 10 : static_cast<size_t>(c - '0'); }

// One character's text, made once.
const std::string& CharText(char c) {
  static const auto texts = [] {
    std::array<std::string, kScoreChars.size()> t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::string(1, kScoreChars[i]);
    return t;
  }();
  return texts[CharIndex(c)];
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

// "font/<colour>/<character>" of every colour and character, made once, so
// a popup names its pictures without building text.
const std::string& ScoreEffect::DigitPicture(int colorId, char c) {
  static const auto pictures = [] {
    std::array<std::array<std::string, kScoreChars.size()>, 6> p;
    for (int colour = 0; colour < 6; ++colour)
      for (size_t i = 0; i < kScoreChars.size(); ++i)
        p[static_cast<size_t>(colour)][i] = "font/" + FontFor(colour).name + "/" + kScoreChars[i];
    return p;
  }();
  const size_t colour = colorId >= 1 && colorId <= 5 ? static_cast<size_t>(colorId) : 0;
  return pictures[colour][CharIndex(c)];
}

std::string ScoreEffect::FontOf(int colorId) { return FontFor(colorId).name; }

void ScoreEffect::Build(engine::GameObject& go) {
  go.AddComponent<ScoreEffect>();
  go.SetLayer(GameMain::GameEffectLayer);
}

// A digit image is made the first time a score needs that many digits: most
// scores have two or three, and a popup made for the end bonus rush would
// otherwise carry six images it never shows.
void ScoreEffect::MakeDigit(size_t d) {
  if (ImageScoresDigit[d] != nullptr) return;
  static const auto names = [] {
    std::array<std::string, MaxDigits> n;
    for (size_t i = 0; i < n.size(); ++i) n[i] = "ImageScoresDigit" + std::to_string(i);
    return n;
  }();
  engine::GameObject* digit = engine::GameObject::Create(names[d], gameObject());
  // Hidden before its image is added: the image wakes when it is first shown.
  digit->SetActive(false);
  digit->SetLayer(GameMain::GameEffectLayer);
  auto* text = digit->AddComponent<engine::TextRenderer>();
  text->fontSize = DigitSize;
  // A dark edge keeps yellow and green digits readable on light cells.
  text->shadowColor = {0.1f, 0.05f, 0.15f, 0.85f};
  text->SetSortingLayerName("GameEffect");
  text->SetSortingOrder(100);
  ImageScoresDigit[d] = text;
}

ScoreEffect* ScoreEffect::SetScoreEffect(int32_t score, engine::Vec3 position, int colorId) {
  engine::SpawnPool* pool = PoolExtension::FindPoolGameEffect();
  if (pool == nullptr) return nullptr;
  engine::GameObject* go = SpawnStringEffect::SpawnFrom(*pool, SpawnStringEffectType::ScoreEffect);
  if (go == nullptr) return nullptr;
  ScoreEffect* effect = go->GetComponent<ScoreEffect>();
  GameMain* game = GameMain::main;
  if (game != nullptr && game->GameEffectCamera != nullptr) go->SetParent(game->GameEffectCamera->gameObject(), false);
  go->SetPosition(position);
  go->SetLocalScale(score <= 1999 ? engine::Vec3{1, 1, 1} : engine::Vec3{1.4f, 1.4f, 1});
  pool->Despawn(go, TweenTimeValue);
  if (effect != nullptr) effect->StartScoreEffect(score, colorId);
  return effect;
}

void ScoreEffect::StartScoreEffect(int32_t score, int colorId) {
  shownScore = score;
  const DigitFont& font = FontFor(colorId);
  fontName = font.name;
  for (std::string& shown : shownDigits) shown.clear();
  // Written out in place: the same characters as std::to_string, into the
  // reused builder (short enough never to allocate).
  std::array<char, 12> written{};
  const auto end = std::to_chars(written.data(), written.data() + written.size(), score).ptr;
  m_strBuilder.assign(written.data(), end);
  const int length = static_cast<int>(m_strBuilder.size());
  for (size_t d = 0; d < static_cast<size_t>(std::min(length, MaxDigits)); ++d) MakeDigit(d);
  for (engine::TextRenderer* image : ImageScoresDigit)
    if (image != nullptr) image->gameObject()->SetActive(false);
  // The last six digits only, from the rightmost.
  for (int d = 0; d < MaxDigits && d < length; ++d) {
    const char digit = m_strBuilder[static_cast<size_t>(length - 1 - d)];
    shownDigits[static_cast<size_t>(d)] = DigitPicture(colorId, digit);
    LayoutElementScoreDigit[static_cast<size_t>(d)] = font.digitSize;
    if (engine::TextRenderer* image = ImageScoresDigit[static_cast<size_t>(d)]) {
      image->SetText(CharText(digit));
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
