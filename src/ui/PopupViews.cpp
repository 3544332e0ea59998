/*
 * Defines how popup views are built and registers them as templates named after their popup type.
 * Register walks through the kinds: Put records the type and registers a build function, which
 * lays out the objects and wires the buttons when the template is built. Common, AppQuit and
 * LiteTutorial share Framed, Message and Answers, while Combination adds just a description and an
 * OK button. The order in Register matters, because the first build under a name is kept and the
 * plain panels come last. The types collected on the way go into the popup list template.
 */
#include "ui/PopupViews.h"

#include <functional>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "board/pieces/PieceSprites.h"
#include "live/PopupDailySpinReward.h"
#include "live/PopupSeasonSpinEventNormal.h"
#include "live/PopupSlotGame.h"
#include "live/PopupSlotSale.h"
#include "ui/PopupAppQuit.h"
#include "ui/PopupCombination.h"
#include "ui/PopupCommon.h"
#include "ui/PopupCrossPromotion.h"
#include "ui/PopupLiteTutorial.h"
#include "ui/PopupRewardItems.h"
#include "ui/PopupSetting.h"
#include "ui/PopupShopCoin.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupGameMessageStart.h"
#include "ui/PopupGameStart.h"
#include "ui/PopupInGameItemStore.h"
#include "ui/PopupGameOver.h"
#include "ui/PopupGameQuit.h"
#include "ui/PopupGameClearNew.h"
#include "ui/PopupBonusLevelClearReward.h"
#include "live/PopupEventPartyTimeAlert.h"
#include "ui/PopupBoosterPack.h"
#include "ui/PopupPeriodEventPack.h"
#include "ui/PopupStarterPack.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kInk{0.3f, 0.16f, 0.1f, 1};
constexpr Color kWhite{1, 1, 1, 1};

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

GameObject* Box(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return go;
}

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& value, int size, Color color) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  // Anchored to the parent's full rect, so the size delta acts as a margin: -24 leaves 12 on each
  // side, and a 520 wide box gives 496 for text.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({-24, 0});
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->SetColor(color);
  text->raycastTarget = false;
  return text;
}

// A raised button of the sprite set; the tint darkens it while pressed.
engine::Button* MakeButton(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& colour,
                           const std::string& caption, int fontSize, engine::Text** label = nullptr) {
  GameObject* go = Box(name, parent, at, size);
  go->AddComponent<engine::Image>("ui/button/" + colour);
  auto* button = go->AddComponent<engine::Button>();
  button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
  // The bold tags are part of the text, so a caller that rewrites it through the returned label
  // must add them again to keep it bold.
  engine::Text* text = Label("Label", go, "<b>" + caption + "</b>", fontSize, kWhite);
  if (label != nullptr) *label = text;
  return button;
}

void PanelRoot(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({PopupViews::kPanelWidth, PopupViews::kPanelHeight});
}

// Combination and Answers both place their buttons at this height; being 110 high, they span y
// from -285 to -175.
constexpr float kButtonY = -230;

// The shared frame: a panel, the title on top and the close button in its corner.
void BuildFrame(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rect = engine::RectTransform::Of(&root);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  Box("Background", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight})
      ->AddComponent<engine::Image>("ui/panel");
  GameObject* ribbon = Box("TitleRibbon", &root, {0, 290}, {500, 96});
  ribbon->AddComponent<engine::Image>("ui/button/orange")->raycastTarget = false;
  // The frame is built with an empty title and a close button without a listener; both are left to
  // whoever uses the template.
  Label("Title", ribbon, "", 44, kWhite);
  // Centred 40 inside the corner with a half size of 42, the button reaches 2 past both panel
  // edges.
  MakeButton("ButtonClose", &root, {PopupViews::kPanelWidth / 2 - 40, PopupViews::kPanelHeight / 2 - 40}, {84, 84},
             "red", "X", 40);
}

template <class T>
T* Combination(GameObject& root, const std::string& titleKey, const std::string& okKey) {
  // T needs strTitle, TextDesc and OnEventOK. The title is just stored, and neither a background
  // nor a close button is made here; the description label starts empty.
  PanelRoot(root);
  auto* popup = root.AddComponent<T>();
  popup->strTitle = Text(titleKey);
  popup->TextDesc = Label("TextDesc", Box("Desc", &root, {0, 20}, {520, 300}), "", 34, kInk);
  // The listener holds a weak reference, so a press that arrives after the popup is gone does
  // nothing.
  const engine::WeakRef<T> self(popup);
  MakeButton("ButtonOK", &root, {0, kButtonY}, {300, 110}, "green", Text(okKey), 44)->onClick.AddListener([self] {
    if (T* live = self.Get()) live->OnEventOK();
  });
  return popup;
}

// The panel, the title ribbon and the close button every own view has.
template <class T>
T* Framed(GameObject& root, const std::string& titleKey, engine::Text** title) {
  // title must not be null: the caller gets the label back through it and decides which popup
  // field keeps it.
  PanelRoot(root);
  auto* popup = root.AddComponent<T>();
  Box("Background", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight})
      ->AddComponent<engine::Image>("ui/panel");
  GameObject* ribbon = Box("TitleRibbon", &root, {0, 290}, {500, 96});
  ribbon->AddComponent<engine::Image>("ui/button/orange")->raycastTarget = false;
  *title = Label("TextTitle", ribbon, Text(titleKey), 44, kWhite);
  const engine::WeakRef<T> self(popup);
  MakeButton("ButtonClose", &root, {PopupViews::kPanelWidth / 2 - 40, PopupViews::kPanelHeight / 2 - 40}, {84, 84},
             "red", "X", 40)
      ->onClick.AddListener([self] {
        if (T* live = self.Get()) live->OnEventClose();
      });
  return popup;
}

// The answer buttons along the bottom: OK alone, or OK and no side by side.
template <class T>
engine::Text* Answers(T* popup, GameObject& root, const std::string& okKey, const std::string& noKey) {
  // An empty noKey means a single button. T needs OnEventNegative even then, because both branches
  // are compiled for each T.
  const engine::WeakRef<T> self(popup);
  const bool two = !noKey.empty();
  engine::Text* okLabel = nullptr;
  // A lone OK sits at x = 0. In a pair the centres are at -140 and 140 with a width of 250, so the
  // inner edges at -15 and 15 leave a gap of 30.
  MakeButton("ButtonOK", &root, {two ? -140.0f : 0.0f, kButtonY}, {250, 110}, "green", Text(okKey), 44, &okLabel)
      ->onClick.AddListener([self] {
        if (T* live = self.Get()) live->OnEventOK();
      });
  if (two)
    MakeButton("ButtonNo", &root, {140, kButtonY}, {250, 110}, "red", Text(noKey), 44)->onClick.AddListener([self] {
      if (T* live = self.Get()) live->OnEventNegative();
    });
  // Returned so that Common can keep it as TextButton, through which the caption can be changed
  // later; the other callers ignore it.
  return okLabel;
}

// y is the centre of the text area: 20 with a height of 320 covers -140 to 180, which stays above
// the buttons' top at -175.
engine::Text* Message(GameObject& root, float y, float height) {
  return Label("TextMessage", Box("Message", &root, {0, y}, {520, height}), "", 34, kInk);
}

// One build for the notice popups; yesNo picks two answers or one. T must offer TextTitle,
// TextMessage and TextButton, through which the popup reaches its labels after the build; the
// message starts empty.
template <class T>
void Common(GameObject& root, bool yesNo) {
  engine::Text* title = nullptr;
  auto* popup = Framed<T>(root, "POPUP_NOTICE_TITLE", &title);
  popup->TextTitle = title;
  popup->TextMessage = Message(root, 20, 320);
  popup->TextButton = Answers(popup, root, yesNo ? "BUTTON_YES" : "BUTTON_OK", yesNo ? "BUTTON_NO" : "");
}

void AppQuit(GameObject& root) {
  engine::Text* title = nullptr;
  auto* popup = Framed<PopupAppQuit>(root, "POPUP_APP_QUIT_TITLE", &title);
  Message(root, 20, 320)->text = Text("POPUP_APP_QUIT_DESC");
  Answers(popup, root, "BUTTON_YES", "BUTTON_NO");
}

// What each tutorial page pictures, in the order of the tutorial levels.
const std::vector<std::vector<std::string>>& TutorialPictures() {
  // Built on first use and kept for the program's run, so the returned reference stays valid. Each
  // inner list is one page of three sprites, and the layout in LiteTutorial relies on that count.
  static const std::vector<std::vector<std::string>> pictures = {
      {"chip/red", "chip/red", "chip/red"},
      {"cell/jelly", "cell/jelly/2", "cell/jelly"},
      {"chip/cracker", "chip/blue", "chip/blue"},
      {"block/crunky/3", "block/crunky/2", "block/crunky/1"},
      {"chip/green", "chip/bringdown", "cell/exit"},
      {"block/rockcandy", "chip/yellow", "block/rockcandy"},
      {"chip/red/hbomb", "chip/red/bomb", "chip/rainbow"},
  };
  return pictures;
}

void LiteTutorial(GameObject& root) {
  // Comes before the pages, whose images name chip, cell and block sprites.
  PieceSprites::Register();
  engine::Text* title = nullptr;
  auto* popup = Framed<PopupLiteTutorial>(root, "POPUP_TUTORIAL_TITLE", &title);
  popup->TextTutorialTitle = title;
  GameObject* pages = Box("Pages", &root, {0, 130}, {520, 180});
  pages->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  const auto& pictures = TutorialPictures();
  for (size_t i = 0; i < pictures.size(); ++i) {
    GameObject* page = Box("Page" + std::to_string(i + 1), pages, {0, 0}, {520, 180});
    // Picture n is centred at (n - 1) * 150, so three land at -150, 0 and 150 with 20 between
    // them; a fourth at 300 would fall outside the 520 wide page.
    for (size_t n = 0; n < pictures[i].size(); ++n)
      Box("Picture", page, {(static_cast<float>(n) - 1) * 150, 0}, {130, 130})
          ->AddComponent<engine::Image>(pictures[i][n])
          ->raycastTarget = false;
    page->SetActive(false);  // SetData shows the level's own
    // Pushed in the order of the pictures, so index i holds the object named Page i + 1.
    popup->ObjTutorailGroups.emplace_back(page);
  }
  // Covers y from -170 to 30, between the pages' bottom at 40 and the button's top at -175.
  popup->TextTutorialDesc = Message(root, -70, 200);
  Answers(popup, root, "BUTTON_OK", "");
}

struct PlainKind {
  PopupType type;
  const char* titleKey;
};

// The kinds the game opens, with the title of their plain panel.
const std::vector<PlainKind>& PlainKinds() {
  // A kind that Register has already put with its own view, such as PopupGameQuit, keeps that
  // view; its row here does not change the template.
  static const std::vector<PlainKind> kinds = {
      {PopupType::PopupGameClearNew, "POPUP_GAME_CLEAR_TITLE"},
      {PopupType::PopupGameOver, "POPUP_GAME_OVER_TITLE"},
      {PopupType::PopupGameOverCollectInfo, "POPUP_GAME_OVER_TITLE"},
      {PopupType::PopupGameQuit, "POPUP_GAME_QUIT_TITLE"},
      {PopupType::PopupInAppPurchaseFailed, "POPUP_PURCHASE_FAILED_TITLE"},
      {PopupType::PopupConnectionLost, "POPUP_CONNECTION_LOST_TITLE"},
      {PopupType::PopupBoosterPack, "POPUP_BOOSTER_SHOP_TITLE"},
      {PopupType::PopupBoosterPack2, "POPUP_BOOSTER_SHOP_TITLE"},
      {PopupType::PopupBoosterPackCandyPack2, "POPUP_BOOSTER_SHOP_TITLE"},
      {PopupType::PopupBoosterPackCoin9, "POPUP_BOOSTER_SHOP_TITLE"},
      {PopupType::PopupCoinShop2, "POPUP_COIN_SHOP_TITLE"},
      {PopupType::PopupSpecialOffer_1, "POPUP_SPECIAL_OFFER_TITLE"},
      {PopupType::PopupSpecialOffer_2, "POPUP_SPECIAL_OFFER_TITLE"},
      {PopupType::PopupSpecialOffer_3, "POPUP_SPECIAL_OFFER_TITLE"},
  };
  return kinds;
}

void Put(PopupType type, engine::Templates::Build build, std::vector<PopupType>& kinds) {
  // Recorded even when the template already exists, so the list still names that kind; a type put
  // twice is listed twice under one name.
  kinds.push_back(type);
  const std::string name = PopupViews::TemplateName(type);
  // The first build registered under a name wins, so running Register again replaces nothing.
  if (!engine::Templates::IsRegistered(name)) engine::Templates::Register(name, std::move(build));
}

}  // namespace

std::string PopupViews::TemplateName(PopupType type) { return "Popup/" + std::string(PopupTypeName(type)); }

void PopupViews::Register() {
  if (!engine::Templates::IsRegistered(kFrameTemplate)) engine::Templates::Register(kFrameTemplate, BuildFrame);
  std::vector<PopupType> kinds;
  Put(PopupType::PopupCommonYesNo, [](GameObject& root) { Common<PopupCommonYesNo>(root, true); }, kinds);
  Put(PopupType::PopupCommonInfo, [](GameObject& root) { Common<PopupCommonInfo>(root, false); }, kinds);
  Put(PopupType::PopupCommonAlarm, [](GameObject& root) { Common<PopupCommonAlarm>(root, false); }, kinds);
  Put(PopupType::PopupCommonCustom, [](GameObject& root) { Common<PopupCommon>(root, true); }, kinds);
  Put(PopupType::PopupAppQuit, AppQuit, kinds);
  Put(PopupType::PopupVantrelCrossPromotion, PopupCrossPromotion::BuildView, kinds);
  Put(PopupType::PopupAppQuitCrossPromotion,
      [](GameObject& root) { Combination<PopupAppQuitCrossPromotion>(root, "POPUP_APP_QUIT_TITLE", "BUTTON_OK"); },
      kinds);
  Put(PopupType::PopupLiteTutorial, LiteTutorial, kinds);
  Put(PopupType::PopupGameStart, PopupGameStart::BuildView, kinds);
  Put(PopupType::PopupGameMessageStart, PopupGameMessageStart::BuildView, kinds);
  Put(PopupType::PopupSetting, PopupSetting::BuildView, kinds);
  Put(PopupType::PopupRewardItems, PopupRewardItems::BuildView, kinds);
  Put(PopupType::PopupGameOver, PopupGameOver::BuildView, kinds);
  Put(PopupType::PopupGameOverCollectInfo, PopupGameOver::BuildView, kinds);
  Put(PopupType::PopupGameQuit, PopupGameQuit::BuildView, kinds);
  Put(PopupType::PopupGameClearNew, PopupGameClearNew::BuildView, kinds);
  Put(PopupType::PopupBonusLevelClearReward, PopupBonusLevelClearReward::BuildView, kinds);
  Put(PopupType::PopupInGameItemStore, PopupInGameItemStore::BuildView, kinds);
  Put(PopupType::PopupShopCoin, PopupShopCoin::BuildRegular, kinds);
  Put(PopupType::PopupCoinDoubleShop, PopupShopCoin::BuildDouble, kinds);
  Put(PopupType::PopupSeansonSpinEventBlackFriday, PopupSeasonSpinEventNormal::BuildBlackFriday, kinds);
  Put(PopupType::PopupSeansonSpinEventChristmas, PopupSeasonSpinEventNormal::BuildChristmas, kinds);
  Put(PopupType::PopupSeansonSpinEventValentine, PopupSeasonSpinEventNormal::BuildValentine, kinds);
  Put(PopupType::PopupEventDailySpinReward, PopupDailySpinReward::BuildView, kinds);
  Put(PopupType::PopupPartyTimeAlert, PopupEventPartyTimeAlert::BuildView, kinds);
  for (const PopupBoosterPack::PackRow& row : PopupBoosterPack::PackTable()) {
    // Copied out, as the build runs later, when the loop's row reference is gone.
    const BoosterPackType pack = row.pack;
    Put(row.popupType, [pack](GameObject& root) { PopupBoosterPack::BuildView(root, pack); }, kinds);
  }
  Put(PopupType::PopupStarterPack, PopupStarterPack::BuildView, kinds);
  Put(PopupType::PopupPeriodEventChristmasPack,
      [](GameObject& root) { PopupPeriodEventPack::BuildView(root, PeriodEvent::Christmas); }, kinds);
  Put(PopupType::PopupPeriodEventValentinePack,
      [](GameObject& root) { PopupPeriodEventPack::BuildView(root, PeriodEvent::Valentine); }, kinds);
  Put(PopupType::PopupSlotGame, PopupSlotGame::BuildView, kinds);
  Put(PopupType::PopupSlotSale, PopupSlotSale::BuildView, kinds);
  // Must stay after the kinds with their own views: a plain panel registered earlier would keep
  // the name and shut the real view out.
  for (const PlainKind& kind : PlainKinds()) {
    const std::string key = kind.titleKey;
    Put(kind.type, [key](GameObject& root) { Combination<PopupCombination>(root, key, "BUTTON_OK"); }, kinds);
  }
  if (engine::Templates::IsRegistered(kPopupListTemplate)) return;
  // kinds is captured by copy, since the list can be built after this function has returned.
  engine::Templates::Register(kPopupListTemplate, [kinds](GameObject& root) {
    auto* list = root.AddComponent<PopupList>();
    list->listPopupType = kinds;
    // Keeps both lists parallel: the type at index i belongs to the template name at index i.
    for (PopupType type : kinds) list->listPopupObject.push_back(TemplateName(type));
  });
}
