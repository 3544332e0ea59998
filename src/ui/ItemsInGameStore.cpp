/*
 * Builds one offer row, fills it with an offer and sells that offer for coins. BuildView creates
 * the widgets and keeps plain pointers to them in the row; SetItem writes an offer into them and
 * stores it in itemData, which a press of the buy button reads later. A press with too few coins
 * leads to the coin shop and changes nothing else in the profile here. Otherwise one profile write
 * pays and grants, and the report, the flying effect and the closing of the store follow from it.
 */
#include "ui/ItemsInGameStore.h"

#include <string>

#include "level/MapData.h"
#include "data/ItemEarnedBy.h"
#include "data/PlayerDataManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "net/CurrentLevelCache.h"
#include "services/AppEventManager.h"
#include "ui/CPanelGameUI.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/PopupWidgets.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

void Show(GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

// A kind without a case of its own falls to the hammer effect, so a new kind needs a case here
// before it can show its own.
SpawnStringEffectType BoughtEffect(BoosterType type) {
  switch (type) {
    case BoosterType::CandyPack: return SpawnStringEffectType::SuccessBuyCandyPack;
    case BoosterType::HBomb: return SpawnStringEffectType::SuccessBuyBoosterHBomb;
    case BoosterType::VBomb: return SpawnStringEffectType::SuccessBuyBoosterVBomb;
    default: return SpawnStringEffectType::SuccessBuyMagicHammer;
  }
}

// The row's pictures of the eight kinds, in BoosterType order.
const char* IconSprite(int kind) {
  static const char* const sprites[] = {"icon/hammer",     "chip/red/bomb", "icon/shuffle", "chip/blue/hbomb",
                                        "chip/green/vbomb", "icon/move",     "goal/hbomb",   "goal/bomb"};
  // Max bounds the lookup, so the list must grow together with the enum; a kind outside the range
  // gets the gift picture instead of an index past the array.
  return kind >= 0 && kind < static_cast<int>(BoosterType::Max) ? sprites[kind] : "icon/gift";
}

}  // namespace

// The position is written as given, and OnPressBuyItem passes the list index plus one: index 0
// with 5 items ends in " Pack 1 : 5 Items".
std::string ItemsInGameStore::PurchaseDescription(BoosterType type, int position, int32_t count) {
  return AppEventCommonParameters::GetBoosterName(type) + " Pack " + std::to_string(position) + " : " +
         std::to_string(count) + " Items";
}

void ItemsInGameStore::SetItem(const PacketDataSpecItemData& data, BoosterType type, int index) {
  itemData = data;
  boosterType = type;
  buyingItemListIndex = index;
  // Everything is hidden before the one match is shown, so a row that is filled again keeps no
  // icon or badge of its former offer.
  for (GameObject* icon : ObjsBoosterIcon) Show(icon, false);
  // As an unsigned number a negative kind becomes huge, so the one size check below turns it away
  // too.
  const auto kind = static_cast<size_t>(type);
  if (kind < ObjsBoosterIcon.size()) Show(ObjsBoosterIcon[kind], true);
  for (GameObject* mark : ObjsMark) Show(mark, false);
  for (GameObject* bg : ObjsMarkBG) Show(bg, false);
  // Marks count from 1, and 0 or less means no badge: mark 2 gives badge 1, the second entry of
  // both lists. A mark past the end of a list shows nothing from it.
  if (data.mark > 0) {
    const auto badge = static_cast<size_t>(data.mark - 1);
    if (badge < ObjsMark.size()) Show(ObjsMark[badge], true);
    if (badge < ObjsMarkBG.size()) Show(ObjsMarkBG[badge], true);
  }
  if (TextDiscount != nullptr) {
    // The label and the tag around it are switched together, or an offer without a discount would
    // leave an empty red tag behind.
    const bool sale = data.sale_rate > 0;
    Show(TextDiscount->gameObject(), sale);
    Show(TextDiscount->gameObject()->Parent(), sale);
    if (sale) TextDiscount->text = std::to_string(data.sale_rate) + "%\noff";
  }
  if (TextCount != nullptr) TextCount->text = std::to_string(data.normal_cnt);
  if (TextCost != nullptr) TextCost->text = std::to_string(data.normal_price);
}

void ItemsInGameStore::OnPressBuyItem() {
  if (!itemData) return;
  itemPrice = itemData->normal_price;
  itemCount = itemData->normal_cnt;
  PlayerDataManager* profile = PlayerDataManager::Instance();
  PopupManager* popups = PopupManager::Instance();
  const int32_t before = profile->Coin();
  if (before < itemPrice) {
    // The report fields are filled in before the shop opens, so they already hold the reason for
    // this visit when it does.
    AppEventManager::m_TempBox.coinCategory = CoinCategory::InGameItem;
    AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
    popups->OpenPopupShopCoin();
    return;
  }
  // The coins and the bought boosters reach the store in one write; the
  // flight to the booster button only shows them arriving.
  if (!profile->BuyBoosterWithCoin(boosterType, itemPrice, itemCount, ItemEarnedBy::Purchased_with_Coins)) return;
  // Outside a level there is no map, and the spend is reported with level 0.
  const int32_t gid = MapData::Main() != nullptr ? MapData::Main()->gid : 0;
  // The balance after the purchase is worked out from the one read before it: 50 coins and a price
  // of 12 report 50 and 38.
  AppEventManager::Instance()->SendAppEventCoinConsumed(itemPrice, gid, before, before - itemPrice,
                                                        CoinCategory::InGameItem,
                                                        PurchaseDescription(boosterType, buyingItemListIndex + 1,
                                                                            itemCount),
                                                        itemData->iid);
  if (CPanelGameUI* hud = CPanelGameUI::Instance())
    hud->ThrowPurchasedBoosterItemEffect(BoughtEffect(boosterType), static_cast<int>(boosterType), itemCount,
                                         ItemEarnedBy::Purchased_with_Coins, false, true);
  // The id is copied out first because closing the store can take this row and its itemData with
  // it; from here on no member is read.
  const int32_t iid = itemData->iid;
  // If the store is the current popup, it closes through its own close step; otherwise just the
  // coin layer of the menu is hidden.
  if (popups->CurrentPopupType == PopupType::PopupInGameItemStore) {
    if (Popup* store = popups->CurrentPopupObject()) store->OnEventClose();
  } else if (UIManager* ui = UIManager::Live()) {
    ui->HideCoinCurrentMenuLayer();
  }
  CurrentLevelCache::CoinItemStack.push_back(iid);
}

ItemsInGameStore* ItemsInGameStore::BuildView(GameObject* parent) {
  GameObject* root = w::Box("ItemsInGameStore", parent, {0, 0}, {540, 104});
  root->AddComponent<engine::Image>("ui/board")->raycastTarget = false;
  auto* row = root->AddComponent<ItemsInGameStore>();

  GameObject* icons = w::Box("Icons", root, {-200, 0}, {84, 84});
  for (int kind = 0; kind < static_cast<int>(BoosterType::Max); ++kind) {
    // Icons are added in kind order, hidden, because SetItem uses the kind's number as the index
    // into this list.
    GameObject* icon = w::Icon("Icon" + std::to_string(kind), icons, {0, 0}, {84, 84}, IconSprite(kind))->gameObject();
    icon->SetActive(false);
    row->ObjsBoosterIcon.push_back(icon);
  }
  w::Label("Times", w::Box("Times", root, {-140, -4}, {30, 40}), "<b>x</b>", 28, w::kWhite);
  row->TextCount = w::Label("TextCount", w::Box("Count", root, {-96, 0}, {70, 56}), "", 40, w::kWhite);

  GameObject* tag = w::Box("DiscountTag", root, {10, 0}, {96, 74});
  tag->AddComponent<engine::Image>("ui/button/red")->raycastTarget = false;
  row->TextDiscount = w::Label("TextDiscount", tag, "", 22, w::kWhite);

  // The badges sit on the row's top-left corner: a star for the best value,
  // a heart for the favourite.
  const char* badgeBack[] = {"ui/button/orange", "ui/button/purple"};
  const char* badgeIcon[] = {"icon/star", "icon/heart"};
  for (int i = 0; i < 2; ++i) {
    // Both badges share one spot, which works because SetItem shows at most one of them, with the
    // background of the same index.
    GameObject* bg = w::Icon("MarkBG" + std::to_string(i + 1), root, {-252, 36}, {56, 56}, badgeBack[i])->gameObject();
    GameObject* mark = w::Icon("Mark" + std::to_string(i + 1), root, {-252, 36}, {36, 36}, badgeIcon[i])->gameObject();
    bg->SetActive(false);
    mark->SetActive(false);
    row->ObjsMarkBG.push_back(bg);
    row->ObjsMark.push_back(mark);
  }

  // The button's callback holds a weak reference, so a press that arrives after the row is gone
  // finds null and does nothing.
  const engine::WeakRef<ItemsInGameStore> self(row);
  row->ButtonBuy = w::PressButton("ButtonBuy", root, {168, 0}, {180, 80}, "green", "", 0, [self] {
    if (ItemsInGameStore* live = self.Get()) live->OnPressBuyItem();
  });
  GameObject* buy = row->ButtonBuy->gameObject();
  w::Icon("Coin", buy, {-56, 2}, {46, 46}, "icon/coin");
  row->TextCost = w::Label("TextCost", w::Box("Cost", buy, {20, 0}, {110, 60}), "", 36, w::kWhite);
  return row;
}
