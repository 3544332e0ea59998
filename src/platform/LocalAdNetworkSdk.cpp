/*
 * Plays the part of an advert SDK inside the process, answering loads and showings through the
 * callbacks the game has set. A load marks its format ready; a showing uses that mark up, then
 * takes a scripted answer, opens a panel or closes at once, in that order of preference. Answer
 * turns the outcome into callbacks, and a panel reaches it through ClosePanel. Scripts, logs and
 * switches live in one class-wide State, while readiness and callbacks belong to the instance.
 * Callbacks mostly run inside the call that caused them, so state is updated before they are
 * called.
 */
#include "platform/LocalAdNetworkSdk.h"

#include <cmath>
#include <deque>
#include <optional>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/StandInSheet.h"

namespace platform {

std::unique_ptr<AdNetworkSdk> AdNetworkSdk::Make() { return std::make_unique<LocalAdNetworkSdk>(); }

namespace {

// The arrays are indexed by Index(format), so their size of two must grow with AdFormat, as must
// ready_ in the class. The pointer current does not own the SDK; the destructor clears it.
struct State {
  std::deque<AdShow> shows[2];
  std::deque<AdLoad> loads[2];
  std::vector<int64_t> loadFrames[2];
  std::vector<std::string> shown;
  bool holdInitialize = false;
  bool panels = false;
  LocalAdNetworkSdk* current = nullptr;
};

// Built on first use, so it is ready even for a call made during static initialisation.
State& S() {
  static State state;
  return state;
}

int Index(AdFormat format) { return static_cast<int>(format); }

template <class T>
std::optional<T> Take(std::deque<T>& queue) {
  // An empty queue gives nullopt, which lets callers tell "nothing scripted" from a scripted
  // answer.
  if (queue.empty()) return std::nullopt;
  T front = queue.front();
  queue.pop_front();
  return front;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                    const std::string& value, int fontSize, engine::Color colour) {
  auto* text = StandInSheet::Box(name, parent, at, size)->AddComponent<engine::Text>(value);
  text->fontSize = fontSize;
  text->SetColor(colour);
  // Labels let taps through, so the X drawn on the close button does not keep the tap from the
  // button beneath.
  text->raycastTarget = false;
  return text;
}

// A second reward for a showing already rewarded and closed.
engine::Routine LateSecondReward() {
  co_await engine::NextFrame{};
  // The SDK is looked up after the wait, not captured before it, because it may have been
  // destroyed in that frame.
  if (LocalAdNetworkSdk* sdk = LocalAdNetworkSdk::Current()) sdk->RewardUnasked();
}

}  // namespace

// The full-screen advert: a countdown on unscaled time and a close button.
// Its text is written only when the whole second shown changes.
class AdStandInPanel : public engine::Component {
 public:
  AdFormat format = AdFormat::Rewarded;
  double elapsed = 0;
  engine::WeakRef<engine::Text> countdown;
  engine::WeakRef<engine::Image> closeButton;
  // Starts at a value no countdown reaches, so the first Refresh is sure to write the text.
  int shownSeconds = -1;

  double Length() const {
    return format == AdFormat::Rewarded ? LocalAdNetworkSdk::kRewardedSeconds : LocalAdNetworkSdk::kInterstitialSeconds;
  }
  bool Finished() const { return elapsed >= Length(); }

  void Update() override {
    elapsed += engine::Time::UnscaledDeltaTime();
    Refresh();
  }

  void Refresh() {
    // Rounding up keeps this above 0 until Finished() holds, so the text promises the reward
    // exactly when ClosePanel would pay it. For a rewarded video, 4.2 seconds elapsed leaves 0.8
    // and shows 1; at 5 it shows 0.
    const int left = Finished() ? 0 : static_cast<int>(std::ceil(Length() - elapsed));
    if (left == shownSeconds) return;
    shownSeconds = left;
    engine::Text* text = countdown.Get();
    if (text == nullptr) return;
    if (format == AdFormat::Rewarded)
      text->text = left > 0 ? "Reward in " + std::to_string(left) : "Reward earned";
    else
      text->text = left > 0 ? "Advert ends in " + std::to_string(left) : "Advert over";
    // The close turns green once closing it no longer loses anything.
    if (engine::Image* close = closeButton.Get()) close->sprite = left > 0 ? "ui/button/grey" : "ui/button/green";
  }
};

namespace {
engine::WeakRef<engine::GameObject>& PanelObject() {
  static engine::WeakRef<engine::GameObject> panel;
  return panel;
}
engine::WeakRef<engine::GameObject>& BannerObject() {
  static engine::WeakRef<engine::GameObject> banner;
  return banner;
}
}  // namespace

// The newest instance becomes the current one, which the static calls and the close button act on.
LocalAdNetworkSdk::LocalAdNetworkSdk() { S().current = this; }

LocalAdNetworkSdk::~LocalAdNetworkSdk() {
  // An older instance destroyed after a newer one was made must not clear the newer one's entry.
  if (S().current == this) S().current = nullptr;
  if (engine::GameObject* panel = PanelObject().Get()) engine::GameObject::Destroy(panel);
  if (engine::GameObject* banner = BannerObject().Get()) engine::GameObject::Destroy(banner);
}

void LocalAdNetworkSdk::SetSdkKey(const std::string&) {}

void LocalAdNetworkSdk::Initialize(std::function<void()> initialised) {
  initialisedCallback_ = std::move(initialised);
  // Unless held, the callback runs before Initialize returns. Lifting the hold later does not
  // answer by itself; AnswerInitialize has to be called.
  if (!S().holdInitialize) AnswerInitialize();
}

void LocalAdNetworkSdk::AnswerInitialize() {
  LocalAdNetworkSdk* sdk = S().current;
  // An instance answers once: after that, or with no callback stored, this does nothing.
  if (sdk == nullptr || sdk->initialised_ || !sdk->initialisedCallback_) return;
  sdk->initialised_ = true;
  // The member is emptied before the callback runs, so a nested AnswerInitialize finds nothing to
  // call again.
  std::exchange(sdk->initialisedCallback_, nullptr)();
}

void LocalAdNetworkSdk::CreateBanner(const std::string&, Position) {
  // The request is logged even when panels are off and no banner object is made, so tests can read
  // it without any drawing.
  S().shown.push_back("banner_create");
  if (!S().panels || BannerObject().Get() != nullptr) return;
  // A strip at the bottom centre, under the veils; it takes no taps.
  engine::GameObject* root = engine::GameObject::CreateIn("AdvertBanner", engine::SceneManager::Persistent());
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kBannerSortingOrder);
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(root);
  engine::GameObject* strip = StandInSheet::Box("Strip", root, {0, 0}, {0, 100});
  engine::RectTransform* rect = engine::RectTransform::Of(strip);
  rect->SetAnchors({0, 0}, {1, 0});
  rect->SetPivot({0.5f, 0});
  auto* back = strip->AddComponent<engine::Image>("ui/white");
  back->SetColor({0, 0, 0, 1});
  back->raycastTarget = false;
  Label("Text", strip, {0, 0}, {600, 80}, "stand-in advert banner", 28, {0.85f, 0.85f, 0.9f, 1});
  // Made hidden; ShowBanner switches it on.
  root->SetActive(false);
  BannerObject() = root;
}
void LocalAdNetworkSdk::SetBannerBackgroundColor(const std::string&, unsigned) {}
void LocalAdNetworkSdk::ShowBanner(const std::string&) {
  S().shown.push_back("banner_show");
  if (engine::GameObject* banner = BannerObject().Get()) banner->SetActive(true);
}
void LocalAdNetworkSdk::HideBanner(const std::string&) {
  S().shown.push_back("banner_hide");
  if (engine::GameObject* banner = BannerObject().Get()) banner->SetActive(false);
}
void LocalAdNetworkSdk::DestroyBanner(const std::string&) {
  S().shown.push_back("banner_destroy");
  if (engine::GameObject* banner = BannerObject().Get()) engine::GameObject::Destroy(banner);
  // Cleared at once, so a CreateBanner straight afterwards makes a new banner instead of finding
  // the old one.
  BannerObject() = nullptr;
}
void LocalAdNetworkSdk::CreateMRect(const std::string&, Position) {}
void LocalAdNetworkSdk::ShowMRect(const std::string&) { S().shown.push_back("mrect_show"); }
void LocalAdNetworkSdk::HideMRect(const std::string&) { S().shown.push_back("mrect_hide"); }

void LocalAdNetworkSdk::SetInterstitialCallbacks(InterstitialCallbacks callbacks) {
  interstitial_ = std::move(callbacks);
}
void LocalAdNetworkSdk::SetRewardedCallbacks(RewardedCallbacks callbacks) { rewarded_ = std::move(callbacks); }

void LocalAdNetworkSdk::LoadInterstitial(const std::string&) { Load(AdFormat::Interstitial); }
void LocalAdNetworkSdk::LoadRewarded(const std::string&) { Load(AdFormat::Rewarded); }
bool LocalAdNetworkSdk::IsInterstitialReady(const std::string&) { return ready_[Index(AdFormat::Interstitial)]; }
bool LocalAdNetworkSdk::IsRewardedReady(const std::string&) { return ready_[Index(AdFormat::Rewarded)]; }
void LocalAdNetworkSdk::ShowInterstitial(const std::string&) { Show(AdFormat::Interstitial); }
void LocalAdNetworkSdk::ShowRewarded(const std::string&) { Show(AdFormat::Rewarded); }

void LocalAdNetworkSdk::Load(AdFormat format) {
  const int i = Index(format);
  // Logged before the answer is chosen, so loads that fail or never answer are counted too.
  S().loadFrames[i].push_back(engine::Time::FrameCount());
  // An empty script queue means the load succeeds.
  const AdLoad answer = Take(S().loads[i]).value_or(AdLoad::Loaded);
  if (answer == AdLoad::NeverAnswer) return;
  const bool interstitial = format == AdFormat::Interstitial;
  if (answer == AdLoad::Loaded) {
    // Set before the callback, so a loaded handler may show the advert straight away.
    ready_[i] = true;
    const auto& loaded = interstitial ? interstitial_.loaded : rewarded_.loaded;
    if (loaded) loaded();
  } else {
    const auto& failed = interstitial ? interstitial_.loadFailed : rewarded_.loadFailed;
    // The codes differ by cause: -1 for a failed load, -2 for a showing refused in Show, -3 for a
    // scripted display failure. A failed load leaves an earlier ready mark in place.
    if (failed) failed(-1);
  }
}

void LocalAdNetworkSdk::Show(AdFormat format) {
  const int i = Index(format);
  const bool interstitial = format == AdFormat::Interstitial;
  // Logs the attempt, so a showing refused just below appears in Shown() as well.
  S().shown.push_back(interstitial ? "interstitial" : "reward");
  // One panel serves both formats, so an open one blocks either. A refused showing keeps its ready
  // mark and takes nothing from the script.
  if (!ready_[i] || PanelObject().Get() != nullptr) {
    const auto& failed = interstitial ? interstitial_.displayFailed : rewarded_.displayFailed;
    if (failed) failed(-2);
    return;
  }
  // Each showing needs a load of its own. The mark is cleared before Answer because a hidden
  // handler often loads the next advert: that load sets it to true again, and clearing it
  // afterwards would lose it.
  ready_[i] = false;
  // A script wins over the panel switch, so a scripted showing opens no panel even with panels on.
  if (std::optional<AdShow> scripted = Take(S().shows[i])) {
    Answer(format, *scripted);
    return;
  }
  if (S().panels)
    OpenPanel(format);
  else
    Answer(format, AdShow::CloseEarly);
}

// Calls back in a fixed order: the reward if there is one, then hidden. RewardTwice on a rewarded
// video gives reward, hidden, and a frame later reward again. An interstitial has no reward, so
// both reward answers merely close it.
void LocalAdNetworkSdk::Answer(AdFormat format, AdShow answer) {
  const bool interstitial = format == AdFormat::Interstitial;
  switch (answer) {
    case AdShow::NeverAnswer:
      return;
    case AdShow::FailToShow: {
      const auto& failed = interstitial ? interstitial_.displayFailed : rewarded_.displayFailed;
      if (failed) failed(-3);
      return;
    }
    case AdShow::Reward:
    case AdShow::RewardTwice:
      if (!interstitial && rewarded_.rewardReceived) rewarded_.rewardReceived("reward", 1);
      [[fallthrough]];
    case AdShow::CloseEarly: {
      const auto& hidden = interstitial ? interstitial_.hidden : rewarded_.hidden;
      if (hidden) hidden();
      if (answer == AdShow::RewardTwice && !interstitial) engine::Scheduler::Shared().Start(LateSecondReward());
      return;
    }
  }
}

void LocalAdNetworkSdk::OpenPanel(AdFormat format) {
  const bool rewarded = format == AdFormat::Rewarded;
  engine::GameObject* root = engine::GameObject::CreateIn("AdvertStandIn", engine::SceneManager::Persistent());
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kPanelSortingOrder);
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(root);
  auto* panel = root->AddComponent<AdStandInPanel>();
  // Set before Refresh below, since the format decides both the countdown's length and its
  // wording.
  panel->format = format;

  // The backdrop takes every tap, as a full-screen advert does.
  engine::GameObject* backdrop = StandInSheet::Box("Backdrop", root, {0, 0}, {0, 0});
  engine::RectTransform::Of(backdrop)->SetAnchors({0, 0}, {1, 1});
  backdrop->AddComponent<engine::Image>("ui/white")->SetColor({0.08f, 0.06f, 0.16f, 0.97f});

  engine::GameObject* card = StandInSheet::Box("Card", root, {0, 40}, {560, 640});
  // The card and its art take no taps, leaving the backdrop and the close button as the images
  // that do.
  card->AddComponent<engine::Image>("ui/panel")->raycastTarget = false;
  auto* art = StandInSheet::Box("Art", card, {0, 90}, {260, 260})->AddComponent<engine::Image>("ui/circle");
  art->SetColor(rewarded ? engine::Color{1, 0.78f, 0.25f, 1} : engine::Color{0.45f, 0.75f, 1, 1});
  art->raycastTarget = false;
  StandInSheet::Box("Star", card, {0, 90}, {170, 170})->AddComponent<engine::Image>("fx/star")->raycastTarget = false;
  Label("TextTitle", card, {0, 260}, {500, 60}, rewarded ? "<b>Rewarded video</b>" : "<b>Advert</b>", 40,
        {0.3f, 0.16f, 0.1f, 1});
  Label("TextKind", card, {0, -90}, {500, 50}, "stand-in advert", 28, {0.45f, 0.3f, 0.25f, 1});
  panel->countdown = Label("TextCountdown", card, {0, -200}, {500, 60}, "", 36, {0.3f, 0.16f, 0.1f, 1});

  engine::GameObject* close = StandInSheet::Box("ButtonClose", root, {290, 560}, {96, 96});
  panel->closeButton = close->AddComponent<engine::Image>("ui/button/grey");
  // Must follow the setting of countdown and closeButton: Refresh notes the second as shown even
  // when the text is missing, and would then leave both untouched until the second changes.
  panel->Refresh();
  auto* button = close->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  Label("Label", close, {0, 0}, {96, 96}, "<b>X</b>", 44, {1, 1, 1, 1});
  button->onClick.AddListener([] {
    // Looks the SDK up at the tap, so the listener holds no pointer that could outlive it.
    if (LocalAdNetworkSdk* sdk = LocalAdNetworkSdk::Current()) sdk->ClosePanel();
  });
  // From here on PanelOpen() is true and Show refuses further adverts until ClosePanel.
  PanelObject() = root;
}

void LocalAdNetworkSdk::ClosePanel() {
  engine::GameObject* root = PanelObject().Get();
  if (root == nullptr) return;
  auto* panel = root->GetComponent<AdStandInPanel>();
  // Format and countdown are read before the panel is destroyed, as Answer needs them afterwards.
  const AdFormat format = panel != nullptr ? panel->format : AdFormat::Rewarded;
  const bool finished = panel != nullptr && panel->Finished();
  // Cleared before Answer, so a hidden handler that shows another ready advert is not refused
  // because of the closing panel.
  PanelObject() = nullptr;
  engine::GameObject::Destroy(root);
  // A rewarded video closed at 3.2 seconds gives CloseEarly, at 5.1 Reward. An interstitial gives
  // CloseEarly at any time, its countdown being for show.
  Answer(format, format == AdFormat::Rewarded && finished ? AdShow::Reward : AdShow::CloseEarly);
}

void LocalAdNetworkSdk::ScriptShow(AdFormat format, AdShow answer) { S().shows[Index(format)].push_back(answer); }
void LocalAdNetworkSdk::ScriptLoad(AdFormat format, AdLoad answer) { S().loads[Index(format)].push_back(answer); }
void LocalAdNetworkSdk::HoldInitialize(bool hold) { S().holdInitialize = hold; }
// Read when a banner is created or a showing starts, so switching it leaves objects already on
// screen alone.
void LocalAdNetworkSdk::ShowPanels(bool on) { S().panels = on; }
bool LocalAdNetworkSdk::PanelOpen() { return PanelObject().Get() != nullptr; }

void LocalAdNetworkSdk::RewardUnasked() {
  LocalAdNetworkSdk* sdk = S().current;
  // Goes straight to the callback, past the ready marks, the script and the log.
  if (sdk != nullptr && sdk->rewarded_.rewardReceived) sdk->rewarded_.rewardReceived("reward", 1);
}

// Returns the live list, not a copy: it grows with later calls and is emptied by ClearShown.
const std::vector<std::string>& LocalAdNetworkSdk::Shown() { return S().shown; }
void LocalAdNetworkSdk::ClearShown() { S().shown.clear(); }
const std::vector<int64_t>& LocalAdNetworkSdk::LoadFrames(AdFormat format) { return S().loadFrames[Index(format)]; }
LocalAdNetworkSdk* LocalAdNetworkSdk::Current() { return S().current; }

void LocalAdNetworkSdk::ResetClassState() {
  // The current SDK is carried over the reset, so a live instance stays reachable; its own ready
  // marks and callbacks are not touched.
  LocalAdNetworkSdk* current = S().current;
  S() = State{};
  S().current = current;
  // Forgets the panel and banner without destroying them.
  PanelObject() = nullptr;
  BannerObject() = nullptr;
}

}  // namespace platform
