/*
 * Builds the scrolling panel of special generators and keeps its weight fields and the sub-board's
 * model in step. An edit climbs from the item to its row and on to the menu's SetProb, which
 * writes the model and answers the weight that went in; RefreshFromMapData goes the other way and
 * fills a row's fields from the model. Items are found by object name, so the drop code serves as
 * cell name, map key and argument to SetProb alike. A row's total is summed from its fields, not
 * from the model.
 */
#include "editor/MapToolGeneratorSpecialMenu.h"

#include "editor/MapToolPanelWidgets.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "level/MapBoardData.h"

using namespace maptoolui;

// The row is two levels up, as NewRow nests them: the cell sits in "Items", which sits in the
// row's object. Another level between them would make edits go nowhere.
void GeneratorSpecialDropItems::OnEndEdit(const std::string& text) {
  engine::GameObject* list = gameObject()->Parent() != nullptr ? gameObject()->Parent()->Parent() : nullptr;
  if (list == nullptr) return;
  if (auto* row = list->GetComponent<GeneratorSpecialDropList>()) row->OnChangeItemsProb(gameObject()->Name(), text);
}

void GeneratorSpecialDropList::Start() {
  CheckValidDicItems();
  RefreshTotalProb();
}

// Called before each use of dicItems as well as from Start, because SetBlock may fill a row before
// Start has run.
void GeneratorSpecialDropList::CheckValidDicItems() {
  if (!dicItems.empty()) return;
  for (GeneratorSpecialDropItems* item : gameObject()->GetComponentsInChildren<GeneratorSpecialDropItems>()) {
    dicItems.try_emplace(item->gameObject()->Name(), item);
  }
}

void GeneratorSpecialDropList::SetBlock(const std::string& block, int prob) {
  if (block.empty()) return;
  CheckValidDicItems();
  const auto it = dicItems.find(block);
  if (it == dicItems.end()) return;
  if (GeneratorSpecialDropItems* item = it->second.Get()) {
    // Without notify, so that filling a field from the model does not count as an edit and write
    // back.
    if (engine::InputField* input = item->input.Get()) input->SetTextWithoutNotify(std::to_string(prob));
  }
  RefreshTotalProb();
}

void GeneratorSpecialDropList::OnChangeItemsProb(const std::string& objName, const std::string& strProb) {
  const int value = WholeNumber(strProb).value_or(0);
  auto* panel = dynamic_cast<MapToolGeneratorSpecialMenu*>(menu.Get());
  const std::optional<int> written = panel != nullptr ? panel->SetProb(generatorNo, objName, value) : std::nullopt;
  // The field shows the weight as it was written (held to the reader's range).
  if (written && std::to_string(*written) != strProb) SetBlock(objName, *written);
  // SetBlock above runs only when the text has to change, so the total is taken again here for an
  // edit accepted as typed.
  RefreshTotalProb();
}

void GeneratorSpecialDropList::RefreshTotalProb() {
  CheckValidDicItems();
  int total = 0;
  for (const auto& [name, ref] : dicItems) {
    const GeneratorSpecialDropItems* item = ref.Get();
    const engine::InputField* input = item != nullptr ? item->input.Get() : nullptr;
    if (input == nullptr || input->GetText().empty()) continue;
    total += WholeNumber(input->GetText()).value_or(0);
  }
  totalProb_ = total;
  if (engine::Text* label = TextTotalProb.Get()) {
    label->text = std::to_string(total);
    // Weights of 60 and 40 give a white total, 60 and 30 a red 90; the colour only informs and
    // holds nothing back.
    label->SetColor(total == 100 ? kWhite : kRed);
  }
}

MapToolGeneratorSpecialMenu* MapToolGeneratorSpecialMenu::Create(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Panel("MapToolGeneratorSpecialMenu", parent, at, {kWidth, 620});
  auto* menu = root->AddComponent<MapToolGeneratorSpecialMenu>();
  menu->numbering.panel = menu;
  Label("Title", root, {0, 290}, {kWidth, 30}, "<b>Special generators</b>", 22);
  // Three rows fit: the rest are reached with the wheel or a drag.
  engine::GameObject* view = Box("ScrollGeneratorList", root, {0, -20}, {kWidth - 20, 560});
  view->AddComponent<engine::RectMask2D>();
  // Clear, yet hit: the wheel turns the list between the rows too.
  view->AddComponent<engine::Image>("")->SetColor({1, 1, 1, 0});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* content = Box("ObjGeneratorListContent", view, {0, 0}, {0, 0});
  engine::RectTransform* rect = engine::RectTransform::Of(content);
  // Anchored across the view's top edge with the pivot at its top centre, the content keeps its
  // top in place and grows downwards.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetAnchoredPosition({0, 0});
  scroll->content = rect;
  menu->ObjGeneratorListContent = content;
  menu->ScrollGeneratorList = scroll;
  return menu;
}

GeneratorRow* MapToolGeneratorSpecialMenu::NewRow(engine::GameObject* content) {
  engine::GameObject* go = Box("GeneratorSpecialDropList", content, {0, 0}, {kWidth - 20, RowHeight() - 4});
  go->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  auto* row = go->AddComponent<GeneratorSpecialDropList>();
  row->TextGeneratorIndex = Label("TextGeneratorIndex", go, {-180, 70}, {50, 28}, "", 22, kWhite);
  row->TextTotalProb = Label("TextTotalProb", go, {170, 70}, {70, 28}, "0", 22, kRed);
  // 27 items in three rows of nine: the chip and its weight under it.
  engine::GameObject* items = Box("Items", go, {0, -14}, {kWidth - 20, 140});
  for (std::size_t i = 0; i < blockListNames.size(); ++i) {
    const std::string& code = blockListNames[i];
    // Item 10 has column 1 and row 1, so it lands at x -184 + 46 = -138 and y 46 - 46 = 0.
    const float x = -184.0f + 46.0f * static_cast<float>(i % 9);
    const float y = 46.0f - 46.0f * static_cast<float>(i / 9);
    engine::GameObject* cell = Box(code, items, {x, y}, {44, 44});
    auto* item = cell->AddComponent<GeneratorSpecialDropItems>();
    Picture("Image", cell, {0, 8}, {26, 26}, MapToolGeneratorMenu::ChipSprite(code));
    engine::WeakRef<GeneratorSpecialDropItems> self(item);
    item->input = NumberField("InputProb", cell, {0, -12}, {42, 18}, [self](const std::string& text) {
      if (GeneratorSpecialDropItems* it = self.Get()) it->OnEndEdit(text);
    }, 14);
  }
  return row;
}

void MapToolGeneratorSpecialMenu::RefreshFromMapData(int slotX, int slotY, int generatorIndex) {
  auto* row = dynamic_cast<GeneratorSpecialDropList*>(Row(generatorIndex));
  const MapBoardData* board = Board();
  if (row == nullptr || board == nullptr) return;
  const auto it = board->dicGeneratorSpecialDropBlock.find(BoardPosition(slotX, slotY));
  if (it == board->dicGeneratorSpecialDropBlock.end()) return;
  // dropBlocks and blockListNames share one order, so index i means the same code in both.
  for (std::size_t i = 0; i < blockListNames.size(); ++i) row->SetBlock(blockListNames[i], it->second.dropBlocks[i].prob);
}

std::optional<int> MapToolGeneratorSpecialMenu::SetProb(int generatorIndex, const std::string& blockName, int prob) {
  const int index = GetGeneratorSpecialBlockIndex(blockName);
  const std::optional<BoardPosition> cell = numbering.GetSlotFromGeneratorNo(generatorIndex);
  MapBoardData* board = Board();
  // An unknown code, a number without a cell or no board leaves the model untouched, and the empty
  // answer tells the row to leave its text alone.
  if (index < 0 || !cell || board == nullptr) return std::nullopt;
  const int weight = ReadableWeight(prob);
  board->SetGeneratorSpecialDropBlock(*cell, index, blockName, weight);
  return weight;
}
