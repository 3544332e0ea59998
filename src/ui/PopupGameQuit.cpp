/*
 * Builds the question shown on leaving a level and runs its animation. BuildView makes the panel
 * below the screen and the veil hidden; Start then darkens the veil and slides the panel up, while
 * Update keeps fitting the background to the screen. Retry goes straight to the running GameMain,
 * whereas leaving and closing use the inherited OnEventOK and OnEventClose. decreaseLife has to be
 * set before Start, which passes it to SetQuitButton to choose the layout.
 */
#include "ui/PopupGameQuit.h"

#include "board/GameMain.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupManager.h"
#include "ui/PopupWidgets.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

constexpr float kPanelWidth = 500;
// Half of this is part of SlideStartY. With a layout height of 1280 the panel's centre starts at
// -150 - 340 - 640 = -1130, so its top edge is at -790, 150 below the screen's edge at -640.
constexpr float kPanelHeight = 680;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

bool IsLandscape() { return engine::Screen::LayoutWidth() > engine::Screen::LayoutHeight(); }

// Where the panel slides in from: wholly below the screen, so the frame that
// opens the popup (before Start) draws nothing of it.
float SlideStartY() { return -150.0f - kPanelHeight / 2 - static_cast<float>(engine::Screen::LayoutHeight() / 2); }

}  // namespace

void PopupGameQuit::Start() {
  // BuildView left the veil inactive, so it is switched on here, fully transparent first to give
  // the fade its starting point. With tweenValueInTime at 2 the fade waits 1 second and takes 0.5,
  // so the veil is at its full 0.7 before the panel stops.
  if (engine::Image* veil = ImageBackBlocking.Get()) {
    veil->gameObject()->SetActive(true);
    veil->SetColor({0, 0, 0, 0});
    engine::Tweens::Fade(veil, 0.7f, 0.5).SetDelay(tweenValueInTime * 0.5).SetUpdate(true);
  }
  if (!DontDestroy) StartPopupTween();
  SetQuitButton(decreaseLife);
  if (GameObject* panel = ObjectMainView.Get()) {
    engine::Vec3 at = panel->LocalPosition();
    // Worked out again here, because the layout height may differ from the one BuildView used.
    at.y = SlideStartY();
    panel->SetLocalPosition(at);
    engine::Tweens::LocalMoveY(panel, 0, tweenValueInTime).SetEase(engine::Ease::OutCubic).SetUpdate(true);
  }
}

// The panel follows the screen's shape while it is up.
void PopupGameQuit::Update() {
  engine::RectTransform* background = BGRectTransform.Get();
  if (background == nullptr) return;
  const bool landscape = IsLandscape();
  // Both corners are read back each time so that only x is replaced and the vertical offsets
  // survive. In portrait a stretched background becomes 500 + 100 + 100 = 700 wide.
  resizePosMin = background->OffsetMin();
  resizePosMax = background->OffsetMax();
  resizePosMin.x = landscape ? 128.0f : -100.0f;
  resizePosMax.x = landscape ? -128.0f : 100.0f;
  background->SetOffsetMin(resizePosMin);
  background->SetOffsetMax(resizePosMax);
}

// Sets the plain layout first, then returns unless a life is at stake; in that case the message
// moves 47 to the right and the quit button gets a place of its own. A call with false does not
// move the quit button.
void PopupGameQuit::SetQuitButton(bool isDecreaseLife) {
  if (GameObject* text = ObjTextPos.Get()) text->SetLocalPosition({0, -47, 0});
  if (GameObject* resume = ObjRetryButtonResume.Get()) resume->SetActive(false);
  if (GameObject* retry = ObjRetryButton.Get()) retry->SetActive(true);
  if (!isDecreaseLife) return;
  if (GameObject* text = ObjTextPos.Get()) text->SetLocalPosition({47, -47, 0});
  if (GameObject* quit = ObjQuitButton.Get()) quit->SetLocalPosition({-110, -92, 0});
}

void PopupGameQuit::OnPressButtonRetry() {
  // The hook is optional, and calling an empty one would fail, hence the test.
  if (GameMain::sessionHooks.removeTutorialOutlineEffect) GameMain::sessionHooks.removeTutorialOutlineEffect();
  SoundSFX::Play(SFXIndex::ButtonClick);
  // The retry closes every popup, this one with them.
  if (GameMain* game = GameMain::main) game->OnEventGameRetry();
}

void PopupGameQuit::BuildView(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rootRect = engine::RectTransform::Of(&root);
  rootRect->SetAnchors({0, 0}, {1, 1});
  rootRect->SetSizeDelta({0, 0});
  auto* popup = root.AddComponent<PopupGameQuit>();
  const engine::WeakRef<PopupGameQuit> self(popup);

  // Behind the panel; a tap on it reaches the popup blocker below.
  GameObject* veil = w::Box("BackBlocking", &root, {0, 0}, {0, 0});
  engine::RectTransform* veilRect = engine::RectTransform::Of(veil);
  veilRect->SetAnchors({0, 0}, {1, 1});
  veilRect->SetSizeDelta({0, 0});
  auto* veilImage = veil->AddComponent<engine::Image>("ui/white");
  veilImage->raycastTarget = false;
  // Stays off until Start, so no white sheet covers the level in the frame before the fade is set
  // up.
  veil->SetActive(false);
  popup->ImageBackBlocking = veilImage;

  GameObject* panel = w::Box("MainView", &root, {0, SlideStartY()}, {kPanelWidth, kPanelHeight});
  popup->ObjectMainView = panel;
  popup->BGRectTransform = w::FillImage("Background", panel, "ui/panel");

  popup->TextTitle = w::TitleRibbon(panel, {0, kPanelHeight / 2 - 20}, {420, 96}, "TextTitle", Text("POPUP_GAME_QUIT_TITLE"), 40);

  w::Icon("Picture", panel, {0, 120}, {140, 140}, "icon/heart");
  GameObject* message = w::Box("TextPos", panel, {0, -47}, {480, 110});
  w::Label("TextMessage", message, Text("POPUP_GAME_QUIT_DESC"), 32, w::kInk);
  popup->ObjTextPos = message;

  // Centred at -130 and 230 wide, this button spans -245 to -15 and the retry button 15 to 245: a
  // gap of 30, inside the 500-wide panel.
  popup->ObjQuitButton = w::PressButton("ButtonOK", panel, {-130, -220}, {230, 110}, "red",
                                        Text("POPUP_GAME_QUIT_LEAVE"), 40, [self] {
                                          if (PopupGameQuit* live = self.Get()) live->OnEventOK();
                                        })
                             ->gameObject();
  popup->ObjRetryButton = w::PressButton("ButtonRetry", panel, {130, -220}, {230, 110}, "green",
                                         Text("POPUP_GAME_QUIT_RETRY"), 40, [self] {
                                           if (PopupGameQuit* live = self.Get()) live->OnPressButtonRetry();
                                         })
                              ->gameObject();
  // The resume variant of the retry button is not offered here.
  popup->ObjRetryButtonResume = w::PressButton("ButtonRetryResume", panel, {130, -220}, {230, 110}, "green",
                                               Text("POPUP_GAME_QUIT_RETRY"), 40, [self] {
                                                 if (PopupGameQuit* live = self.Get()) live->OnPressButtonRetry();
                                               })
                                    ->gameObject();
  // It lies exactly over ButtonRetry, so only one of the two may be active. SetQuitButton sets the
  // same state again.
  popup->ObjRetryButtonResume->SetActive(false);

  engine::Button* close = w::PressButton("ButtonClose", panel, {0, 0}, {84, 84}, "red", "X", 40, [self] {
    if (PopupGameQuit* live = self.Get()) live->OnEventClose();
  });
  engine::RectTransform* closeRect = engine::RectTransform::Of(close->gameObject());
  closeRect->SetAnchors({1, 1}, {1, 1});
  // In the corner of the background, which reaches past the panel.
  closeRect->SetAnchoredPosition({50, -30});
}
