/*
 * Keeps a numbered list of generator cells in step with a panel of rows, and lets the user choose
 * the chip each row entry drops. A generator's number is its place in listGeneratorSlot plus one;
 * the panel's rows must keep the same order, because a row's number is the way back to its board
 * cell. Pressing an entry selects it and wakes the menu; a chip button or number key then reaches
 * ChooseEntry, which changes the picture and the board data together.
 */
#include "editor/MapToolGeneratorMenu.h"

#include <algorithm>

#include "board/pieces/PieceSprites.h"
#include "editor/MapToolGeneratorSpecialMenu.h"
#include "editor/MapToolPanelWidgets.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "level/BoardCodeTable.h"
#include "level/MapData.h"

using namespace maptoolui;

// ---------------------------------------------------------------- numbering

int MapToolGeneratorNumbering::AddGeneratorList(BoardPosition p) {
  // The number is the list's size after the push, so numbering starts at 1 and 0 is free to mean
  // no selection.
  listGeneratorSlot.push_back(p);
  const int number = static_cast<int>(listGeneratorSlot.size());
  if (showNumber) showNumber(p, number);
  if (panel != nullptr) panel->AddGenerator();
  return number;
}

// The selection follows its generator: with number 3 selected, removing 2 makes the selection 2,
// while removing 3 clears it. A number outside the list changes nothing.
void MapToolGeneratorNumbering::RemoveGeneratorList(int generatorNo) {
  if (generatorNo < 1 || generatorNo > static_cast<int>(listGeneratorSlot.size())) return;
  if (selectedGeneratorNo == generatorNo) {
    // The colour is put back before the erase, while the number still leads to this cell.
    if (colourNumber) colourNumber(listGeneratorSlot[static_cast<std::size_t>(generatorNo - 1)], kNumberColour);
    selectedGeneratorNo = 0;
  } else if (selectedGeneratorNo > generatorNo) {
    --selectedGeneratorNo;
  }
  listGeneratorSlot.erase(listGeneratorSlot.begin() + (generatorNo - 1));
  // The row goes before the refresh, so that cells and rows are renumbered from lists of equal
  // length.
  if (panel != nullptr) panel->RemoveGenerator(generatorNo);
  RefreshGeneratorList();
}

// Closes the gap a removal leaves: the generators behind it move down by one, so cell labels and
// row labels are both written again from their places.
void MapToolGeneratorNumbering::RefreshGeneratorList() {
  for (std::size_t i = 0; i < listGeneratorSlot.size(); ++i) {
    if (showNumber) showNumber(listGeneratorSlot[i], static_cast<int>(i) + 1);
  }
  if (panel != nullptr) panel->RefreshGenerator();
}

std::optional<BoardPosition> MapToolGeneratorNumbering::GetSlotFromGeneratorNo(int generatorNo) const {
  if (generatorNo < 1 || generatorNo > static_cast<int>(listGeneratorSlot.size())) return std::nullopt;
  return listGeneratorSlot[static_cast<std::size_t>(generatorNo - 1)];
}

// The old cell is recoloured before the new one, so choosing the same number again leaves it
// highlighted. Number 0 has no cell and therefore just takes the highlight away.
void MapToolGeneratorNumbering::OnSelectGeneratorDropListToHighlight(int generatorNo) {
  if (colourNumber) {
    if (auto old = GetSlotFromGeneratorNo(selectedGeneratorNo)) colourNumber(*old, kNumberColour);
    if (auto now = GetSlotFromGeneratorNo(generatorNo)) colourNumber(*now, kHighlightColour);
  }
  selectedGeneratorNo = generatorNo;
}

void MapToolGeneratorNumbering::Clear() {
  // The highlighted cell keeps no red once its number is gone.
  if (auto old = GetSlotFromGeneratorNo(selectedGeneratorNo); old && colourNumber) colourNumber(*old, kNumberColour);
  listGeneratorSlot.clear();
  selectedGeneratorNo = 0;
}

// The order of the cells decides their numbers. Old numbers and rows are cleared first, or the new
// ones would be counted on from them. AddGeneratorList must come before RefreshFromMapData, since
// it makes the row that the latter fills.
void MapToolGeneratorNumbering::RebuildFrom(const std::vector<BoardPosition>& cells) {
  Clear();
  if (panel != nullptr) panel->Reset();
  for (const BoardPosition& p : cells) {
    const int number = AddGeneratorList(p);
    if (panel != nullptr) panel->RefreshFromMapData(p.x, p.y, number);
  }
}

// ---------------------------------------------------------------- rows

void GeneratorRow::SetGeneratorNo(int no) {
  generatorNo = no;
  if (engine::Text* label = TextGeneratorIndex.Get()) label->text = std::to_string(no);
}

// Null while no map is loaded; callers must check before touching board data.
MapBoardData* MapToolGeneratorPanel::Board() {
  return MapData::main != nullptr ? &MapData::main->CurrentMapBoardData() : nullptr;
}

void MapToolGeneratorPanel::AddGenerator() {
  engine::GameObject* content = ObjGeneratorListContent.Get();
  if (content == nullptr) return;
  GeneratorRow* row = NewRow(content);
  row->menu = this;
  rows_.emplace_back(row);
  // The row is already in the list here, so the count is its own number.
  row->SetGeneratorNo(RowCount());
  PlaceRows();
}

// Later rows move up at once but keep their old labels and numbers until RefreshGenerator runs,
// which RemoveGeneratorList sees to.
void MapToolGeneratorPanel::RemoveGenerator(int generatorIndex) {
  if (generatorIndex < 1 || generatorIndex > RowCount()) return;
  const auto at = rows_.begin() + (generatorIndex - 1);
  if (GeneratorRow* row = at->Get()) engine::GameObject::Destroy(row->gameObject());
  rows_.erase(at);
  PlaceRows();
}

void MapToolGeneratorPanel::RefreshGenerator() {
  for (int i = 0; i < RowCount(); ++i) {
    if (GeneratorRow* row = rows_[static_cast<std::size_t>(i)].Get()) row->SetGeneratorNo(i + 1);
  }
}

void MapToolGeneratorPanel::Reset() {
  for (const auto& row : rows_) {
    if (GeneratorRow* live = row.Get()) engine::GameObject::Destroy(live->gameObject());
  }
  rows_.clear();
}

// Null for a number outside the list and also for a row whose object is gone.
GeneratorRow* MapToolGeneratorPanel::Row(int generatorIndex) const {
  if (generatorIndex < 1 || generatorIndex > RowCount()) return nullptr;
  return rows_[static_cast<std::size_t>(generatorIndex - 1)].Get();
}

void MapToolGeneratorPanel::PlaceRows() {
  // Rows hang from the top of the list, one under the other.
  for (int i = 0; i < RowCount(); ++i) {
    GeneratorRow* row = rows_[static_cast<std::size_t>(i)].Get();
    if (row == nullptr) continue;
    engine::RectTransform* rect = engine::RectTransform::Of(row->gameObject());
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The half step places each row by its middle: with a RowHeight() of 50, the first two rows
    // sit at -25 and -75.
    rect->SetAnchoredPosition({0, -RowHeight() * (static_cast<float>(i) + 0.5f)});
  }
  // Only a panel with a scroll list has its content sized to the rows, so that the scroll range
  // ends at the last one.
  if (ScrollGeneratorList.Get() != nullptr) {
    if (engine::GameObject* content = ObjGeneratorListContent.Get()) {
      engine::RectTransform::Of(content)->SetSizeWithCurrentAnchors(engine::RectTransformAxis::Vertical,
                                                                   RowHeight() * static_cast<float>(RowCount()));
    }
  }
}

// ---------------------------------------------------------------- normal rows

void GeneratorDropList::SetBlock(int index, const std::string& sprite, const std::string& block) {
  // Changes the picture alone; the board data is written by ChooseEntry. That lets
  // RefreshFromMapData use this to show stored data without writing it back.
  if (index < 0 || index >= MapDataGeneratorDrop::Size) return;
  engine::Image* image = ImageDropBlocks[static_cast<std::size_t>(index)].Get();
  if (image == nullptr) return;
  // A random entry is shown as an empty frame, so the image is hidden and its sprite no longer
  // matters.
  if (block == MapToolGeneratorMenu::kRandomCode) {
    image->SetEnabled(false);
    return;
  }
  image->sprite = sprite;
  image->SetEnabled(true);
}

void GeneratorDropList::OnPressSelectDropBlockButton(int dropIndex) {
  // The row knows its panel by the base type; a panel of another kind ignores the press.
  auto* panel = dynamic_cast<MapToolGeneratorMenu*>(menu.Get());
  if (panel == nullptr) return;
  panel->numbering.OnSelectGeneratorDropListToHighlight(generatorNo);
  panel->OnPressSelectGeneratorDropList(this, dropIndex);
}

// ---------------------------------------------------------------- normal panel

const std::vector<std::string>& MapToolGeneratorMenu::BlockCodes() {
  // The random entry, then the chips a special generator drops too.
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> all{kRandomCode};
    all.insert(all.end(), MapToolGeneratorSpecialMenu::blockListNames.begin(),
               MapToolGeneratorSpecialMenu::blockListNames.end());
    return all;
  }();
  return codes;
}

// Gives the picture path for a chip code, or "" when the code has no picture, which Create takes
// as the sign to draw a text label instead.
std::string MapToolGeneratorMenu::ChipSprite(const std::string& code) {
  const ChipType kind = BoardCodeTable::GetChipTypeFromString(code);
  const int colour = BoardCodeTable::GetChipColorFromString(code);
  // These kinds have one fixed picture, so they are settled before the colour check, which could
  // turn them away.
  switch (kind) {
    case ChipType::RainbowBomb: return "chip/rainbow";
    case ChipType::CandyChip: return "chip/candy";
    case ChipType::ChamelonChip: return "chip/green/chameleon";  // as the palette draws it
    default: break;
  }
  if (colour < 1 || colour > MapData::MaxBlockColor) return "";
  // Colours count from 1 and the names from 0: an HBomb of colour 2 uses the name at index 1,
  // followed by "/hbomb".
  const std::string base = "chip/" + PieceSprites::ColorNames()[static_cast<std::size_t>(colour - 1)];
  switch (kind) {
    case ChipType::HBomb: return base + "/hbomb";
    case ChipType::VBomb: return base + "/vbomb";
    case ChipType::SimpleBomb: return base + "/bomb";
    default: return base;
  }
}

MapToolGeneratorMenu* MapToolGeneratorMenu::Create(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Panel("MapToolGeneratorMenu", parent, at, {kWidth, 620});
  auto* menu = root->AddComponent<MapToolGeneratorMenu>();
  // Without this link the numbering would still number cells but make no rows.
  menu->numbering.panel = menu;
  Label("Title", root, {0, 290}, {kWidth, 30}, "<b>Generators</b>", 22);
  // The chips to choose from: 4 rows of 7 buttons named by their codes.
  engine::GameObject* blocks = Box("ObjBlockListContent", root, {0, 200}, {kWidth - 20, 150});
  const auto& codes = BlockCodes();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // Seven buttons to a row: index 9 falls in column 2 of row 1, at x = -60 and y = 18.
    const float x = -180.0f + 60.0f * static_cast<float>(i % 7);
    const float y = 54.0f - 36.0f * static_cast<float>(i / 7);
    const std::string code = codes[i];
    // The button is named by its code, and the loop further down reads that name back to learn
    // which chip to choose. Renaming a button would change what it writes to the board.
    engine::Button* button = PressButton(code, blocks, {x, y}, {56, 34}, "", "", [] {});
    const std::string sprite = ChipSprite(code);
    if (sprite.empty()) {
      FillLabel("Label", button->gameObject(), "<b>RA</b>", 16);
    } else {
      Picture("Image", button->gameObject(), {0, 0}, {30, 30}, sprite);
    }
  }
  menu->ObjBlockListContent = blocks;
  engine::GameObject* list = Box("ObjGeneratorListContent", root, {0, -90}, {kWidth - 20, 400});
  menu->ObjGeneratorListContent = list;
  // Each chip button chooses its chip for the selected entry.
  for (std::size_t i = 0; i < blocks->ChildCount(); ++i) {
    engine::GameObject* child = blocks->Child(i);
    if (auto* button = child->GetComponent<engine::Button>()) {
      const std::string code = child->Name();
      // The weak reference makes a press do nothing once the menu is gone.
      engine::WeakRef<MapToolGeneratorMenu> self(menu);
      button->onClick.AddListener([self, code] {
        if (MapToolGeneratorMenu* m = self.Get()) m->OnPressSelectBlock(code);
      });
    }
  }
  // Nothing is selected yet, so the menu sleeps until an entry is pressed.
  menu->SetAsleep(true);
  return menu;
}

GeneratorRow* MapToolGeneratorMenu::NewRow(engine::GameObject* content) {
  engine::GameObject* go = Box("GeneratorDropList", content, {0, 0}, {kWidth - 20, RowHeight() - 4});
  // The background takes no pointer hits, leaving them to the entry buttons.
  go->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  auto* row = go->AddComponent<GeneratorDropList>();
  row->TextGeneratorIndex = Label("TextGeneratorIndex", go, {-180, 0}, {50, 40}, "", 22, kWhite);
  engine::WeakRef<GeneratorDropList> self(row);
  for (int i = 0; i < MapDataGeneratorDrop::Size; ++i) {
    engine::Button* entry = PressButton("DropBlock" + std::to_string(i), go, {-120.0f + 52.0f * static_cast<float>(i), 0},
                                        {48, 38}, "", "", [self, i] {
                                          if (GeneratorDropList* r = self.Get()) r->OnPressSelectDropBlockButton(i);
                                        });
    // The button's own image serves as the frame whose colour marks the chosen entry; the chip
    // picture is a separate child.
    auto* frame = entry->gameObject()->GetComponent<engine::Image>();
    frame->SetColor(kFrameIdle);
    row->ImageFrames[static_cast<std::size_t>(i)] = frame;
    engine::Image* chip = Picture("ImageDropBlock", entry->gameObject(), {0, 0}, {32, 32}, "");
    chip->SetEnabled(false);  // random until set
    row->ImageDropBlocks[static_cast<std::size_t>(i)] = chip;
  }
  return row;
}

void MapToolGeneratorMenu::Reset() {
  // The selection is dropped before the base class destroys the rows it points into.
  SelectedGeneratorDropList.Reset();
  SelectedGeneratorDropListIndex = -1;
  SetAsleep(true);
  MapToolGeneratorPanel::Reset();
}

// Fills a row from the stored drops of one cell. A cell without stored drops leaves the row as it
// is.
void MapToolGeneratorMenu::RefreshFromMapData(int slotX, int slotY, int generatorIndex) {
  auto* row = dynamic_cast<GeneratorDropList*>(Row(generatorIndex));
  const MapBoardData* board = Board();
  if (row == nullptr || board == nullptr) return;
  const auto it = board->dicGeneratorDropBlock.find(BoardPosition(slotX, slotY));
  if (it == board->dicGeneratorDropBlock.end()) return;
  for (int i = 0; i < MapDataGeneratorDrop::Size; ++i) {
    const MapDataDropBlock& entry = it->second.dropBlocks[static_cast<std::size_t>(i)];
    // Skipped because a new row already shows its entries as random; this relies on the row being
    // fresh, as in RebuildFrom.
    if (entry.IsRandom()) continue;
    const std::string code = BoardCodeTable::GetChipJsonFormat(entry.chipType, entry.chipColor);
    row->SetBlock(i, ChipSprite(code), code);
  }
}

void MapToolGeneratorMenu::OnPressSelectGeneratorDropList(GeneratorDropList* dropList, int index) {
  if (dropList == nullptr || index < 0 || index >= MapDataGeneratorDrop::Size) return;
  auto frameColour = [](GeneratorDropList* row, int i, engine::Color colour) {
    if (row == nullptr || i < 0) return;
    if (engine::Image* frame = row->ImageFrames[static_cast<std::size_t>(i)].Get()) {
      // The frame keeps its present alpha; only the colour changes.
      colour.a = frame->GetColor().a;
      frame->SetColor(colour);
    }
  };
  // The old frame goes idle before the new one is marked, so pressing the chosen entry again keeps
  // it marked.
  frameColour(SelectedGeneratorDropList.Get(), SelectedGeneratorDropListIndex, kFrameIdle);
  frameColour(dropList, index, kFrameChosen);
  // The selection is stored before waking, because OnEnable reads it to highlight the cell and
  // Update sends the menu back to sleep without it.
  SelectedGeneratorDropList = dropList;
  SelectedGeneratorDropListIndex = index;
  SetAsleep(false);
}

// Chip buttons and number keys both end here. The index kept with the selection says which drop of
// the generator is replaced.
void MapToolGeneratorMenu::ChooseEntry(const std::string& sprite, const std::string& code) {
  GeneratorDropList* row = SelectedGeneratorDropList.Get();
  if (row == nullptr || SelectedGeneratorDropListIndex < 0) return;
  row->SetBlock(SelectedGeneratorDropListIndex, sprite, code);
  MapBoardData* board = Board();
  // The cell is found through the row's number, so a row with an outdated number would write to
  // another generator's cell.
  const std::optional<BoardPosition> cell = numbering.GetSlotFromGeneratorNo(row->generatorNo);
  if (board == nullptr || !cell) return;
  board->SetGeneratorDropBlock(*cell, SelectedGeneratorDropListIndex, code);
}

void MapToolGeneratorMenu::OnPressSelectBlock(const std::string& code) { ChooseEntry(ChipSprite(code), code); }

void MapToolGeneratorMenu::OnKeyPressSelectBlock(int blockId) {
  // Plain chips are coded by colour: key 3 gives "N3".
  const std::string code = "N" + std::to_string(blockId);
  ChooseEntry(ChipSprite(code), code);
}

// Brings back the highlight that OnDisable took away, if a row is still selected.
void MapToolGeneratorMenu::OnEnable() {
  if (GeneratorDropList* row = SelectedGeneratorDropList.Get()) {
    numbering.OnSelectGeneratorDropListToHighlight(row->generatorNo);
  }
}

void MapToolGeneratorMenu::OnDisable() { numbering.OnSelectGeneratorDropListToHighlight(0); }

void MapToolGeneratorMenu::Update() {
  // The number keys choose a plain chip, unless a field is being typed in.
  if (SelectedGeneratorDropList.Get() == nullptr) {
    // Removing a generator destroys its row without clearing the selection here; the reference
    // then reads null and the menu goes to sleep.
    SetAsleep(true);
    return;
  }
  // Otherwise a digit typed into a field would also replace the selected chip.
  if (engine::InputField::Focused() != nullptr) return;
  static constexpr engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                             engine::KeyCode::Alpha3, engine::KeyCode::Alpha4,
                                             engine::KeyCode::Alpha5, engine::KeyCode::Alpha6};
  for (int i = 0; i < 6; ++i) {
    // The keys count from 0 in the array and the chip colours from 1.
    if (engine::Input::GetKeyDown(keys[i])) OnKeyPressSelectBlock(i + 1);
  }
}
