/*
 * Fills an episode's header and opens or closes the grid of level balls below it. SetData comes
 * first, since the episode number decides both the level range and the lock. A press then runs
 * through the tween states: Close to Opening to Open, and from there to Closing and back to Close.
 * Balls are created at each opening and destroyed when the closing ends, so a closed item holds
 * none. Presses during a movement are ignored.
 */
#include "ui/UIEpisodeItemList.h"

#include "data/PlayerDataManager.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupWidgets.h"
#include "ui/UILevelBall.h"

namespace w = popupwidgets;

// Keeps the closed size, which closing returns to and opening takes its width from, so it must be
// read before the first opening.
void UIEpisodeItemList::Start() {
  if (RectPanel != nullptr) baseSizeDelta = RectPanel->SizeDelta();
}

// Compares the player's level with the episode's first one: episode 3 begins at 20 * 3 - 19 = 41,
// so it is locked up to level 40.
bool UIEpisodeItemList::IsLocked() const {
  return PlayerDataManager::Instance()->CurrentLevelNo < kLevelsPerEpisode * EpisodeNo - (kLevelsPerEpisode - 1);
}

void UIEpisodeItemList::SetData(int n) {
  EpisodeNo = n;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const int first = kLevelsPerEpisode * n - (kLevelsPerEpisode - 1);
  if (TextEpisodeNo != nullptr) {
    texts->SetFont(TextEpisodeNo);
    TextEpisodeNo->text = texts->GetLangValue("LOBBY_EPISODE_PREFIX") + std::to_string(n);
  }
  if (TextLevelRange != nullptr) {
    texts->SetFont(TextLevelRange);
    TextLevelRange->text = std::to_string(first) + "~" + std::to_string(kLevelsPerEpisode * n) + " " +
                           texts->GetLangValue("LOBBY_LEVELS");
  }
  // Exactly one of the two buttons is shown. The lock is evaluated here, so SetData has to run
  // again to show a newly reached episode as open.
  const bool locked = IsLocked();
  if (ObjButtonLocked != nullptr) ObjButtonLocked->SetActive(locked);
  if (ObjButtonNormal != nullptr) ObjButtonNormal->SetActive(!locked);
}

void UIEpisodeItemList::ClearBalls() {
  for (engine::GameObject* ball : listObjLevelBalls) engine::GameObject::Destroy(ball);
  listObjLevelBalls.clear();
}

// Opens a closed item and closes an open one. doNotTween matters for opening only; closing is
// animated whenever there is a panel.
void UIEpisodeItemList::OnPressButton(bool doNotTween) {
  if (IsLocked()) return;
  const engine::WeakRef<UIEpisodeItemList> self(this);
  if (tweenState == EpisodeItemTweenState::Open) {
    SoundSFX::Play(SFXIndex::ButtonClick);
    // Set before the tween starts, so another press during the half second finds neither Open nor
    // Close and does nothing.
    tweenState = EpisodeItemTweenState::Closing;
    if (ImageEpisodeState != nullptr)
      engine::Tweens::LocalRotate(ImageEpisodeState->gameObject(), {0, 0, 0}, 0.4);
    engine::RectTransform* panel = RectPanel;
    // The balls stay until the panel has shrunk, and only then can the item be opened again. The
    // weak reference covers an item destroyed in the meantime.
    const auto close = [self] {
      if (UIEpisodeItemList* live = self.Get()) {
        live->ClearBalls();
        live->tweenState = EpisodeItemTweenState::Close;
      }
    };
    if (panel == nullptr) {
      close();
      return;
    }
    const engine::Vec2 from = panel->SizeDelta();
    engine::Tweens::Value(engine::Vec3{from.x, from.y, 0}, engine::Vec3{baseSizeDelta.x, baseSizeDelta.y, 0},
                          [panel](engine::Vec3 v) { panel->SetSizeDelta({v.x, v.y}); }, 0.5)
        .SetTarget(gameObject())
        .OnComplete(close);
    return;
  }
  // Reached while Opening or Closing; going on would add a second set of balls.
  if (tweenState != EpisodeItemTweenState::Close) return;
  SoundSFX::Play(SFXIndex::ButtonClick);
  const int first = kLevelsPerEpisode * EpisodeNo - (kLevelsPerEpisode - 1);
  engine::GameObject* parent = PosLevelBallParent != nullptr ? PosLevelBallParent->gameObject() : gameObject();
  for (int i = 0; i < kLevelsPerEpisode; ++i) {
    engine::GameObject* ball = engine::Templates::Instantiate(PrefabLevelBall, parent);
    // A template that yields no object leaves its place empty, and the other balls keep theirs.
    if (ball == nullptr) continue;
    engine::RectTransform* place = engine::RectTransform::Of(ball);
    place->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Five columns 140 apart and rows 150 apart, counted from the top centre: ball 0 sits at
    // (-280, -75), ball 7 at (0, -225) and ball 19 at (280, -525).
    place->SetAnchoredPosition(
        {-280.0f + 140.0f * static_cast<float>(i % 5), -75.0f - 150.0f * static_cast<float>(i / 5)});
    // UpdateItem takes a zero-based index, so in episode 3 the first ball gets 40 and shows level
    // 41.
    if (auto* view = ball->GetComponent<UILevelBall>()) view->UpdateItem(first - 1 + i);
    listObjLevelBalls.push_back(ball);
  }
  if (ImageEpisodeState != nullptr) engine::Tweens::LocalRotate(ImageEpisodeState->gameObject(), {0, 0, -90}, 0.4);
  // Without an animation the item is Open at once and can be closed by the very next press.
  if (doNotTween || RectPanel == nullptr) {
    tweenState = EpisodeItemTweenState::Open;
    if (RectPanel != nullptr) RectPanel->SetSizeDelta({baseSizeDelta.x, kOpenHeight});
    return;
  }
  tweenState = EpisodeItemTweenState::Opening;
  engine::RectTransform* panel = RectPanel;
  const engine::Vec2 from = panel->SizeDelta();
  engine::Tweens::Value(engine::Vec3{from.x, from.y, 0}, engine::Vec3{baseSizeDelta.x, kOpenHeight, 0},
                        [panel](engine::Vec3 v) { panel->SetSizeDelta({v.x, v.y}); }, 0.5)
      .SetTarget(gameObject())
      .OnComplete([self] {
        if (UIEpisodeItemList* live = self.Get()) live->tweenState = EpisodeItemTweenState::Open;
      });
}

void UIEpisodeItemList::BuildView(engine::GameObject& root, const std::string& ballTemplate) {
  engine::RectTransform* rect = engine::RectTransform::Of(&root);
  rect->SetSizeDelta({680, 150});
  // The pivot at the top edge makes the panel grow downward from 150 to 780, while the header,
  // anchored to the top, stays in place.
  rect->SetPivot({0.5f, 1});
  auto* item = root.AddComponent<UIEpisodeItemList>();
  item->RectPanel = rect;
  item->PrefabLevelBall = ballTemplate;
  auto* back = root.AddComponent<engine::Image>("ui/panel");
  back->raycastTarget = false;
  engine::GameObject* header = w::Box("Header", &root, {0, -75}, {680, 150});
  auto* headerRect = engine::RectTransform::Of(header);
  headerRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  item->TextEpisodeNo = w::Label("TextEpisodeNo", w::Box("No", header, {-120, 22}, {380, 60}), "", 40, w::kInk);
  item->TextLevelRange = w::Label("TextLevelRange", w::Box("Range", header, {-120, -28}, {380, 50}), "", 30, w::kInk);
  const engine::WeakRef<UIEpisodeItemList> self(item);
  const auto press = [self] {
    if (UIEpisodeItemList* live = self.Get()) live->OnPressButton(false);
  };
  // Shares its place and its press action with the locked button; SetData shows one of them, and
  // OnPressButton itself refuses a locked episode.
  item->ObjButtonNormal = w::PressButton("ButtonNormal", header, {230, 0}, {140, 110}, "green", "", 0, press)->gameObject();
  item->ImageEpisodeState = w::Icon("ImageEpisodeState", item->ObjButtonNormal, {0, 0}, {64, 64}, "lobby/arrow");
  item->ImageEpisodeState->gameObject()->AddComponent<UIEpisodeControlArrow>();
  item->ObjButtonLocked = w::PressButton("ButtonLocked", header, {230, 0}, {140, 110}, "grey", "", 0, press)->gameObject();
  w::Icon("Lock", item->ObjButtonLocked, {0, 0}, {56, 56}, "icon/lock");
  engine::GameObject* balls = w::Box("PosLevelBallParent", &root, {0, -150}, {680, 620});
  engine::RectTransform::Of(balls)->SetAnchors({0.5f, 1}, {0.5f, 1});
  engine::RectTransform::Of(balls)->SetPivot({0.5f, 1});
  item->PosLevelBallParent = engine::RectTransform::Of(balls);
}
