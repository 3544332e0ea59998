/*
 * Lets the player open reward boxes after a bonus level: the first is free, and later ones cost
 * coins or an advert. A press is checked by OnOpenRewardBox or OnOpenAll, the reward is drawn and
 * written to the profile together with its price, and only then does openAnimationBox show it. A
 * box counts as closed while its price label has text, and isAnimate keeps presses and closing out
 * while a box opens. If coins are won, the coin display is frozen until the reward appears, so
 * each hold needs its release.
 */
#include "ui/PopupBonusLevelClearReward.h"

#include <charconv>
#include <string>
#include <system_error>

#include "board/GameMain.h"
#include "level/MapData.h"
#include "data/ItemEarnedBy.h"
#include "data/PlayerDataManager.h"
#include "data/RewardItemData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/UIConfettiBurst.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

void SetActive(GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

GameObject* TagOf(engine::Text* label) { return label != nullptr ? label->gameObject()->Parent() : nullptr; }

int32_t LevelNo() { return MapData::Main() != nullptr ? MapData::Main()->gid : 0; }

// This wait outlasts the box's own animation, whose shrinking starts at 1.3 s and takes 0.3 s, so
// the reward appears at 1.7 s, after the box has vanished at 1.6 s.
constexpr double kOpeningSeconds = 1.7;
constexpr double kRevealSeconds = 0.4;
constexpr double kRewardPopSeconds = 0.6;
constexpr float kRewardPopScale = 2.4f;
constexpr float kBoxSize = 150;
constexpr float kBoxGap = 180;
constexpr float kBoxY = 40;
constexpr float kAdvertTagScale = 0.78f;

// The order of the children matters: openAnimationBox takes the icon as child 0 and looks for the
// count in child 2, with the dark backing between them.
void BuildRewardItem(GameObject& root) {
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({130, 130});
  w::Icon("Icon", &root, {0, 10}, {104, 104}, "icon/gift");
  GameObject* back = w::Icon("CountBack", &root, {0, -48}, {100, 40}, "ui/round")->gameObject();
  back->GetComponent<engine::Image>()->SetColor({0.3f, 0.16f, 0.1f, 0.85f});
  w::Label("Count", w::Box("CountBox", &root, {0, -48}, {110, 40}), "", 28, w::kWhite);
}

// A box bursting open: a ring and confetti that spread and fade as the box
// pops (the box shakes for 1.3 s first).
void BuildOpening(GameObject* anim) {
  // BoxOpening finds the ring and the box by these names, so a rename must be made in both places.
  auto* ring = w::Icon("Ring", anim, {0, 0}, {kBoxSize, kBoxSize}, "fx/ring");
  ring->SetColor({1, 0.9f, 0.4f, 1});
  UIConfettiBurst::Build(anim, {0, 0}, kBoxSize, 14, 1.3);
  w::Icon("Box", anim, {0, 0}, {kBoxSize, kBoxSize}, "icon/gift");
}

// The shake and burst of an opening box, each time it shows.
class BoxOpening : public engine::Component {
 public:
  void OnEnable() override {
    GameObject* go = gameObject();
    if (GameObject* box = go->FindChild("Box")) {
      // The previous run ended with the box at scale 0; without this reset it would stay invisible
      // the next time it shows.
      box->SetLocalScale({1, 1, 1});
      engine::Tweens::PunchScale(box, {0.25f, -0.2f, 0}, 1.2, 8, 0.6f).SetUpdate(true);
      // The shake takes 1.2 s and the shrinking waits 1.3 s, so the two tweens do not work on the
      // box's scale at the same time.
      engine::Tweens::Scale(box, 0.0f, 0.3).SetDelay(1.3).SetEase(engine::Ease::InBack).SetUpdate(true);
    }
    if (GameObject* ring = go->FindChild("Ring")) {
      ring->SetLocalScale({0.2f, 0.2f, 1});
      engine::Tweens::Scale(ring, 2.0f, 0.5).SetDelay(1.3).SetUpdate(true);
    }
  }
};

}  // namespace

std::vector<RewardBoxProbData> PopupBonusLevelClearReward::DefaultTable() {
  using I = ServerItemIndex;
  // The last number of each entry is its weight. They add up to 1000 here, so a weight of 45 is a
  // chance of 4.5 percent; a changed weight shifts the chances of the other entries too.
  return {
      {I::Coin, 2, 300},
      {I::Coin, 3, 100},
      {I::Coin, 5, 30},
      {I::Coin, 10, 1},
      {I::Coin, 20, 1},
      {I::BoosterHammer, 1, 45},
      {I::BoosterVBomb, 1, 20},
      {I::BoosterHBomb, 1, 20},
      {I::BoosterCandyPack, 1, 3},
      {I::PreBoosterPlusMove, 1, 160},
      {I::PreBoosterHBomb, 1, 160},
      {I::PreBoosterSimpleBomb, 1, 160},
  };
}

// Adds up the weights until the sum passes r. With the default table r 299 gives entry 0, since
// 300 is above it, and r 300 gives entry 1 at a sum of 400. For r from 0 up an entry of weight 0
// is not picked, and an empty table or an r at or above the total gives -1.
int PopupBonusLevelClearReward::PickIndex(const std::vector<RewardBoxProbData>& table, int r) {
  int sum = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    sum += table[i].prob;
    if (sum > r) return static_cast<int>(i);
  }
  return -1;
}

void PopupBonusLevelClearReward::Start() {
  // The banner is hidden for as long as the popup is up; OnEventClose brings it back.
  AdNetworkManager::Instance()->HideMRect();
  // The kind of price is settled once here, so it cannot change between two boxes of the same
  // popup.
  IsPriceTypeAD = PlayerDataManager::Instance()->IsHighLevelNonPayingUser();
  if (!DontDestroy) StartPopupTween();
  totalDiceValue = 0;
  for (const RewardBoxProbData& entry : listProbTable) totalDiceValue += entry.prob;
  for (engine::Text* label : TextPriceCoin) {
    if (label == nullptr) continue;
    // This text does more than show the price: IsClosed reads a label with text as a closed box,
    // so it must be set before a box can be pressed.
    label->text = IsPriceTypeAD ? Text("BUTTON_AD_VIEW") : std::to_string(PRICE_COIN_FOR_OPEN);
    if (IsPriceTypeAD) LayOutAdvertTag(TagOf(label), label);
    // Price tags stay hidden at first because the first box is free; openAnimationBox shows them
    // on the boxes left over.
    SetActive(TagOf(label), false);
  }
  SetActive(ObjBaseRewardItem, false);
  SetActive(ObjCloseButton, false);
  for (GameObject* anim : ObjRewardBoxOpenAnimation) SetActive(anim, false);
  for (GameObject* glow : EnhancedEffect) SetActive(glow, false);
  SetActive(buttonOpenAll, false);
}

void PopupBonusLevelClearReward::LayOutAdvertTag(GameObject* tag, engine::Text* label) {
  if (tag == nullptr) return;
  // The tag's icon is expected as its first child, the order in which BuildView creates it.
  if (tag->ChildCount() > 0) {
    GameObject* icon = tag->Child(0);
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = iconPrice[0];
    icon->SetLocalScale({0.5f, 0.5f, 1});
    engine::RectTransform* rect = engine::RectTransform::Of(icon);
    rect->SetSizeDelta({109, 75.5f});
    rect->SetAnchoredPosition({-60.6f, 1.7f});
  }
  // The label's left edge moves in by 75 to leave room for the wider advert icon.
  engine::RectTransform::Of(label->gameObject())->SetOffsetMin({75, 2});
  engine::RectTransform::Of(tag)->SetSizeDelta({226, 76});
  // Three such tags side by side would overlap under boxes this close.
  tag->SetLocalScale({kAdvertTagScale, kAdvertTagScale, 1});
}

// If the view goes away while a box is opening, the routine may not reach its own release, and the
// shared flag would keep the coin display frozen for the rest of the game.
void PopupBonusLevelClearReward::OnDisable() { ReleaseCoinDisplay(); }

void PopupBonusLevelClearReward::HoldCoinDisplay(int32_t shown) {
  // The display may be hidden yet, or have been since the balance last
  // changed: it shows the balance before the win, then keeps it.
  if (UIManager* ui = UIManager::Live())
    if (GameObject* layer = ui->CoinLayerRoot())
      for (UpdateCoin* display : layer->GetComponentsInChildren<UpdateCoin>(true))
        if (engine::Text* label = display->text.Get()) label->text = Utils::GetCurrencyNumberString(shown);
  // Remembers that this popup set the shared flag, so that ReleaseCoinDisplay leaves a hold set by
  // someone else alone and can be called more than once.
  holdingCoins_ = true;
  UIManager::holdOnUpdateCoin = true;
}

void PopupBonusLevelClearReward::ReleaseCoinDisplay() {
  if (!holdingCoins_) return;
  holdingCoins_ = false;
  UIManager::holdOnUpdateCoin = false;
}

// The index is checked before the arrays are read, so out-of-range values simply count as not
// closed.
bool PopupBonusLevelClearReward::IsClosed(int i) const {
  return i >= 0 && i < kBoxes && TextPriceCoin[i] != nullptr && !TextPriceCoin[i]->text.empty();
}

// A box carries its index as its name, and BeginOpening renames it once used. The result is -1
// unless the name is a number, the number is in range, the box stored there is this very object,
// and it is still closed.
int PopupBonusLevelClearReward::ClosedIndex(const GameObject* box) const {
  if (box == nullptr) return -1;
  const std::string& name = box->Name();
  int i = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), i);
  // The whole name has to be digits: "1" passes, while "1a" stops early and is refused.
  if (error != std::errc{} || end != name.data() + name.size()) return -1;
  if (i < 0 || i >= kBoxes || ObjRewardBox[i] != box || !IsClosed(i)) return -1;
  return i;
}

void PopupBonusLevelClearReward::OnOpenRewardBox(GameObject* pressedObj) {
  if (isAnimate) return;
  // An opened box, or one that is no box of this view, costs nothing.
  if (ClosedIndex(pressedObj) < 0) return;
  // While no box has been opened the count is still full, and this one costs neither coins nor an
  // advert.
  if (remainRewardBoxCount == kBoxes) {
    OpenRewardBox(pressedObj, false);
    return;
  }
  if (IsPriceTypeAD) {
    const engine::WeakRef<PopupBonusLevelClearReward> self(this);
    const engine::WeakRef<GameObject> box(pressedObj);
    // The advert's answer comes through a callback, by which time the popup may be gone, busy, or
    // the box already open. So both are held weakly and the conditions are checked again before
    // anything is granted.
    AdNetworkManager::Instance()->ShowRewardAVIAd([self, box](bool rewarded) {
      PopupBonusLevelClearReward* popup = self.Get();
      if (!rewarded || popup == nullptr || popup->isAnimate || popup->ClosedIndex(box.Get()) < 0) return;
      popup->OpenRewardBox(box.Get(), false);
    });
    return;
  }
  // With too few coins the shop opens and the box stays closed; the player has to press it again
  // after buying.
  if (PlayerDataManager::Instance()->Coin() < PRICE_COIN_FOR_OPEN) {
    PopupManager::Instance()->OpenPopupShopCoin();
    return;
  }
  OpenRewardBox(pressedObj, true);
}

std::optional<RewardBoxProbData> PopupBonusLevelClearReward::DrawReward() {
  // The range of the table as it stands, so every draw lands on an entry.
  totalDiceValue = 0;
  for (const RewardBoxProbData& entry : listProbTable) totalDiceValue += entry.prob;
  const int picked = PickIndex(listProbTable, engine::Random::Gameplay().Range(0, totalDiceValue));
  if (picked < 0) {
    // An empty table or one with no weight ends here, and the callers stop before any price is
    // taken.
    engine::Log::Warning("bonus reward: the reward table gives nothing; no box opens");
    return std::nullopt;
  }
  return listProbTable[static_cast<size_t>(picked)];
}

// Takes the price and grants the rewards in a single profile call, and returns false if that is
// refused. If coins are among the rewards, the display is first frozen at the balance less the
// price: 50 coins and a price of 10 show 40 until the box has opened.
bool PopupBonusLevelClearReward::PayAndGrant(int32_t price, const std::vector<RewardBoxProbData>& rewards) {
  PlayerDataManager* profile = PlayerDataManager::Instance();
  const int32_t before = profile->Coin();
  std::vector<RewardItemData> items;
  bool coins = false;
  for (const RewardBoxProbData& reward : rewards) {
    items.emplace_back(reward.item_index, reward.value);
    coins = coins || reward.item_index == static_cast<int32_t>(ServerItemIndex::Coin);
  }
  // Won coins reach the display when their box shows them; the price at once.
  if (coins) HoldCoinDisplay(before - price);
  if (!profile->BuyRewardsWithCoin(price, items, ItemEarnedBy::BonusBox, -1, coins)) {
    // No box will open after a refusal, so nothing later would lift the hold.
    ReleaseCoinDisplay();
    return false;
  }
  // Free and advert boxes have a price of 0 and report no coin spending.
  if (price > 0 && MapData::Main() != nullptr)
    AppEventManager::Instance()->SendAppEventCoinConsumed(price, LevelNo(), before, before - price,
                                                          CoinCategory::BonusBox, "", 0);
  return true;
}

void PopupBonusLevelClearReward::OpenRewardBox(GameObject* pressedObj, bool openByCoin) {
  const int i = ClosedIndex(pressedObj);
  if (i < 0) return;
  // The reward is drawn before payment, so a draw that yields nothing costs nothing.
  const std::optional<RewardBoxProbData> reward = DrawReward();
  if (!reward) return;
  const int32_t price = openByCoin ? PRICE_COIN_FOR_OPEN : 0;
  // This is read before the write, so it is the balance with the price taken off and the reward
  // not yet added.
  const int32_t previousCoin = PlayerDataManager::Instance()->Coin() - price;
  // The price and the reward in one write: a kill keeps both or neither.
  if (!PayAndGrant(price, {*reward})) return;
  // Has to be read before the count drops, or the first box could not be told from the later ones.
  const bool first = remainRewardBoxCount == kBoxes;
  remainRewardBoxCount -= 1;
  if (first)
    if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
  BeginOpening(i, *reward, previousCoin, openByCoin, false);
}

void PopupBonusLevelClearReward::BeginOpening(int i, const RewardBoxProbData& reward, int previousCoin,
                                              bool openByCoin, bool isLast) {
  SetActive(TagOf(TextPriceCoin[i]), false);
  // The new name and the emptied label below both make ClosedIndex refuse this box from now on, so
  // it cannot be opened twice.
  ObjRewardBox[i]->SetName(kOpenedName);
  ObjRewardBox[i]->SetActive(false);
  SetActive(ObjRewardBoxOpenAnimation[i], true);
  TextPriceCoin[i]->text = "";
  StartRoutine(openAnimationBox(ObjRewardBoxOpenAnimation[i], i, reward, previousCoin, openByCoin, isLast));
}

void PopupBonusLevelClearReward::OnOpenAll() {
  if (isAnimate) return;
  // Offered only to coin players with two boxes left; any other call takes nothing.
  if (remainRewardBoxCount != 2 || IsPriceTypeAD) return;
  const int32_t previousCoin = PlayerDataManager::Instance()->Coin();
  if (previousCoin < PRICE_COIN_FOR_OPEN_ALL) {
    PopupManager::Instance()->OpenPopupShopCoin();
    return;
  }
  std::vector<int> boxes;
  std::vector<RewardBoxProbData> rewards;
  // Both rewards are drawn before anything is paid, so one failed draw calls off the whole
  // purchase. The draws are independent and may give the same reward twice.
  for (int i = 0; i < kBoxes; ++i) {
    if (!IsClosed(i)) continue;
    const std::optional<RewardBoxProbData> reward = DrawReward();
    if (!reward) return;
    boxes.push_back(i);
    rewards.push_back(*reward);
  }
  // The price and both rewards in one write.
  if (!PayAndGrant(PRICE_COIN_FOR_OPEN_ALL, rewards)) return;
  SetActive(buttonOpenAll, false);
  // The count is 0 before the routines start, so neither of them offers the open-all button again
  // when it ends.
  remainRewardBoxCount = 0;
  for (size_t n = 0; n < boxes.size(); ++n)
    BeginOpening(boxes[n], rewards[n], previousCoin, true, n == 1);
}

engine::Routine PopupBonusLevelClearReward::openAnimationBox(GameObject* objOpenBox, int listIndex,
                                                             RewardBoxProbData reward, int previousCoin,
                                                             bool openByCoin, bool isLast) {
  // The reward was granted with any price before the box began to open; it
  // shows when the box has opened.
  isAnimate = true;
  SetActive(buttonOpenAll, false);
  const auto kind = static_cast<ServerItemIndex>(reward.item_index);
  if (MapData::Main() != nullptr) {
    AppEventManager* events = AppEventManager::Instance();
    const int opened = 4 - remainRewardBoxCount;
    if (openAll && isLast)
      events->SendAppEventRandomBoxResult(opened, LevelNo(), openByCoin, previousCoin, reward.item_index, reward.value,
                                          true);
    events->SendAppEventRandomBoxResult(opened, LevelNo(), openByCoin, previousCoin, reward.item_index, reward.value,
                                        false);
  }
  SoundSFX::Play(SFXIndex::SpecificLevelBonus);
  co_await engine::WaitSeconds{kOpeningSeconds};

  if (GameObject* item = engine::Templates::Instantiate(kRewardItem, objOpenBox->Parent())) {
    // The reward takes the opening box's place in the child order and its position, so it appears
    // exactly where the box burst.
    item->SetSiblingIndex(objOpenBox->SiblingIndex());
    item->SetLocalPosition(objOpenBox->LocalPosition());
    engine::RectTransform::Of(item)->SetAnchoredPosition(engine::RectTransform::Of(objOpenBox)->AnchoredPosition());
    item->SetActive(true);
    const UIManager* ui = UIManager::Live();
    const std::string sprite = ui != nullptr ? ui->GetServerRewardItemTypeSprite(reward.item_index) : "";
    // The count is read from child 2, so an item with fewer children is shown without being filled
    // in.
    if (item->ChildCount() > 2) {
      // A kind the icon table does not know shows no icon; it was granted all the same.
      GameObject* icon = item->Child(0);
      if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = sprite;
      icon->SetActive(!sprite.empty());
      if (auto* count = item->Child(2)->GetComponentInChildren<engine::Text>())
        count->text = PlayerDataManager::GetRewardCountValue(kind, reward.value);
    }
    // The reward shrinks from 2.4 times to the scale of the hidden base item, or to 1 if there is
    // none.
    const engine::Vec3 scale = ObjBaseRewardItem != nullptr ? ObjBaseRewardItem->LocalScale() : engine::Vec3{1, 1, 1};
    item->SetLocalScale({kRewardPopScale, kRewardPopScale, 1});
    engine::Tweens::Scale(item, scale, kRewardPopSeconds).SetEase(engine::Ease::OutBounce).SetUpdate(true);
  }
  // The won coins may show from this moment, together with the reward they belong to.
  ReleaseCoinDisplay();
  for (GameObject* glow : EnhancedEffect) SetActive(glow, false);
  co_await engine::WaitSeconds{kRevealSeconds};

  // Just the boxes still closed get their glow and price back; an opened one has an empty label
  // and is passed over.
  for (int i = 0; i < kBoxes; ++i) {
    if (i == listIndex || !IsClosed(i)) continue;
    SetActive(EnhancedEffect[i], true);
    SetActive(TagOf(TextPriceCoin[i]), true);
  }
  SetActive(buttonOpenAll, remainRewardBoxCount == 2 && !IsPriceTypeAD);
  // Presses are accepted again only after the tags and the open-all button match the new count.
  isAnimate = false;
  objOpenBox->SetActive(false);
  SetActive(ObjCloseButton, true);
}

void PopupBonusLevelClearReward::OnEventClose() {
  // Closing waits for the running animation, so the reward is seen before the view goes.
  if (isAnimate) return;
  // The view closes first, and the steps after it go through other objects and read no member of
  // this popup. The game is told last, when the banner and the coin layer are back in their usual
  // state.
  Popup::OnEventClose();
  AdNetworkManager::Instance()->ShowMRect();
  if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(false);
  if (GameMain::main != nullptr) GameMain::main->OnEventCloseBonusLevelClearReward();
}

void PopupBonusLevelClearReward::BuildView(GameObject& root) {
  // The template is registered by the first view built and reused by later ones.
  if (!engine::Templates::IsRegistered(kRewardItem)) engine::Templates::Register(kRewardItem, BuildRewardItem);
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform::Of(&root)->SetSizeDelta({PopupViews::kPanelWidth, PopupViews::kPanelHeight});
  auto* popup = root.AddComponent<PopupBonusLevelClearReward>();
  const engine::WeakRef<PopupBonusLevelClearReward> self(popup);
  w::Icon("Background", &root, {0, 0}, {PopupViews::kPanelWidth, PopupViews::kPanelHeight}, "ui/panel");
  w::TitleRibbon(&root, {0, 290}, {500, 96}, "TextTitle", Text("POPUP_BONUS_REWARD_TITLE"), 44);
  w::Label("TextDesc", w::Box("Desc", &root, {0, 190}, {520, 80}), Text("POPUP_BONUS_REWARD_DESC"), 32, w::kInk);

  GameObject* boxes = w::Box("Boxes", &root, {0, kBoxY}, {PopupViews::kPanelWidth, 200});
  for (int i = 0; i < kBoxes; ++i) {
    // Counting from i - 1 centres the row: the three boxes stand at x -180, 0 and 180.
    const engine::Vec2 at{kBoxGap * static_cast<float>(i - 1), 0};
    GameObject* glow = w::Icon("Enhanced" + std::to_string(i), boxes, at, {kBoxSize * 1.5f, kBoxSize * 1.5f}, "fx/glow")
                           ->gameObject();
    glow->GetComponent<engine::Image>()->SetColor({1, 0.9f, 0.45f, 0.9f});
    glow->SetActive(false);
    popup->EnhancedEffect[i] = glow;

    GameObject* anim = w::Box("Opening" + std::to_string(i), boxes, at, {kBoxSize, kBoxSize});
    BuildOpening(anim);
    anim->AddComponent<BoxOpening>();
    anim->SetActive(false);
    popup->ObjRewardBoxOpenAnimation[i] = anim;

    // The name is the box's index as plain digits, which ClosedIndex parses back, so it must stay
    // a bare number.
    GameObject* box = w::Box(std::to_string(i), boxes, at, {kBoxSize, kBoxSize});
    box->AddComponent<engine::Image>("icon/gift");
    auto* button = box->AddComponent<engine::Button>();
    button->colors.pressedColor = {0.62f, 0.62f, 0.62f, 1};
    // The callback keeps weak references to the popup and the box; a box that is gone arrives as
    // null, which ClosedIndex refuses.
    const engine::WeakRef<GameObject> boxRef(box);
    button->onClick.AddListener([self, boxRef] {
      if (PopupBonusLevelClearReward* live = self.Get()) live->OnOpenRewardBox(boxRef.Get());
    });
    popup->ObjRewardBox[i] = box;

    // The price tag: its icon first, then its label.
    GameObject* tag = w::Box("PriceTag" + std::to_string(i), boxes, {at.x, -95}, {140, 60});
    tag->AddComponent<engine::Image>("ui/round")->raycastTarget = false;
    w::Icon("Icon", tag, {-40, 0}, {44, 44}, popup->iconPrice[1]);
    // The label sits directly in the tag because TagOf finds the tag as the label's parent.
    engine::Text* label = w::Label("TextPrice", tag, "", 30, w::kInk);
    engine::RectTransform::Of(label->gameObject())->SetOffsetMin({40, 0});
    tag->SetActive(false);
    popup->TextPriceCoin[i] = label;
  }
  // This item stays hidden and shows no reward itself; its scale is the size the real reward items
  // settle at.
  popup->ObjBaseRewardItem = engine::Templates::Instantiate(kRewardItem, boxes);
  if (popup->ObjBaseRewardItem != nullptr) popup->ObjBaseRewardItem->SetActive(false);

  engine::Button* all =
      w::PressButton("ButtonOpenAll", &root, {0, -215}, {380, 110}, "green", "", 0, [self] {
        if (PopupBonusLevelClearReward* live = self.Get()) live->OnOpenAll();
      });
  w::Label("Label", w::Box("Caption", all->gameObject(), {-50, 0}, {260, 100}),
           "<b>" + Text("POPUP_BONUS_REWARD_OPEN_ALL") + "</b>", 34, w::kWhite);
  GameObject* price = w::Box("Price", all->gameObject(), {125, 0}, {110, 64});
  price->AddComponent<engine::Image>("ui/round")->raycastTarget = false;
  w::Icon("IconCoin", price, {-28, 0}, {48, 48}, popup->iconPrice[1]);
  w::Label("TextPrice", w::Box("Amount", price, {22, 0}, {50, 60}),
           std::to_string(popup->PRICE_COIN_FOR_OPEN_ALL), 32, w::kInk);
  popup->buttonOpenAll = all->gameObject();
  popup->buttonOpenAll->SetActive(false);

  engine::Button* close =
      w::PressButton("ButtonClose", &root, {PopupViews::kPanelWidth / 2 - 40, PopupViews::kPanelHeight / 2 - 40},
                     {84, 84}, "red", "X", 40, [self] {
                       if (PopupBonusLevelClearReward* live = self.Get()) live->OnEventClose();
                     });
  popup->ObjCloseButton = close->gameObject();
  // Hidden until a box has finished opening, so this button cannot be used to leave before the
  // free box is taken.
  popup->ObjCloseButton->SetActive(false);
}
