#include "ui/InGameHudView.h"

#include <string>

#include "board/GameMain.h"
#include "board/boosters/Booster.h"
#include "board/boosters/BoosterResources.h"
#include "data/BoosterType.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Mask.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/LocalizingText.h"
#include "ui/CPanelGameUI.h"
#include "ui/Gradient.h"
#include "ui/InGameUIBoosterUsingGuide.h"
#include "ui/InGameUICollectBlock.h"
#include "ui/InGameUIOrientationVariable.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr Color kWhite{1, 1, 1, 1};

// A caption of the text sheets, written when the HUD starts in the player's language.
void Caption(GameObject* parent, const std::string& key, int size, Color color);

GameObject* Box(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rect = RectTransform::Of(go);
  // A setter walks up to the canvas; a new rectangle may be anchored so already.
  if (rect->AnchorMin() != anchor || rect->AnchorMax() != anchor) rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return go;
}

engine::Image* Picture(GameObject* go, const std::string& sprite, bool hits = false) {
  auto* image = go->AddComponent<engine::Image>(sprite);
  image->raycastTarget = hits;
  return image;
}

engine::Text* Label(GameObject* parent, const std::string& value, int size, Color color) {
  GameObject* go = GameObject::Create("Label", parent);
  RectTransform* rect = RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->SetColor(color);
  text->raycastTarget = false;
  return text;
}

void Caption(GameObject* parent, const std::string& key, int size, Color color) {
  engine::Text* text = Label(parent, "", size, color);
  text->gameObject()->AddComponent<LocalizingText>()->StringKey = key;
}

// A raised button whose tint darkens while it is pressed.
engine::Button* Press(GameObject* go, const std::string& sprite) {
  Picture(go, sprite, true);
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  return button;
}

const char* BoosterIcon(BoosterType kind) { return Booster::IconOf(kind); }

// One booster bar button: the bar's "ButtonBooster" with the parts its booster finds.
GameObject* BoosterButtonView(GameObject* parent, int kind) {
  (void)kind;  // the booster sets its own icon when it starts
  BoosterResources::Register();
  GameObject* go = engine::Templates::Instantiate("ButtonBooster", parent);
  if (go == nullptr) return nullptr;
  RectTransform* rect = RectTransform::Of(go);
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  return go;
}

// One goal of the goal row: icon, count and the tick over the count.
GameObject* CollectView(GameObject* parent) {
  GameObject* go = Box("CollectBlock", parent, {0.5f, 0.5f}, {0, 0}, {96, 120});
  auto* widget = go->AddComponent<InGameUICollectBlock>();
  widget->ImageTarget = Picture(Box("ImageTarget", go, {0.5f, 1}, {0, -38}, {72, 72}), "");
  GameObject* count = Box("TextTargetCount", go, {0.5f, 0}, {0, 22}, {96, 40});
  widget->TextTargetCount = Label(count, "", 32, kWhite);
  // On the icon's lower right, clear of the count.
  GameObject* tick = Box("ObjCheck", go, {0.5f, 1}, {32, -62}, {44, 44});
  Picture(tick, "icon/check");
  tick->SetActive(false);
  widget->ObjCheck = tick;
  return go;
}

// A window-wide canvas of its own, drawn by the main camera: pictures only,
// so it may cover whatever the window shows around the reference canvas.
GameObject* ScreenCanvas(const std::string& name, GameObject* parent, const std::string& layer, int order,
                         engine::CanvasScaler** scaler) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform::Of(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Camera::Main();
  canvas->coverWindow = true;
  canvas->SetSortingLayerName(layer);
  canvas->SetSortingOrder(order);
  *scaler = go->AddComponent<engine::CanvasScaler>();
  return go;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rect = RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return go;
}

// The level background on its own canvas, behind the board, and the mask
// layer over the board's surroundings, hidden until the board asks for it.
void BackgroundLayers(CPanelGameUI& hud) {
  engine::CanvasScaler* scaler = nullptr;
  // Over the level scene's own backdrop (order -100), which covers only the
  // reference canvas: on a window of another shape this one fills the rest.
  GameObject* bg = ScreenCanvas("BGCanvas", hud.gameObject(), "Default", -99, &scaler);
  hud.BGCanvasScaler = scaler;
  hud.ImageGameBG = Picture(Stretched("ImageGameBG", bg), "ui/background");
  GameObject* maskCanvas = ScreenCanvas("BGMaskCanvas", hud.gameObject(), "UI", 5, &scaler);
  hud.BGMaskCanvasScaler = scaler;
  GameObject* layer = Stretched("ObjBGMask", maskCanvas);
  GameObject* mask = Stretched("ImageBGMask", layer);
  hud.ImageBGMask = Picture(mask, "");
  mask->AddComponent<engine::Mask>()->showMaskGraphic = false;
  hud.ImageGameMaskBG = Picture(Stretched("ImageGameMaskBG", mask), "");
  layer->SetActive(false);
  hud.ObjBGMask = layer;
}

// The guide a booster shows while it waits for its target; the layout hides
// it once the bar's buttons have registered.
InGameUIBoosterUsingGuide* BoosterGuideView(GameObject* root) {
  GameObject* go = Stretched("BoosterUsingGuide", root);
  auto* guide = go->AddComponent<InGameUIBoosterUsingGuide>();
  GameObject* bg = Stretched("bg", go);
  Picture(bg, "ui/white")->SetColor({0, 0, 0, 0.55f});
  guide->bg = bg;
  GameObject* text = Box("textGuide", go, {0.5f, 0}, {0, 330}, {640, 60});
  guide->textGuide = Label(text, "", 34, kWhite);
  text->FindChild("Label")->AddComponent<LocalizingText>()->StringKey = "HUD_BOOSTER_GUIDE";
  engine::Image* shadow = Picture(Box("boosterIconShadow", go, {0.5f, 0}, {4, 236}, {110, 110}), "");
  shadow->SetColor({0, 0, 0, 0.4f});
  guide->boosterIconShadow = shadow;
  guide->boosterIcon = Picture(Box("boosterIcon", go, {0.5f, 0}, {0, 240}, {110, 110}), "");
  GameObject* ring = Box("circle", go, {0.5f, 0.5f}, {0, 0}, {130, 130});
  Picture(ring, "fx/ring");
  ring->SetActive(false);
  guide->circle = ring;
  guide->SpriteBoosterIcon.resize(static_cast<size_t>(BoosterType::Max));
  for (BoosterType kind : {BoosterType::Hammer, BoosterType::CandyPack, BoosterType::Shuffle, BoosterType::HBomb,
                           BoosterType::VBomb})
    guide->SpriteBoosterIcon[static_cast<size_t>(kind)] = BoosterIcon(kind);
  return guide;
}

}  // namespace

InGameUIOrientationPortrait* InGameHudView::Build(CPanelGameUI& hud) {
  BackgroundLayers(hud);
  GameObject* canvasObject = GameObject::Create("HUDCanvas", hud.gameObject());
  RectTransform::Of(canvasObject);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = engine::Camera::Main();
  canvas->SetSortingLayerName("UI");
  canvas->SetSortingOrder(10);
  canvasObject->AddComponent<engine::CanvasScaler>();

  GameObject* root = GameObject::Create("Portrait", canvasObject);
  RectTransform* rootRect = RectTransform::Of(root);
  rootRect->SetAnchors({0, 0}, {1, 1});
  rootRect->SetSizeDelta({0, 0});
  auto* layout = root->AddComponent<InGameUIOrientationPortrait>();
  hud.varPortrait = layout;

  // Level, top left.
  GameObject* level = Box("LevelInfo", root, {0, 1}, {100, -60}, {180, 72});
  Picture(level, "ui/bar");
  layout->TextLevel = Label(level, "", 34, kWhite);
  layout->TweenValueLevelInfo = RectTransform::Of(level);

  // Moves, top middle: where bought moves land.
  GameObject* moves = Box("MoveInfo", root, {0.5f, 1}, {0, -100}, {170, 170});
  Picture(moves, "ui/bar");
  GameObject* moveTitle = Box("Title", moves, {0.5f, 1}, {0, -34}, {160, 40});
  Caption(moveTitle, "HUD_MOVES_CAPTION", 26, kWhite);
  GameObject* moveCount = Box("TextMoveCount", moves, {0.5f, 0.5f}, {0, -14}, {160, 90});
  engine::Text* moveText = Label(moveCount, "", 70, kWhite);
  moveText->gameObject()->AddComponent<Gradient>()->ChangeColor(CPanelGameUI::yellowColor, CPanelGameUI::orangeColor);
  layout->TextMoveCount = moveText;
  layout->throwingTarget = moveCount;
  layout->TweenValueMoveInfo = RectTransform::Of(moves);

  // Score with the three star gauges, top right.
  GameObject* score = Box("ScoreInfo", root, {0.5f, 1}, {235, -60}, {230, 110});
  Picture(score, "ui/bar");
  GameObject* scoreTitle = Box("Title", score, {0.5f, 1}, {0, -20}, {220, 30});
  Caption(scoreTitle, "HUD_SCORE_CAPTION", 22, kWhite);
  layout->TextScore = Label(Box("TextScore", score, {0.5f, 0.5f}, {0, 2}, {220, 40}), "0", 34, kWhite);
  for (int i = 0; i < 3; ++i) {
    GameObject* gauge = Box("StarGauge" + std::to_string(i + 1), score, {0, 0}, {40.0f + 70.0f * i, 22}, {64, 16});
    Picture(gauge, "ui/white")->SetColor({0.62f, 0.56f, 0.78f, 0.9f});
    GameObject* fill = Box("Fill", gauge, {0, 0}, {0, 0}, {0, 0});
    RectTransform::Of(fill)->SetAnchors({0, 0}, {0, 1});
    Picture(fill, "ui/white")->SetColor({1, 0.8f, 0.2f, 1});
    auto* slider = gauge->AddComponent<engine::Slider>();
    slider->fillRect = RectTransform::Of(fill);
    slider->SetInteractable(false);
    layout->starGauges[static_cast<size_t>(i)] = slider;
    GameObject* star = Box("FullStar", gauge, {1, 0.5f}, {0, 0}, {34, 34});
    Picture(star, "icon/star");
    star->SetActive(false);
    layout->FullStarEffects[static_cast<size_t>(i)] = star;
  }
  layout->TweenValueScoreInfo = RectTransform::Of(score);

  // The goal row under the top panels.
  GameObject* goals = Box("CollectInfo", root, {0.5f, 1}, {0, -250}, {460, 130});
  Picture(goals, "ui/bar");
  GameObject* row = Box("CollectParent", goals, {0.5f, 0.5f}, {0, 0}, {440, 120});
  auto* group = row->AddComponent<engine::HorizontalLayoutGroup>();
  group->spacing = 8;
  group->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->ObjCollectParent = row;
  layout->collectTemplate = CollectView;
  layout->TweenValueCollectInfo = RectTransform::Of(goals);

  // The board sits between these two.
  layout->AnchorBoardPositionTop = Box("AnchorBoardPositionTop", root, {0.5f, 1}, {0, -240}, {0, 0});
  layout->AnchorBoardPositionBottom = Box("AnchorBoardPositionBottom", root, {0.5f, 0}, {0, 160}, {0, 0});

  // The booster bar, bottom right; its buttons are made when the layout starts.
  GameObject* bar = Box("BoosterBar", root, {1, 0}, {-320, 80}, {600, 120});
  auto* barGroup = bar->AddComponent<engine::HorizontalLayoutGroup>();
  barGroup->spacing = 12;
  barGroup->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->boosterRoot = bar;
  layout->boosterTemplate = BoosterButtonView;
  layout->TweenValueBoosterButton = RectTransform::Of(bar);
  layout->boosterUsingGuide = BoosterGuideView(root);

  GameObject* reward = Box("BonusLevelRewardBox", level, {1, 0.5f}, {20, 0}, {56, 56});
  Picture(reward, "icon/gift");
  reward->SetActive(false);
  layout->ObjBonusLevelRewardBox = reward;

  // Exit, bottom left: asks before the level is left.
  GameObject* exit = Box("ButtonExit", root, {0, 0}, {60, 60}, {84, 84});
  engine::Button* exitButton = Press(exit, "ui/button/red");
  Picture(Box("Icon", exit, {0.5f, 0.5f}, {0, 0}, {50, 50}), "icon/cross");
  const engine::WeakRef<CPanelGameUI> self(&hud);
  exitButton->onClick.AddListener([self] {
    if (CPanelGameUI* live = self.Get()) live->OnPressButtonExit();
  });

  // The advert booster, above the bar on the right; shown when the board offers it.
  GameObject* ad = Box("ButtonAdBooster", root, {1, 0}, {-70, 230}, {110, 110});
  engine::Button* adButton = Press(ad, "ui/button/green");
  hud.ImageAdBoosterIcon = Picture(Box("Icon", ad, {0.5f, 0.5f}, {0, 6}, {76, 76}), "chip/red/hbomb");
  Picture(Box("IconAd", ad, {1, 0}, {-16, 16}, {40, 40}), "icon/play");
  ad->SetActive(false);
  hud.ObjButtonAdBooster = ad;

  // The end bonus's skip: a full-screen touch, shown by the board.
  GameObject* skip = GameObject::Create("TouchToSkipEndBonusTime", root);
  RectTransform* skipRect = RectTransform::Of(skip);
  skipRect->SetAnchors({0, 0}, {1, 1});
  skipRect->SetSizeDelta({0, 0});
  Picture(skip, "ui/white", true)->SetColor({0, 0, 0, 0.01f});
  skip->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (CPanelGameUI* live = self.Get()) live->OnPressTouchToSkipGameEndBonus();
  });
  skip->SetActive(false);
  hud.ObjTouchToSkipEndBonusTime = skip;
  adButton->onClick.AddListener([self] {
    if (CPanelGameUI* live = self.Get()) live->OnPressAdBooster();
  });
  return layout;
}
