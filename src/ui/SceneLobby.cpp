/*
 * Builds the lobby view in code and then runs it. Register stores the sprite designs and templates
 * that Build and the item makers later ask for by name; Build creates the objects and hands their
 * pointers to a SceneLobby component. Start does the one-time setup, while OnSceneShow repeats at
 * each show: it sizes and scrolls the list, opens an offer, fades the cover out and asks for
 * notices. Notices flow from RequestNotices through the server's answer into HandOutNotices, with
 * NoticeLedger holding what must outlast a show and readsSent_ what was sent during this one.
 * Callbacks that reach back to a component hold weak references, so a late one does nothing.
 */
#include "ui/SceneLobby.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "data/DateTimeText.h"
#include "data/GameDataLoadManager.h"
#include "data/NoticeLedger.h"
#include "data/PlayerDataManager.h"
#include "data/SeasonSpinEventData.h"
#include "data/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Clock.h"
#include "engine/ContentSizeFitter.h"
#include "engine/LayoutGroup.h"
#include "engine/Templates.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectMask2D.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SoundManager.h"
#include "engine/SpriteCanvas.h"
#include "engine/SpriteSet.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "net/NetRequestUserCSReward.h"
#include "platform/SystemBrowser.h"
#include "services/AdNetworkManager.h"
#include "services/CM_main.h"
#include "services/QXCrossPromotion.h"
#include "ui/LobbyManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupWidgets.h"
#include "ui/UIDownloadEpisode.h"
#include "ui/UIEpisodeItemList.h"
#include "ui/UILevelBall.h"
#include "ui/UILevelBallButtonEvent.h"
#include "ui/UILevelBallList.h"
#include "ui/UIManager.h"
#include "ui/UIOptionButton.h"
#include "ui/ViewBuild.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Color kWhite{1, 1, 1, 1};

// A sprite of the set, or a plain round one where the set has none.
std::string Sprite(const std::string& wanted) { return engine::SpriteSet::Has(wanted) ? wanted : "ui/round"; }

// Stretches over the whole parent and starts empty. It is no raycast target, so a touch on the
// number reaches the button beneath it.
engine::Text* Label(const std::string& name, GameObject* parent, int size, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rect = RectTransform::Of(go);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* text = go->AddComponent<engine::Text>("");
  text->fontSize = size;
  text->SetColor(color);
  text->raycastTarget = false;
  return text;
}

// One ball: a tappable disc with its number and the state pictures over it.
UILevelBall* FillBall(GameObject* go) {
  RectTransform::Of(go)->SetSizeDelta({124, 124});
  auto* ball = go->AddComponent<UILevelBall>();
  ball->RectPanel = RectTransform::Of(go);
  ViewBuild::Picture(go, "ui/circle", Color{0.98f, 0.78f, 0.36f, 1}, true);
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  auto* tap = go->AddComponent<UILevelBallButtonEvent>();
  // The listener holds a weak reference, so a press that arrives after the ball was destroyed
  // finds null and is dropped.
  const engine::WeakRef<UILevelBallButtonEvent> self(tap);
  button->onClick.AddListener([self] {
    if (UILevelBallButtonEvent* live = self.Get()) live->OnPressLevelBallButton();
  });
  // The ball gets no pointer to these state pictures, unlike the stars and StarAll below; their
  // child names are what tells them apart, so a rename here needs a search for the old name.
  ViewBuild::Picture(ViewBuild::Box("Cleared", go, {0, 0}, {124, 124}), "ui/circle", Color{0.45f, 0.8f, 0.4f, 1});
  ViewBuild::Picture(ViewBuild::Box("Current", go, {0, 0}, {160, 160}), "fx/ring", Color{1, 0.95f, 0.4f, 1});
  GameObject* locked = ViewBuild::Box("Disabled", go, {0, 0}, {124, 124});
  ViewBuild::Picture(locked, "ui/circle", Color{0.45f, 0.45f, 0.52f, 1});
  ViewBuild::Picture(ViewBuild::Box("Lock", locked, {0, -34}, {44, 44}), Sprite("icon/lock"));
  Label("TextLevel", go, 44, kWhite);
  GameObject* stars = ViewBuild::Box("StarAll", go, {0, -66}, {120, 40});
  // Stars stand at x -36, 0 and 36, the middle one 6 higher. At 38 wide on a step of 36,
  // neighbours overlap by 2.
  for (int i = 0; i < 3; ++i)
    ball->ImageStars[static_cast<size_t>(i)] = ViewBuild::Picture(
        ViewBuild::Box("Star" + std::to_string(i + 1), stars, {-36.0f + 36.0f * i, i == 1 ? 6.0f : 0.0f}, {38, 38}),
        Sprite(UILevelBall::kStarSprite));
  ball->StarAll = stars;
  ViewBuild::Picture(ViewBuild::Box("RewardBox", go, {46, 46}, {56, 56}), Sprite("icon/gift"), Color{0.95f, 0.35f, 0.5f, 1});
  ViewBuild::Picture(ViewBuild::Box("SeasonEvent", go, {46, 46}, {56, 56}), "ui/round");
  return ball;
}

// The ball is called "0" until it is given a level. BallOf looks balls up by level number and
// refuses levels below 1, so an unfilled ball is not found by mistake.
UILevelBall* MakeBall(GameObject* row, float x) { return FillBall(ViewBuild::Box("0", row, {x, 0}, {124, 124})); }

constexpr const char* kEpisodeBallTemplate = "LobbyEpisodeBall";

// The episode list: a scroll panel of episode items with the cross-promotion
// banner among them. It stays hidden: nothing opens it.
void BuildEpisodeList(SceneLobby* lobby, GameObject* root) {
  GameObject* panel = ViewBuild::Box("EpisodeList", root, {0, 0}, {0, 0});
  RectTransform::Of(panel)->SetAnchors({0, 0}, {1, 1});
  // The same insets as the level list, so this panel covers exactly that area when active.
  RectTransform::Of(panel)->SetOffsetMin({0, SceneLobby::kBannerRoom});
  RectTransform::Of(panel)->SetOffsetMax({0, -170});
  ViewBuild::Picture(panel, "ui/background", kWhite, true);  // covers the level list
  auto* scroll = panel->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  panel->AddComponent<engine::RectMask2D>();
  GameObject* content = ViewBuild::Box("Content", panel, {0, 0}, {0, 0});
  RectTransform* contentRect = RectTransform::Of(content);
  // Anchored and pivoted at the top edge, the content grows downwards and a positive y scrolls
  // towards later items.
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  scroll->content = contentRect;
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 16;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  // This first item stays for the life of the list: LoadLevelBallList reuses it as episode 1 and
  // finds the content through its parent. The banner made next shares that parent, which lets it
  // be placed by sibling index.
  lobby->BaseEpisodeListItem = engine::Templates::Instantiate(UIEpisodeItemList::kTemplate, content);
  GameObject* banner = ViewBuild::Box("QXCPBannerListItem", content, {0, 0}, {680, 200});
  ViewBuild::Picture(banner, "ui/button/blue");
  lobby->QXCPBannerListItem = banner;
  lobby->makeEpisodeItem = [](GameObject* parent) {
    return engine::Templates::Instantiate(UIEpisodeItemList::kTemplate, parent);
  };
  panel->SetActive(false);
}

// The seasonal markers: a badge with the season's sign.
// The lobby's own button signs: a prize wheel, a crossed-out advert panel
// and the episode's open arrow.
std::optional<engine::SpriteDesign> LobbySign(const std::string& which) {
  using engine::sdf::Circle;
  using engine::sdf::Ring;
  if (which == "spin")
    return engine::SpriteDesign{1, 0, [](engine::SpriteCanvas& c) {
                                  // Fills are painted in order, each over the last: the disc, then
                                  // the star inside it, then the small hub.
                                  c.Fill([](Vec2 p) { return Circle(p, 0.9f); }, Color{1, 0.85f, 0.25f, 1});
                                  c.Fill([](Vec2 p) { return engine::sdf::Star(p, 0.78f, 6, 0.25f); },
                                         Color{0.9f, 0.25f, 0.35f, 1});
                                  c.Fill([](Vec2 p) { return Circle(p, 0.18f); }, kWhite);
                                }};
  if (which == "noads")
    return engine::SpriteDesign{1, 0, [](engine::SpriteCanvas& c) {
                                  c.Fill([](Vec2 p) { return engine::sdf::Box(p, {0.6f, 0.42f}, 0.1f); }, kWhite);
                                  c.Fill([](Vec2 p) { return Ring(Circle(p, 0.8f), 0.12f); },
                                         Color{0.9f, 0.2f, 0.25f, 1});
                                  // The bar's ends lie about 0.79 from the centre (0.56 times the
                                  // square root of 2), so it meets the ring of radius 0.8 instead
                                  // of stopping short or sticking out.
                                  c.Fill([](Vec2 p) { return engine::sdf::Segment(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, 0.12f); },
                                         Color{0.9f, 0.2f, 0.25f, 1});
                                }};
  if (which == "arrow")
    return engine::SpriteDesign{1, 0, [](engine::SpriteCanvas& c) {
                                  c.Fill([](Vec2 p) { return engine::sdf::Triangle(engine::sdf::Rotate(p, -90), 0.7f); }, kWhite);
                                }};
  return std::nullopt;
}

// Takes the sprite name split into words, the first being the set: "lobby/spin" gives two words
// and goes to LobbySign, while "lobby/season/Christmas" gives three and picks a badge. An unknown
// name yields nullopt, not a substitute picture.
std::optional<engine::SpriteDesign> ResolveLobby(const std::vector<std::string>& w) {
  if (w.size() == 2) return LobbySign(w[1]);
  if (w.size() != 3 || w[1] != "season") return std::nullopt;
  struct Look {
    Color badge, sign;
    std::function<float(Vec2)> shape;
  };
  Look look;
  if (w[2] == "BlackFriday")
    look = {{0.12f, 0.1f, 0.14f, 1}, {1, 0.8f, 0.2f, 1}, [](Vec2 p) { return engine::sdf::Star(p, 0.6f, 5, 0.5f); }};
  else if (w[2] == "Christmas")
    look = {{0.85f, 0.15f, 0.2f, 1}, {0.2f, 0.75f, 0.3f, 1}, [](Vec2 p) { return engine::sdf::Triangle(p, 0.6f); }};
  else if (w[2] == "Valentine")
    look = {{1, 0.75f, 0.85f, 1}, {0.9f, 0.15f, 0.35f, 1}, [](Vec2 p) { return engine::sdf::Heart(p, 0.32f); }};
  else
    return std::nullopt;
  // The look is captured by value because the paint function is called after this function has
  // returned and its local is gone.
  return engine::SpriteDesign{1, 0, [look](engine::SpriteCanvas& c) {
                                c.Fill([](Vec2 p) { return engine::sdf::Circle(p, 0.95f); }, look.badge);
                                c.Fill(look.shape, look.sign);
                              }};
}

// Places five balls at x -280, -140, 0, 140 and 280; at 124 wide this leaves gaps of 16. They
// enter levelBall from left to right. The five here must match cellCnt, by which RowCount, BallOf
// and ScrollToCurrentLevel turn levels into rows.
GameObject* MakeRow(GameObject* content) {
  GameObject* row = ViewBuild::Box("Row", content, {0, 0}, {0, SceneLobby::kRowHeight});
  auto* list = row->AddComponent<UILevelBallList>();
  for (int i = 0; i < 5; ++i) list->levelBall.push_back(MakeBall(row, -280.0f + 140.0f * static_cast<float>(i)));
  return row;
}

}  // namespace

// Must run before the scene is built, since Build asks for "lobby/..." sprites and instantiates
// the episode item template. The ball template is registered separately so that episode items can
// make their balls by name, through the same FillBall the rows use.
void SceneLobby::Register() {
  engine::SpriteSet::RegisterDesign("lobby", ResolveLobby);
  engine::Templates::Register(kEpisodeBallTemplate, [](GameObject& root) { FillBall(&root); });
  engine::Templates::Register(UIEpisodeItemList::kTemplate,
                              [](GameObject& root) { UIEpisodeItemList::BuildView(root, kEpisodeBallTemplate); });
  engine::Templates::Register(UIDownloadEpisode::kTemplate, &UIDownloadEpisode::BuildView);
  engine::SceneManager::Register(kName, Build);
}

void SceneLobby::Build(engine::Scene&) {
  GameObject* cameraObject = GameObject::Create("LobbyCamera");
  cameraObject->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // An orthographic size is half the visible height, so one world unit equals one design pixel.
  camera->orthographicSize = engine::Screen::kDesignHeight / 2.0f;
  camera->backgroundColor = {0.36f, 0.62f, 0.86f, 1};
  // Clears the popup layer's bit, so this camera does not draw popups along with the lobby.
  camera->cullingMask &= ~(1u << PopupManager::kPopupLayer);

  GameObject* root = GameObject::Create("SceneLobby");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  root->AddComponent<engine::CanvasScaler>();
  auto* lobby = root->AddComponent<SceneLobby>();

  ViewBuild::Picture(ViewBuild::Box("Background", root, {0, 0}, {0, 0}), "ui/background");
  // A zero size delta with anchors at opposite corners makes the picture fill the root at any
  // screen shape.
  RectTransform::Of(root->FindChild("Background"))->SetAnchors({0, 0}, {1, 1});

  GameObject* panel = ViewBuild::Box("LevelBallScrollPanel", root, {0, 0}, {0, 0});
  lobby->RTLevelBallScrollPanel = RectTransform::Of(panel);
  lobby->RTLevelBallScrollPanel->SetAnchors({0, 0}, {1, 1});
  // Build leaves the banner's room at the bottom; SetLevelBallScrollView later rewrites this
  // offset alone and leaves the top inset of 170 as it is.
  lobby->RTLevelBallScrollPanel->SetOffsetMin({0, kBannerRoom});
  lobby->RTLevelBallScrollPanel->SetOffsetMax({0, -170});
  ViewBuild::Picture(panel, "ui/white", Color{1, 1, 1, 0.01f}, true);  // takes the drags between balls
  auto* scroll = panel->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  panel->AddComponent<engine::RectMask2D>();
  GameObject* content = ViewBuild::Box("Content", panel, {0, 0}, {0, 0});
  RectTransform* contentRect = RectTransform::Of(content);
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeDelta({0, 0});
  contentRect->SetAnchoredPosition({0, 0});
  scroll->content = contentRect;
  lobby->LevelBallScrollRect = scroll;
  auto* rows = panel->AddComponent<engine::RecyclingScrollList>();
  // The row template below has this height too. ScrollToCurrentLevel multiplies by the template's
  // height while the list lays rows out by this one, so if they differed the scroll would stop
  // between rows.
  rows->itemHeight = kRowHeight;
  rows->makeItem = MakeRow;
  lobby->scrollView = rows;
  // The row template: its height is the scroll step.
  GameObject* rowTemplate = ViewBuild::Box("RectTrLevelList", root, {0, 0}, {720, kRowHeight});
  // Kept inactive because it is only measured; the rows on show come from MakeRow.
  rowTemplate->SetActive(false);
  lobby->RectTrLevelList = RectTransform::Of(rowTemplate);

  GameObject* icons = ViewBuild::Box("IconTarget", root, {-290, 420}, {120, 400});
  lobby->iconTargetRect = RectTransform::Of(icons);

  GameObject* social = ViewBuild::Box("BtnFacebook", root, {290, -520}, {110, 110});
  ViewBuild::Picture(social, "ui/button/blue", kWhite, true);
  ViewBuild::Picture(ViewBuild::Box("Coin", social, {0, 0}, {70, 70}), Sprite("icon/coin"));
  auto* socialButton = social->AddComponent<engine::Button>();
  socialButton->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  const engine::WeakRef<SceneLobby> self(lobby);
  socialButton->onClick.AddListener([self] {
    if (SceneLobby* live = self.Get()) live->OnClickFaceBookUrl();
  });
  lobby->BtnFacebook = social;
  // Turns a member function into a button callback that first checks the lobby is still alive, so
  // the buttons below need no guard of their own.
  const auto press = [self](void (SceneLobby::*handler)()) {
    return [self, handler] {
      if (SceneLobby* live = self.Get()) (live->*handler)();
    };
  };
  lobby->ObjNoAdsButton = popupwidgets::PressButton("ObjNoAdsButton", root, {-290, -520}, {110, 110}, "orange", "",
                                                    0, press(&SceneLobby::OnPressNoAds))
                              ->gameObject();
  ViewBuild::Picture(ViewBuild::Box("Icon", lobby->ObjNoAdsButton, {0, 0}, {70, 70}), "lobby/noads");
  GameObject* promotion = popupwidgets::PressButton("BtnCrossPromotion", root, {-150, -520}, {110, 110}, "blue", "",
                                                    0, press(&SceneLobby::OnPressVantrelPromotion))
                              ->gameObject();
  // The icon must stay a direct child of the button: RefreshCrossPromotionIcon shows and hides
  // whatever object is the icon's parent.
  lobby->ImageVantrelCrossPromotionButtonIcon =
      ViewBuild::Picture(ViewBuild::Box("Icon", promotion, {0, 0}, {84, 84}), "ui/round");
  // Hidden until RefreshCrossPromotionIcon finds the promotion switched on and an icon at hand.
  promotion->SetActive(false);
  // The image-based cross-promotion's icon: shown only while the service has
  // promotion on; a tap opens the promoted title's page.
  engine::Button* qxcp =
      popupwidgets::PressButton("BtnQXCrossPromotion", root, {-10, -520}, {110, 110}, "purple", "", 0, [] {});
  auto* qxcpView = qxcp->gameObject()->AddComponent<QXCrossPromotionImage>();
  qxcpView->Source = QXXPMSource::Icon;
  qxcpView->toggledObject = qxcp->gameObject();
  qxcpView->TargetImage = ViewBuild::Picture(ViewBuild::Box("Icon", qxcp->gameObject(), {0, 0}, {84, 84}), "");
  // It has no sprite yet, so the picture starts disabled rather than drawing an empty box.
  qxcpView->TargetImage->SetEnabled(false);
  const engine::WeakRef<QXCrossPromotionImage> qxcpSelf(qxcpView);
  qxcp->onClick.AddListener([qxcpSelf] {
    if (QXCrossPromotionImage* live = qxcpSelf.Get()) live->OnPressDownloadButton();
  });
  // Top right, beside the coin counter.
  GameObject* spin = popupwidgets::PressButton("BtnDailySpin", root, {300, 565}, {96, 96}, "green", "", 0,
                                               press(&SceneLobby::OnPressDailySpin))
                         ->gameObject();
  ViewBuild::Picture(ViewBuild::Box("Icon", spin, {0, 0}, {64, 64}), "lobby/spin");
  // Top left: the settings for the lobby.
  GameObject* option = UIOptionButton::Create(root, OptionMenuType::Lobby)->gameObject();
  RectTransform::Of(option)->SetAnchoredPosition({-300, 565});
  BuildEpisodeList(lobby, root);

  // Created as the root's last child, so it is drawn over the rest of the lobby. It starts opaque
  // black and hides the list until OnSceneShow has scrolled it and begins the fade.
  GameObject* cover = ViewBuild::Box("initBg", root, {0, 0}, {0, 0});
  RectTransform::Of(cover)->SetAnchors({0, 0}, {1, 1});
  lobby->initBg = ViewBuild::Picture(cover, "ui/white", Color{0, 0, 0, 1});
}

// These statics outlive any one lobby object. After a reset the next show counts as the run's
// first again, and subsystems have to fill their hooks anew.
void SceneLobby::ResetClassState() {
  firstLobby = true;
  hooks = {};
}

// The first-lobby controller is asked for here and not again, so its hook must be set before the
// component starts. The icon controller differs: OnSceneShow retries it while there is none.
void SceneLobby::Start() {
  if (ObjNoAdsButton != nullptr) ObjNoAdsButton->SetActive(false);
  SetLevelBallScrollView(false);
  SetFacrBookIcon();
  StartRoutine(TickEventIcons());
  if (hooks.makeControllerFirstLobby) _controllerFirstLobby = hooks.makeControllerFirstLobby();
  LobbyManager::Instance();
}

engine::Routine SceneLobby::TickEventIcons() {
  for (;;) {
    co_await engine::WaitSeconds{kEventIconTick};
    // The icon controller is made later, in OnSceneShow, so the endless loop tests for it on each
    // round instead of once at the start.
    if (_controllerLobbyIcon) _controllerLobbyIcon->Tick();
  }
}

void SceneLobby::OnEnable() { RefreshCrossPromotionIcon(); }

// Moves only the lower edge: false leaves 164 free for the banner, true lowers the list to 0. The
// x offset is read back first so that it is kept.
void SceneLobby::SetLevelBallScrollView(bool fullScreen) {
  if (RTLevelBallScrollPanel == nullptr) return;
  const Vec2 min = RTLevelBallScrollPanel->OffsetMin();
  RTLevelBallScrollPanel->SetOffsetMin({min.x, fullScreen ? 0 : kBannerRoom});
}

// A limit that is not a multiple of the row's length ends on a shorter row.
int SceneLobby::RowCount() const {
  // Rounds up by adding cellCnt - 1 before dividing: 100 levels give 104 / 5 = 20 rows, 101 give
  // 105 / 5 = 21. A negative limit counts as 0 and gives no rows.
  return cellCnt > 0 ? (std::max(0, ServerDataTable::MAX_LEVEL) + cellCnt - 1) / cellCnt : 0;
}

// Levels start at 1 and rows at 0, hence the minus one: level 5 is in row 0, level 6 in row 1.
// Rows are recycled, so the result is good only while that row stays in view; do not keep the
// pointer across a scroll.
UILevelBall* SceneLobby::BallOf(int level) const {
  if (scrollView == nullptr || cellCnt <= 0 || level < 1) return nullptr;
  engine::GameObject* row = scrollView->ViewFor((level - 1) / cellCnt);
  if (row == nullptr) return nullptr;
  const std::string name = std::to_string(level);
  for (UILevelBall* ball : row->GetComponentsInChildren<UILevelBall>())
    if (ball->gameObject()->Name() == name) return ball;
  return nullptr;
}

void SceneLobby::ScrollToCurrentLevel() {
  if (LevelBallScrollRect == nullptr || RectTrLevelList == nullptr) return;
  RectTransform* content = LevelBallScrollRect->content.Get();
  if (content == nullptr) return;
  const int c = PlayerDataManager::Instance()->CurrentLevelNo;
  const float h = RectTrLevelList->Rect().height;
  // The integer division comes before the multiplication, so the offset is a whole number of rows:
  // level 23 gives 22 / 5 = 4, and 4 times 190 is 760. Levels 0 and 1 both give the top.
  content->SetAnchoredPosition({0, h * static_cast<float>(std::max(0, c - 1) / cellCnt)});
  // The position was set directly, not by a drag, so the list is told to lay out the rows that are
  // now in view.
  if (scrollView != nullptr) scrollView->Relayout();
}

// Compares calendar dates, not elapsed hours: 23:59 to 00:01 is a different day, 00:01 to 23:59 is
// not. A `then` at or after `now` gives false, so a clock set back does not open a new day.
bool SceneLobby::IsDifferentDay(const engine::DateTime& then, const engine::DateTime& now) {
  if (!(then.Ticks() < now.Ticks())) return false;
  return then.Year() != now.Year() || then.Month() != now.Month() || then.Day() != now.Day();
}

// The order is the priority. The period pack hook is asked only when the daily spin is not due,
// and when it reports its popup open nothing is added on top. The starter pack then needs a player
// who has never paid, level 50 or more, and a hook that says it can be bought; an unset hook
// counts as no.
PopupType SceneLobby::AutomaticOfferPopup() {
  const PlayerDataManager* player = PlayerDataManager::Instance();
  if (IsDifferentDay(player->lastRecvDailyBonusDateTime, engine::Clock::Now()) && firstLobby)
    return PopupType::PopupEventDailySpinReward;
  if (hooks.periodPackOpened && hooks.periodPackOpened()) return PopupType::PopupNone;
  if (player->PayCount == 0 && player->CurrentLevelNo >= 50 && hooks.starterPackPurchasable &&
      hooks.starterPackPurchasable())
    return PopupType::PopupStarterPack;
  return PopupType::PopupNone;
}

void SceneLobby::OpenOffer(PopupType type) {
  if (type != PopupType::PopupNone) PopupManager::Instance()->Open(type, true);
}

engine::Routine SceneLobby::OnSceneShow() {
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(false);
  engine::SoundManager::PlayMusic("Lobby");
  // The row count is set before the wait, so the list already has its length when the code after
  // it lays out and scrolls.
  if (scrollView != nullptr) scrollView->SetTotalItemCount(RowCount());
  co_await engine::NextFrame{};

  // Layout is brought up to date first because ScrollToCurrentLevel reads the row template's
  // height from its rectangle.
  if (RectTransform* self = RectTransform::Of(gameObject())) self->Relayout();
  ScrollToCurrentLevel();
  if (!_controllerLobbyIcon && hooks.makeControllerLobbyIcon)
    _controllerLobbyIcon = hooks.makeControllerLobbyIcon(iconTargetRect);
  RefreshCrossPromotionIcon();
  // Must come before AutomaticOfferPopup, which compares the last bonus date with the present;
  // with a stale date the spin could be offered again on the same day.
  PlayerDataManager::Instance()->LoadLastDailyBonusDate();
  OpenOffer(AutomaticOfferPopup());
  // The run's first lobby goes without starting the banner; the call is made from the second show
  // on.
  if (!firstLobby) AdNetworkManager::Instance()->InitBanner();
  if (initBg != nullptr) {
    // The previous show's fade left the cover inactive and transparent, so both are restored
    // before it can fade again.
    initBg->gameObject()->SetActive(true);
    initBg->SetColor(Color{0, 0, 0, 1});
    // The fade lasts a second, in which the scene may be destroyed; the weak reference lets the
    // completion find that out.
    const engine::WeakRef<engine::Image> cover(initBg);
    engine::Tweens::Fade(initBg, 0, 1.0).SetUpdate(true).OnComplete([cover] {
      if (engine::Image* live = cover.Get()) live->gameObject()->SetActive(false);
    });
  }
  RequestNotices();
  _controllerAlertPopup = hooks.makeControllerAlertPopup ? hooks.makeControllerAlertPopup() : nullptr;
  // Cleared last because the offer and the banner step above both read it. Moved up, it would keep
  // the daily spin from being offered automatically.
  firstLobby = false;
}

void SceneLobby::OnSceneHideEnd() {
  if (UIManager* ui = UIManager::Live()) ui->HideCoinCurrentMenuLayer();
}

void SceneLobby::RequestNotices() {
  // Reads the server has not answered go again at each show, until it does.
  readsSent_.clear();
  // Old reads go out before the new list is requested. Their ids are then in readsSent_ when the
  // answer arrives, so HandOutNotices passes over those the server still lists.
  const std::vector<int32_t> due = NoticeLedger::Unread();
  for (size_t i = 0; i < due.size() && i < kMaxNoticesAShow; ++i) SendRead(due[i]);
  const engine::WeakRef<SceneLobby> self(this);
  NetRequestUserCSReward::Request({this, [self](const std::optional<ResPacketUserCSReward>& answer) {
                                     SceneLobby* live = self.Get();
                                     if (live == nullptr || !answer || answer->IsError()) return;
                                     const auto& notices = answer->m_USER_NOTICE->user_notice;
                                     if (!notices || notices->empty()) return;
                                     // The list is copied into the coroutine, which runs on across
                                     // frames after this answer has been released.
                                     live->StartRoutine(live->HandOutNotices(*notices));
                                   }});
}

void SceneLobby::ReadAgain(int32_t nid) {
  // A read sent at this show settles it already, answered or still due.
  if (readsSent_.contains(nid)) return;
  // Entered in the ledger before sending, so an answer finds something to settle, and a request
  // that gets none leaves the read due for the next show.
  NoticeLedger::AwaitRead(nid);
  SendRead(nid);
}

// An id in readsSent_ means tried, not answered. It stays there even if the request fails;
// RequestNotices then empties the set and resends what the ledger still lists as unread.
void SceneLobby::SendRead(int32_t nid) {
  if (!readsSent_.insert(nid).second) return;  // once a show
  // Not the lobby's: an answer that comes after it has gone still counts.
  NetRequestUserCSReward::RequestRewarded(nid, [nid](const std::optional<ResPacketBase>& answer) {
    // An error page, or a request the server could not decipher, leaves the read due.
    if (answer && answer->crypt_fail <= 0) NoticeLedger::ReadAnswered(nid);
  });
}

// Takes the notices one at a time: skip those already settled, stop at the cap, wait for a free
// screen, then resend the read, refuse, or pay. Either way the id lands in readsSent_, so a
// duplicate id later in the list is skipped and not paid twice.
engine::Routine SceneLobby::HandOutNotices(std::vector<PackageDataUserCSRewardData> notices) {
  size_t handled = 0;
  for (const PackageDataUserCSRewardData& notice : notices) {
    // Skipped notices do not use up the cap. With 25 unsettled ones, 20 are handled and the 21st
    // ends the routine; granted and refused ones count as handled too.
    if (readsSent_.contains(notice.nid)) continue;  // settled at this show
    // Each costs a store write and a request: a long list goes on at the next show.
    if (++handled > kMaxNoticesAShow) {
      engine::Log::Warning("lobby: " + std::to_string(notices.size()) + " notices listed; the rest wait for the next show");
      co_return;
    }
    // Waits here rather than after the grant, so the first notice also queues behind an automatic
    // offer opened by the same show.
    co_await engine::WaitUntil{[] { return PopupManager::Instance()->CurrentPopupType == PopupType::PopupNone; }};
    // Granted before, and listed again because its read was lost: told read
    // again, never paid again.
    if (NoticeLedger::IsGranted(notice.nid)) {
      ReadAgain(notice.nid);
      continue;
    }
    // A server fault must neither take from the player nor come back at every show.
    if (notice.item_count < 1 || notice.item_count > kMaxNoticeCount ||
        !PlayerDataManager::IsRewardItem(static_cast<ServerItemIndex>(notice.item_idx))) {
      engine::Log::Warning("lobby: refused notice " + std::to_string(notice.nid) + " granting " +
                           std::to_string(notice.item_count) + " of item " + std::to_string(notice.item_idx));
      ReadAgain(notice.nid);
      continue;
    }
    // The popup only displays the reward. If it does not open as the expected type, the item is
    // still credited below.
    if (auto* popup = dynamic_cast<PopupRewardItems*>(PopupManager::Instance()->Open(PopupType::PopupRewardItems, true)))
      popup->SetDataUserCSReward(notice.item_idx, notice.item_count, notice.message);
    // The grant's write carries the mark: a kill keeps both or neither.
    NoticeLedger::MarkGranted(notice.nid);
    PlayerDataManager::Instance()->RewardServerItem(static_cast<ServerItemIndex>(notice.item_idx), notice.item_count,
                                                    ItemEarnedBy::CS_Reward, -1, false);
    // Sent after the grant, so a lost request costs only a repeated read; the mark keeps a
    // relisted notice from being paid again.
    SendRead(notice.nid);
    // Gives the popup just opened a frame to settle before the next round tests whether the screen
    // is free.
    co_await engine::NextFrame{};
  }
}

void SceneLobby::SetFacrBookIcon() {
  if (BtnFacebook == nullptr) return;
  const std::string stored = engine::Prefs::GetString(KEY_LAST_FACEBOOK_ON_CLICK, "");
  const auto then = stored.empty() ? std::nullopt : DateTimeText::Parse(stored);
  const engine::DateTime now = engine::Clock::Now();
  // A missing or unreadable date counts as yesterday, so a new player sees the button. A visit at
  // 09:00 today keeps it hidden until the lobby starts on a later day.
  BtnFacebook->SetActive(IsDifferentDay(then ? *then : now.AddDays(-1), now));
}

void SceneLobby::OnClickFaceBookUrl() {
  const std::string address = GameSettingsFile::GetString(kSocialPageSetting, "");
  if (!address.empty()) platform::SystemBrowser::OpenURL(address);
  PlayerDataManager::Instance()->RewardServerItem(ServerItemIndex::Coin, 1, ItemEarnedBy::Free_Coin, -1, true);
  if (BtnFacebook != nullptr) BtnFacebook->SetActive(false);
  // Hiding the button stops a second coin in this view; the stored time does the same for later
  // ones through SetFacrBookIcon. The text must remain in a form that DateTimeText::Parse reads
  // back, or the button would return the same day.
  engine::Prefs::SetString(KEY_LAST_FACEBOOK_ON_CLICK, DateTimeText::Format(engine::Clock::Now()));
  if (auto* popup = dynamic_cast<PopupRewardItems*>(
          PopupManager::Instance()->Open(PopupType::PopupRewardItems, true, {}, {}, {}, false, false, false, true)))
    popup->SetData(ServerItemIndex::Coin, 1, false);
}

// A press opens the spin popup without the day test that the automatic offer makes.
void SceneLobby::OnPressDailySpin() { OpenOffer(PopupType::PopupEventDailySpinReward); }

// Called from both OnEnable and OnSceneShow, so an icon that arrived in between is picked up. The
// sprite is replaced only when the button shows, so an empty name never overwrites it.
void SceneLobby::RefreshCrossPromotionIcon() {
  if (ImageVantrelCrossPromotionButtonIcon == nullptr) return;
  GameObject* button = ImageVantrelCrossPromotionButtonIcon->gameObject()->Parent();
  if (button == nullptr) return;
  const bool show = ServerDataTable::Instance()->EnableVantrelCrossPromotion && CM_main::isCrossPromotionSuceess &&
                    !CM_main::CM_SmallIcon.empty();
  button->SetActive(show);
  if (show) ImageVantrelCrossPromotionButtonIcon->sprite = CM_main::CM_SmallIcon;
}

// Works in sibling indexes among 20-level items. Level 45 gives 44 / 20 = 2, which puts the banner
// after two episodes and before the one holding levels 41 to 60. In the last 20 levels it goes
// just before the final child: with 10 items and the banner, index 9 of 11. Up to level 20 it
// stays where it is, unless the limit is so low that the first case applies.
void SceneLobby::CompletedQXCrossProtmotion() {
  if (QXCPBannerListItem == nullptr || QXCPBannerListItem->Parent() == nullptr) return;
  const int c = PlayerDataManager::Instance()->CurrentLevelNo;
  if (ServerDataTable::MAX_LEVEL - 20 < c)
    QXCPBannerListItem->SetSiblingIndex(static_cast<int>(QXCPBannerListItem->Parent()->ChildCount()) - 2);
  else if (c > 20)
    QXCPBannerListItem->SetSiblingIndex((c - 1) / 20);
}

void SceneLobby::OnPressVantrelPromotion() { PopupManager::Instance()->Open(PopupType::PopupVantrelCrossPromotion, true); }

// Undoes what the banner occupied: the list takes back its 164 at the bottom, and the ad manager
// is told of the purchase before the banner is removed.
void SceneLobby::OnPurchaseSuccessNoAds(const std::string&) {
  if (UIManager* ui = UIManager::Live()) ui->HideLoading();
  if (ObjNoAdsButton != nullptr) ObjNoAdsButton->SetActive(false);
  SetLevelBallScrollView(true);
  AdNetworkManager::Instance()->SetNoAds();
  AdNetworkManager::Instance()->DestoryBanner();
}

// Lifts the loading layer just as success does, so the player is not left waiting; the button, the
// list size and the ads stay as they were.
void SceneLobby::OnPurchaseFailedNoAds(const std::string&) {
  if (UIManager* ui = UIManager::Live()) ui->HideLoading();
}

void SceneLobby::LoadLevelBallList() {
  // Off the list at once, so the banner's place counts only the new items.
  for (GameObject* item : listObj)
    if (item != BaseEpisodeListItem) {
      item->SetParent(nullptr);
      GameObject::Destroy(item);
    }
  listObj.clear();
  if (GameDataLoadManager* load = GameDataLoadManager::Instance())
    load->LobbyLoadedLevelBallCount = ServerDataTable::MAX_LEVEL;
  if (BaseEpisodeListItem == nullptr) return;
  GameObject* content = BaseEpisodeListItem->Parent();
  // Counts full episodes: a limit of 200 gives 10 items.
  const int episodes = ServerDataTable::MAX_LEVEL / UIEpisodeItemList::kLevelsPerEpisode;
  for (int n = 1; n <= episodes; ++n) {
    // Episode 1 is the item that Build made, which is why the clean-up above spares it. With no
    // maker set, the later numbers are passed over and the list holds that one item.
    GameObject* item = n == 1 ? BaseEpisodeListItem : (makeEpisodeItem ? makeEpisodeItem(content) : nullptr);
    if (item == nullptr) continue;
    // The name carries the episode number, the form in which OnPressEpisodeListItem reads it.
    item->SetName(std::to_string(n));
    listObj.push_back(item);
    if (auto* episode = item->GetComponent<UIEpisodeItemList>()) episode->SetData(n);
  }
  // Runs after the loop because the banner's index near the end is taken from the number of
  // children, which must already include the new items.
  if (hooks.qxCrossPromotionEnabled && hooks.qxCrossPromotionEnabled()) CompletedQXCrossProtmotion();
}

void SceneLobby::OnPressEpisodeListItem(GameObject* item) {
  if (item == nullptr) return;
  int number = 0;
  const std::string& name = item->Name();
  std::from_chars(name.data(), name.data() + name.size(), number);
}
