/*
 * Sells one in-game booster kind at a time from fixed offer tables. SetPopup picks the table
 * through OffersOf, sets the texts and lays out one row per offer, using the template row for the
 * first and building the rest. It can be called again on the same view, because it first removes
 * the rows it built before. The coin counter it raises above the popups is put away again when the
 * store closes.
 */
#include "ui/PopupInGameItemStore.h"

#include <string>

#include "board/pieces/PieceSprites.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "ui/ItemsInGameStore.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/PopupWidgets.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;
namespace w = popupwidgets;

std::string Text(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

}  // namespace

// Rows: iid, count, price in coins, sale rate in percent, badge.
const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listHammerStore() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // single-unit offer has to stay first in every table, because Get1BoosterPrice takes its price
  // from there: 12 coins for a hammer.
  static const std::vector<PacketDataSpecItemData> list{
      {7, 1, 12, 0, 2}, {11, 3, 35, 16, 0}, {12, 6, 70, 27, 1}, {13, 10, 116, 30, 0}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listCandyPackStore() {
  static const std::vector<PacketDataSpecItemData> list{
      {8, 1, 39, 0, 2}, {15, 3, 113, 16, 0}, {16, 6, 220, 27, 0}, {17, 10, 360, 30, 1}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listHBombStore() {
  static const std::vector<PacketDataSpecItemData> list{
      {25, 1, 19, 0, 0}, {26, 3, 55, 16, 0}, {27, 6, 108, 27, 0}, {28, 10, 176, 30, 0}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::listVBombStore() {
  static const std::vector<PacketDataSpecItemData> list{
      {29, 1, 19, 0, 0}, {30, 3, 55, 16, 0}, {31, 6, 108, 27, 0}, {32, 10, 176, 30, 0}};
  return list;
}

const std::vector<PacketDataSpecItemData>& PopupInGameItemStore::OffersOf(BoosterType type) {
  // A static empty list, so that an unsold kind can also be answered by reference. Callers test
  // for empty instead of for null.
  static const std::vector<PacketDataSpecItemData> none;
  switch (type) {
    case BoosterType::Hammer: return listHammerStore();
    case BoosterType::CandyPack: return listCandyPackStore();
    case BoosterType::HBomb: return listHBombStore();
    case BoosterType::VBomb: return listVBombStore();
    default: return none;
  }
}

const char* PopupInGameItemStore::StoreTextKey(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return "HAMMER";
    case BoosterType::CandyPack: return "CANDYPACK";
    case BoosterType::HBomb: return "HBOMB";
    case BoosterType::VBomb: return "VBOMB";
    default: return nullptr;
  }
}

// Quotes the first offer, not the cheapest rate per piece; larger packs do not enter into it.
int PopupInGameItemStore::Get1BoosterPrice(BoosterType type) {
  const std::vector<PacketDataSpecItemData>& offers = OffersOf(type);
  return offers.empty() ? 0 : offers.front().normal_price;
}

// A view kept for reuse scales in again each time it comes back (the base's
// enable step does that).
void PopupInGameItemStore::OnEnable() { Popup::OnEnable(); }

void PopupInGameItemStore::OnEventClose() {
  Popup::OnEventClose();
  // The counter belongs to the UI manager and not to this view, so it would stay above the popups
  // if it were not put away here. Without a live UI manager there is nothing to hide.
  if (UIManager* ui = UIManager::Live()) ui->HideCoinCurrentMenuLayer();
}

// The order matters: old rows go before the list is cleared, and the template's position is read
// before the new rows are placed below it.
void PopupInGameItemStore::SetPopup(BoosterType boosterType, bool isTutorial) {
  if (!isTutorial)
    if (UIManager* ui = UIManager::Live()) ui->SetCoinCurrencyMenuLayer(true);
  if (const char* key = StoreTextKey(boosterType)) {
    const std::string prefix = std::string("POPUP_BOOSTER_STORE_") + key;
    if (TextTitle != nullptr) TextTitle->text = Text(prefix + "_TITLE");
    if (TextDesc != nullptr) TextDesc->text = Text(prefix + "_DESC");
  }
  // The copies of an earlier fill go; the first row is the template itself.
  for (const engine::WeakRef<ItemsInGameStore>& row : listItems)
    if (ItemsInGameStore* live = row.Get(); live != nullptr && live != ObjBaseItem)
      GameObject::Destroy(live->gameObject());
  // Cleared even when there is no template row, so the list never keeps references to rows of an
  // earlier kind.
  listItems.clear();
  if (ObjBaseItem == nullptr) return;
  GameObject* base = ObjBaseItem->gameObject();
  const std::vector<PacketDataSpecItemData>& offers = OffersOf(boosterType);
  // An unsold kind hides the template too; otherwise it would still show the offer of the last
  // fill.
  base->SetActive(!offers.empty());
  // Every row is measured from the template. BuildView puts it at 174, so four offers stand at
  // 174, 58, -58 and -174.
  const engine::Vec2 at = engine::RectTransform::Of(base)->AnchoredPosition();
  for (size_t i = 0; i < offers.size(); ++i) {
    ItemsInGameStore* row = ObjBaseItem;
    if (i > 0) {
      // A new row joins the template's parent and takes over its scale, so it lines up with the
      // first one.
      row = ItemsInGameStore::BuildView(base->Parent());
      engine::RectTransform::Of(row->gameObject())->SetAnchoredPosition({at.x, at.y - kRowGap * static_cast<float>(i)});
      row->gameObject()->SetLocalScale(base->LocalScale());
    }
    // The row is filled before it is shown, and its index tells it which offer it carries.
    row->SetItem(offers[i], boosterType, static_cast<int>(i));
    listItems.emplace_back(row);
    row->gameObject()->SetActive(true);
  }
}

// Leaves the store empty: the title is a general one, the description is blank and the only row is
// hidden until SetPopup runs.
void PopupInGameItemStore::BuildView(GameObject& root) {
  PieceSprites::Register();
  root.SetLayer(PopupManager::kPopupLayer);
  constexpr float kWidth = PopupViews::kPanelWidth;
  constexpr float kHeight = 760;
  engine::RectTransform::Of(&root)->SetSizeDelta({kWidth, kHeight});
  auto* popup = root.AddComponent<PopupInGameItemStore>();
  w::FillImage("Background", &root, "ui/panel");
  popup->TextTitle = w::TitleRibbon(&root, {0, kHeight / 2 - 50}, {460, 96}, "TextTitle",
                                    Text("POPUP_BOOSTER_SHOP_TITLE"), 44);
  popup->TextDesc = w::Label("TextDesc", w::Box("Desc", &root, {0, kHeight / 2 - 150}, {520, 84}), "", 28, w::kInk);
  // Four row gaps high, to hold the four offers each table has.
  GameObject* rows = w::Box("Items", &root, {0, -60}, {540, 4 * kRowGap});
  popup->ObjBaseItem = ItemsInGameStore::BuildView(rows);
  // One and a half gaps above the middle, so that four rows end up centred in the box.
  engine::RectTransform::Of(popup->ObjBaseItem->gameObject())->SetAnchoredPosition({0, 1.5f * kRowGap});
  // Shown once SetPopup gives it an offer.
  popup->ObjBaseItem->gameObject()->SetActive(false);
  // Weak, so a press on the X after the view is gone is ignored.
  const engine::WeakRef<PopupInGameItemStore> self(popup);
  w::PressButton("ButtonClose", &root, {kWidth / 2 - 40, kHeight / 2 - 40}, {84, 84}, "red", "X", 40, [self] {
    if (PopupInGameItemStore* live = self.Get()) live->OnEventClose();
  });
}
