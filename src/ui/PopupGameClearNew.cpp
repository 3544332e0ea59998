/*
 * Runs the level clear popup from its figures to its exit. SetPopupLevelSuccess is the entry,
 * called directly or by Start with the queued request's data, and it starts the score count and
 * the star sequence as two routines side by side. The star sequence bursts the earned stars in
 * turn, then hands over to a second routine that adds the lasting glow. OnDisable stops whatever
 * still runs. OK and close each send their report before asking for an advert, and next-by-advert
 * goes through the OK path once its reward is earned.
 */
#include "ui/PopupGameClearNew.h"

#include <algorithm>
#include <string>

#include "board/GameMainLevelSuccess.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "services/AdNetworkManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

// A weak reference can still yield an object that is already being destroyed; that one counts as
// gone here, so no routine works on a slot or effect on its way out.
GameObject* Live(const engine::WeakRef<GameObject>& ref) {
  GameObject* go = ref.Get();
  return go != nullptr && !go->IsDestroying() ? go : nullptr;
}

// Null passes through, so the result of Live can be handed straight in.
engine::Image* StarImage(GameObject* slot) { return slot != nullptr ? slot->GetComponent<engine::Image>() : nullptr; }

void HideCoinLayer() {
  if (UIManager* ui = UIManager::Live()) ui->HideCoinCurrentMenuLayer();
}

// The counted score speeds through 0.8 of the way a second.
constexpr double kCountUpRate = 0.8;
constexpr float kStarGap = 0.5f;
constexpr float kStarSoundDelay = 0.25f;
constexpr float kStarEffectHold = 0.667f;
constexpr float kIdleGlowDelay = 0.1f;

constexpr float kStarSize = 130;

// A star bursting in: a big star shrinking onto the slot, with a flash behind.
void BuildGetStarEffect(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({kStarSize, kStarSize});
  auto* flash = w::Icon("Flash", &root, {0, 0}, {kStarSize * 2, kStarSize * 2}, "fx/glow");
  flash->SetColor({1, 0.92f, 0.5f, 0.9f});
  engine::Tweens::Fade(flash, 0, 0.6).SetEase(engine::Ease::OutQuad);
  auto* star = w::Icon("Star", &root, {0, 0}, {kStarSize, kStarSize}, "icon/star");
  // The shrink takes 0.35 seconds and the flash 0.6, both shorter than the gap plus the hold that
  // follow even the last star, so no effect is removed halfway.
  star->gameObject()->SetLocalScale({2.2f, 2.2f, 1});
  engine::Tweens::Scale(star->gameObject(), 1.0f, 0.35).SetEase(engine::Ease::OutBack);
}

// A lit star's slow glow.
void BuildStarIdleEffect(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({kStarSize, kStarSize});
  auto* spark = w::Icon("Spark", &root, {kStarSize * 0.3f, kStarSize * 0.25f}, {60, 60}, "fx/spark");
  spark->SetColor({1, 1, 0.85f, 0.9f});
  engine::Tweens::Scale(spark->gameObject(), 0.4f, 0.8)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Called for each view built, so each template is registered only if it is not there yet.
void RegisterEffects() {
  if (!engine::Templates::IsRegistered(PopupGameClearNew::kGetStarEffect))
    engine::Templates::Register(PopupGameClearNew::kGetStarEffect, BuildGetStarEffect);
  if (!engine::Templates::IsRegistered(PopupGameClearNew::kStarIdleEffect))
    engine::Templates::Register(PopupGameClearNew::kStarIdleEffect, BuildStarIdleEffect);
}

}  // namespace

// A popup filled before its first frame keeps those figures: filled_ stops the queued data from
// starting the count and the star routine a second time.
void PopupGameClearNew::Start() {
  if (!DontDestroy) StartPopupTween();
  AdNetworkManager* ads = AdNetworkManager::Instance();
  ads->ShowMRect();
  ads->HideBanner();
  // A request that waited in the queue brings its figures along.
  if (!filled_)
    if (const auto* data = Data<GameMain::LevelSuccessData>())
      SetPopupLevelSuccess(data->score, data->level, data->starCount);
}

void PopupGameClearNew::OnEnable() {
  // Only the guest step is cleared on enable; the other step is cleared when the level's figures
  // arrive.
  adCompletedStepReachedForGuestAds = StepReached::None;
  gameObject()->SetLocalScale({1, 1, 1});
  Popup::OnEnable();
}

void PopupGameClearNew::OnDisable() {
  StopAllRoutines();
  SetSlotsActive(false);
  // The count routine stops its own loop sound only at its end, and it has just been cut off, so
  // the sound must be stopped here.
  StopLoopSound();
  // A view taken down with everything else makes no managers on its way out.
  if (!gameObject()->IsDestroying()) AdNetworkManager::Instance()->HideMRect();
}

void PopupGameClearNew::OnDestroy() { StopLoopSound(); }

void PopupGameClearNew::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Y)) StartRoutine(waitGetStarEffect(kStarGap, 3));
}

void PopupGameClearNew::StopLoopSound() {
  // Resetting the handle makes a second call do nothing, which lets the count's end, OnDisable and
  // OnDestroy each call this in whatever order they come.
  if (GameClearLoopSound && GameClearLoopSound->IsPlaying()) GameClearLoopSound->Stop();
  GameClearLoopSound.reset();
}

void PopupGameClearNew::SetSlotsActive(bool active) {
  for (const auto& slot : ObjsStar)
    if (GameObject* go = Live(slot)) go->SetActive(active);
}

void PopupGameClearNew::SetPopupLevelSuccess(int score, int level, int starCount) {
  filled_ = true;
  // The report starts out as a close. OnEventOK turns it into Next, so leaving by the close button
  // needs no change of its own.
  AppEventManager::m_TempBox.stageClearedPopupClosedAction = StageClearPopupClosedAction::Close;
  adCompletedStepReached = StepReached::None;
  HideCoinLayer();
  nStartLevel = level;
  if (TextLevel != nullptr)
    TextLevel->text = LocalizingStringManager::Instance()->GetLangValue("POPUP_GAME_CLEAR_LEVEL",
                                                                        {{"LEVEL", std::to_string(level)}});
  if (TextScore != nullptr) TextScore->text = "";
  StartRoutine(GameClearScoreAnimation(score, false));
  StartRoutine(waitGetStarEffect(kStarGap, starCount));
}

engine::Routine PopupGameClearNew::GameClearScoreAnimation(int targetScore, bool) {
  GameClearLoopSound = SoundSFX::Play(SFXIndex::GameClearPopupScoreCountLoop, true);
  int current = 0;
  double t = 0;
  while (current < targetScore) {
    // In doubles: the end lands exactly on the score, however large.
    current = static_cast<int>(static_cast<double>(targetScore) * std::min(t, 1.0));
    t += kCountUpRate * engine::Time::DeltaTime();
    if (TextScore != nullptr) TextScore->text = Utils::GetCurrencyNumberString(current);
    co_await engine::NextFrame{};
  }
  StopLoopSound();
  SoundSFX::Play(SFXIndex::GameClearPopupScoreCountEnd);
}

engine::Routine PopupGameClearNew::waitGetStarEffect(float delay, int starCount) {
  co_await engine::WaitSeconds{delay};
  SetSlotsActive(false);
  // A second showing starts over from bare slots.
  for (const auto& old : objGetStarEffect)
    if (GameObject* go = Live(old)) GameObject::Destroy(go);
  for (const auto& old : objStarIdleEffect)
    if (GameObject* go = Live(old)) GameObject::Destroy(go);
  objStarIdleEffect.clear();
  // One entry per earned star, indexed like the slots, so a skipped slot leaves an empty
  // reference. The max keeps a negative count from turning into a huge size.
  objGetStarEffect.assign(static_cast<size_t>(std::max(0, starCount)), {});
  for (size_t i = 0; i < ObjsStar.size(); ++i) {
    if (static_cast<int>(i) >= starCount) continue;
    GameObject* slot = Live(ObjsStar[i]);
    if (slot == nullptr) continue;
    slot->SetActive(true);
    // The slot is active to carry the effect, but its own star stays dark, or it would show under
    // the big one still shrinking onto it.
    if (engine::Image* image = StarImage(slot)) image->SetEnabled(false);
    if (GameObject* effect = engine::Templates::Instantiate(PrefabGetStarEffect, slot)) {
      effect->SetLocalPosition({0, 0, 0});
      objGetStarEffect[i] = effect;
    }
    // The star sounds must follow one another in SFXIndex in slot order: the third slot plays
    // GameClearPopupStar1 + 2.
    SoundSFX::Play(static_cast<SFXIndex>(static_cast<int>(SFXIndex::GameClearPopupStar1) + static_cast<int>(i)), false,
                   kStarSoundDelay);
    co_await engine::WaitSeconds{kStarGap};
  }
  co_await engine::WaitSeconds{kStarEffectHold};
  // Both bounds are needed: the slots may outnumber the stars, and the effect list has only
  // starCount entries.
  for (size_t i = 0; i < ObjsStar.size() && static_cast<int>(i) < starCount; ++i) {
    if (GameObject* effect = Live(objGetStarEffect[i])) GameObject::Destroy(effect);
    // The slot's own star takes over in the same step that removes the effect, with no wait
    // between them.
    if (engine::Image* image = StarImage(Live(ObjsStar[i]))) image->SetEnabled(true);
  }
  StartRoutine(waitIdleStarEffect(kIdleGlowDelay, starCount));
}

engine::Routine PopupGameClearNew::waitIdleStarEffect(float delay, int starCount) {
  co_await engine::WaitSeconds{delay};
  CreateStarIdleEffect(starCount);
}

void PopupGameClearNew::CreateStarIdleEffect(int starCount) {
  SetSlotsActive(false);
  // This only drops the old references. The glows themselves must be gone by now, which
  // waitGetStarEffect sees to by destroying them before its first burst.
  objStarIdleEffect.assign(static_cast<size_t>(std::max(0, starCount)), {});
  for (size_t i = 0; i < ObjsStar.size(); ++i) {
    GameObject* slot = Live(ObjsStar[i]);
    // Slots past the count stay hidden, leaving the empty star beneath them in view.
    if (slot == nullptr || static_cast<int>(i) >= starCount) continue;
    slot->SetActive(true);
    if (GameObject* glow = engine::Templates::Instantiate(PrefabStarIdleEffect, slot)) {
      glow->SetLocalPosition({0, 0, 0});
      objStarIdleEffect[i] = glow;
    }
  }
}

void PopupGameClearNew::RemoveStarEffect() { SetSlotsActive(false); }

void PopupGameClearNew::OnEventOK() {
  Popup::OnEventOK();
  AppEventTempBox& box = AppEventManager::m_TempBox;
  // An Invite set while the popup was open is kept for the report; every other value becomes Next.
  if (box.stageClearedPopupClosedAction != StageClearPopupClosedAction::Invite)
    box.stageClearedPopupClosedAction = StageClearPopupClosedAction::Next;
  AppEventManager::Instance()->SendAppEventPopupLevelCleared();
  HideCoinLayer();
  AdNetworkManager::Instance()->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, false);
}

void PopupGameClearNew::OnEventClose() {
  // With None there is nothing to report, but the popup still closes and the advert is still asked
  // for.
  if (AppEventManager::m_TempBox.stageClearedPopupClosedAction != StageClearPopupClosedAction::None)
    AppEventManager::Instance()->SendAppEventPopupLevelCleared();
  Popup::OnEventClose();
  HideCoinLayer();
  AdNetworkManager::Instance()->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Clear, false);
}

void PopupGameClearNew::OnPressNextByAD() {
  const engine::WeakRef<PopupGameClearNew> self(this);
  AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool rewarded) {
    PopupGameClearNew* popup = self.Get();
    // Left while the advert played: the next level is no longer asked for.
    if (!rewarded || popup == nullptr || popup->IsDestroying()) return;
    // Raised before OnEventOK, so whatever the OK path sets going already finds the flag.
    GameMain::rewardMove3ByADStart = true;
    popup->OnEventOK();
    AppEventManager* events = AppEventManager::Instance();
    const int coins = PlayerDataManager::Instance()->Coin();
    // The same coin balance is given twice, since the reward is three moves and no coins.
    events->SendAppEventAdCompleted(coins, coins, AdRewardType::StartMove3, 3, AdAccessedBy::Level_Result_Popup);
    events->SendAppEventAdCompleteSimple(AdAccessedBy::Level_Result_Popup);
  });
}

void PopupGameClearNew::Funnel(StepReached step, int beforeLife, AdRewardType type, int count,
                               AdAccessedBy accessedBy) {
  // The time since the stored funnel step, cut to whole seconds: 7.9 is sent as 7.
  const double seconds = engine::Clock::Now().SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime);
  AppEventManager::Instance()->SendAppEventAdWatchingFunnel(step, static_cast<int>(seconds), beforeLife,
                                                            PlayerDataManager::Instance()->Coin(), type, count,
                                                            accessedBy);
}

void PopupGameClearNew::SendAppEventAdWatchingFunnel(int beforeLife, StepReached step) {
  adCompletedStepReached = step;
  Funnel(step, beforeLife, AdRewardType::PlayWithItem, 1, AdAccessedBy::Levelball_from_Lobby);
}

void PopupGameClearNew::SendAppEventAdWatchingFunnelForGuestBonus(int beforeLife, StepReached step) {
  // The guest funnel records its step in a field of its own; the other three share one, so the
  // latest of them overwrites the step before.
  adCompletedStepReachedForGuestAds = step;
  Funnel(step, beforeLife, AdRewardType::GuestBonus, 3, AdAccessedBy::Guest_GameStartPopup_RankingUI);
}

void PopupGameClearNew::SendAppEventAdWatchingFunnelForPreBooster(int beforeLife, StepReached step) {
  adCompletedStepReached = step;
  Funnel(step, beforeLife, AdRewardType::PreBooster, 3, AdAccessedBy::Levelball_from_Lobby);
}

void PopupGameClearNew::SendAppEventAdWatchingFunnelForStar(int beforeLife, StepReached step) {
  adCompletedStepReached = step;
  Funnel(step, beforeLife, AdRewardType::Star, 3, AdAccessedBy::Level_Result_Popup);
}

engine::Routine PopupGameClearNew::waitPopupOpenCompletely(engine::WeakRef<GameObject> target) {
  if (GameObject* go = Live(target)) go->SetActive(false);
  co_await engine::WaitSeconds{tweenTimeToOpen};
  // Looked up again after the wait, as the target may have been destroyed meanwhile.
  if (GameObject* go = Live(target)) go->SetActive(true);
}

void PopupGameClearNew::BuildView(GameObject& root) {
  RegisterEffects();
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({PopupViews::kPanelWidth, PopupViews::kPanelHeight});
  auto* popup = root.AddComponent<PopupGameClearNew>();
  // The buttons hold only this weak reference, so a press that arrives after the popup has gone
  // does nothing.
  const engine::WeakRef<PopupGameClearNew> self(popup);
  w::Icon("Background", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight}, "ui/panel");
  // The title until the level is filled in.
  popup->TextLevel = w::TitleRibbon(&root, {0, 290}, {500, 96}, "TextLevel", Text("POPUP_GAME_CLEAR_TITLE"), 44);
  w::Label("TextCleared", w::Box("Cleared", &root, {0, 205}, {500, 56}), Text("POPUP_GAME_CLEAR_TITLE"), 38, w::kInk);

  // Empty stars under the slots, so the unearned ones still show their place.
  GameObject* stars = w::Box("Stars", &root, {0, 95}, {460, 170});
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -150, 0 and 150, the middle one raised by 22.
    const engine::Vec2 at{-150.0f + 150.0f * static_cast<float>(i), i == 1 ? 22.0f : 0.0f};
    w::Icon("Empty" + std::to_string(i + 1), stars, at, {kStarSize, kStarSize}, "icon/star/empty");
    GameObject* slot = w::Icon("Star" + std::to_string(i + 1), stars, at, {kStarSize, kStarSize}, "icon/star")
                           ->gameObject();
    slot->SetActive(false);
    // The order of adding is the order of lighting: star counts, effects and sounds all go by this
    // index.
    popup->ObjsStar.emplace_back(slot);
  }

  GameObject* scoreBox = w::Box("ScoreBox", &root, {0, -40}, {420, 110});
  scoreBox->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  w::Label("TextScoreCaption", w::Box("Caption", scoreBox, {0, 28}, {400, 44}), Text("HUD_SCORE_CAPTION"), 28, w::kWhite);
  popup->TextScore = w::Label("TextScore", w::Box("Score", scoreBox, {0, -18}, {400, 60}), "", 46, w::kWhite);

  // The button's own text is left empty because the icon and a separate label are laid on it
  // below.
  engine::Button* byAd = w::PressButton("ButtonNextByAD", &root, {-125, -215}, {230, 110}, "blue", "", 0, [self] {
    if (PopupGameClearNew* live = self.Get()) live->OnPressNextByAD();
  });
  w::Icon("IconAd", byAd->gameObject(), {-72, 0}, {60, 60}, "icon/play");
  w::Label("Label", w::Box("Caption", byAd->gameObject(), {30, 0}, {150, 100}),
           "<b>" + Text("POPUP_GAME_CLEAR_NEXT_AD") + "</b>", 28, w::kWhite);
  w::PressButton("ButtonOK", &root, {125, -215}, {230, 110}, "green", Text("POPUP_GAME_CLEAR_NEXT"), 42, [self] {
    if (PopupGameClearNew* live = self.Get()) live->OnEventOK();
  });
  w::PressButton("ButtonClose", &root, {PopupViews::kPanelWidth / 2 - 40, PopupViews::kPanelHeight / 2 - 40}, {84, 84},
                 "red", "X", 40, [self] {
                   if (PopupGameClearNew* live = self.Get()) live->OnEventClose();
                 });
}
