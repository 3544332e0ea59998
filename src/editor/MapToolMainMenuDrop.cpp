/*
 * Shows integer weights as rows of fields and writes edits back to an array owned by the caller.
 * The rows store no weights: each call that reads or changes them is handed a pointer, and the
 * first Count() entries are used. An edit or a button press goes through a callback to the panel,
 * which changes dropBlockProb of the current sub-board and then redraws fields, pictures and bar
 * from it. Build has to come first, because Count() is the number of fields it made and is 0 until
 * then.
 */
#include "editor/MapToolMainMenuDrop.h"

#include <algorithm>

#include "board/pieces/PieceSprites.h"
#include "editor/MapToolPanelWidgets.h"
#include "engine/GameObject.h"
#include "level/MapData.h"

using namespace maptoolui;

namespace {
constexpr float kRowHeight = 46;
// One alpha for two states: the picture of a weight of 0, and the whole bar while the total is not
// 100.
constexpr float kFaint = 0.2f;
}  // namespace

// Appends to ImageBlocks and Inputs without clearing them, so call it once per object; after a
// second call the new rows would no longer match the weights by index.
void MapToolWeightRows::Build(engine::GameObject* parent, float top, const std::vector<std::string>& sprites,
                              bool withBar, bool withButtons, std::function<void(int)> onEdit,
                              std::function<void(const std::string&)> onPress) {
  const int count = static_cast<int>(sprites.size());
  for (int i = 0; i < count; ++i) {
    const float y = top - kRowHeight * static_cast<float>(i);
    ImageBlocks.emplace_back(Picture("ImageBlock" + std::to_string(i), parent, {-150, y}, {40, 40},
                                     sprites[static_cast<std::size_t>(i)]));
    // The typed text is ignored here. The receiver gets only the row number and fetches the text
    // through ReadInput, which also does the checking.
    Inputs.emplace_back(NumberField("InputProb" + std::to_string(i), parent, {-20, y}, {90, 36},
                                    [onEdit, i](const std::string&) { onEdit(i); }));
    if (withButtons) {
      for (const char* side : {"L", "R"}) {
        // The name is all that the handler learns about the button, so it must match what Step
        // parses: one digit, then the side. That holds for rows 0 to 9.
        const std::string name = std::to_string(i) + side;
        const bool minus = side[0] == 'L';
        PressButton(name, parent, {minus ? -90.0f : 50.0f, y}, {40, 36}, minus ? "blue" : "green", minus ? "-" : "+",
                    [onPress, name] { onPress(name); }, 24);
      }
    }
  }
  if (!withBar) return;
  // The bar sits 40 below the last row. Six rows from 120 end at -110, and barY is 120 - 276 + 6 =
  // -150.
  const float barY = top - kRowHeight * static_cast<float>(count) + 6;
  // The total on a dark plate, so its white (100) and red (any other) both read.
  engine::GameObject* plate = Box("TotalPlate", parent, {140, barY}, {90, 30});
  plate->AddComponent<engine::Image>("ui/panel/dark")->raycastTarget = false;
  TextTotalProb = FillLabel("TextTotalProb", plate, "0%", 22, kRed);
  engine::GameObject* bar = Box("Graph", parent, {-40, barY}, {240, 24});
  bar->AddComponent<engine::Image>("ui/bar")->raycastTarget = false;
  groupGraph = bar->AddComponent<engine::CanvasGroup>();
  // Later pieces reach further, so they lie under the earlier ones.
  ImageGraphs.resize(static_cast<std::size_t>(count));
  for (int i = count - 1; i >= 0; --i) {
    engine::GameObject* piece = engine::GameObject::Create("ImageGraph" + std::to_string(i), bar);
    auto* image = piece->AddComponent<engine::Image>();
    image->SetColor(PieceSprites::ChipColor(i));
    image->raycastTarget = false;
    SetBarFill(piece, 0);
    piece->SetActive(false);
    ImageGraphs[static_cast<std::size_t>(i)] = piece;
  }
}

// Sets the texts without notifying, as a redraw is not an edit. It also undoes a rejected entry:
// the handler stores nothing, and the old weight is written over the typed text.
void MapToolWeightRows::Show(const int* weights) const {
  for (int i = 0; i < Count(); ++i) {
    const int w = weights[i];
    if (engine::InputField* input = Inputs[static_cast<std::size_t>(i)].Get()) {
      input->SetTextWithoutNotify(std::to_string(w));
    }
    if (engine::Image* image = ImageBlocks[static_cast<std::size_t>(i)].Get()) {
      image->SetColor({1, 1, 1, w != 0 ? 1.0f : kFaint});
    }
  }
}

void MapToolWeightRows::CalculateGraph(const int* weights) const {
  int total = 0;
  for (int i = 0; i < Count(); ++i) total += weights[i];
  engine::Text* label = TextTotalProb.Get();
  if (label != nullptr) {
    label->text = std::to_string(total) + "%";
    label->SetColor(total == 100 ? kWhite : kRed);
  }
  engine::CanvasGroup* group = groupGraph.Get();
  if (total != 100) {
    if (group != nullptr) group->alpha = kFaint;
    return;
  }
  if (group != nullptr) group->alpha = 1;
  int sum = 0;
  // The second bound covers rows built without a bar, where ImageGraphs is empty.
  for (int i = 0; i < Count() && i < static_cast<int>(ImageGraphs.size()); ++i) {
    engine::GameObject* piece = ImageGraphs[static_cast<std::size_t>(i)].Get();
    if (piece == nullptr) continue;
    if (weights[i] == 0) {
      piece->SetActive(false);
      continue;
    }
    piece->SetActive(true);
    // Each fill starts at the left end and reaches to the running total, so only the part beyond
    // the earlier pieces is seen. Weights 20, 0, 50, 30 give fills 0.2, hidden, 0.7 and 1.0.
    SetBarFill(piece, static_cast<float>(weights[i] + sum) / 100.0f);
    sum += weights[i];
  }
}

std::optional<int> MapToolWeightRows::ReadInput(int index) const {
  if (index < 0 || index >= Count()) return std::nullopt;
  const engine::InputField* input = Inputs[static_cast<std::size_t>(index)].Get();
  if (input == nullptr) return std::nullopt;
  const std::optional<int> value = WholeNumber(input->GetText());
  if (!value) return std::nullopt;
  return ReadableWeight(*value);
}

// True means that the row exists, not that its weight changed: "2L" on a weight of 0 leaves 0 and
// still returns true. The array needs at least Count() entries.
bool MapToolWeightRows::Step(const std::string& buttonName, int* weights) const {
  if (buttonName.size() < 2 || buttonName[0] < '0' || buttonName[0] > '9') return false;
  const int index = buttonName[0] - '0';
  if (index >= Count()) return false;
  weights[index] = std::clamp(weights[index] + (buttonName[1] == 'L' ? -1 : 1), 0, 100);
  return true;
}

// ---------------------------------------------------------------- the panel

MapToolMainMenuDrop* MapToolMainMenuDrop::Create(engine::GameObject* parent, engine::Vec2 at) {
  engine::GameObject* root = Panel("MapToolMainMenuDrop", parent, at, {400, 380});
  auto* panel = root->AddComponent<MapToolMainMenuDrop>();
  Label("Title", root, {0, 165}, {400, 30}, "<b>Colour drop</b>", 22);
  std::vector<std::string> sprites;
  // The order of the colour names fixes the meaning of the indices: row i edits dropBlockProb[i]
  // and has bar colour ChipColor(i).
  for (const std::string& colour : PieceSprites::ColorNames()) sprites.push_back("chip/" + colour);
  // The callbacks look the panel up through a weak reference at each call, so an event that comes
  // after the panel is destroyed does nothing.
  engine::WeakRef<MapToolMainMenuDrop> self(panel);
  panel->rows.Build(
      root, 120, sprites, true, true,
      [self](int i) {
        if (MapToolMainMenuDrop* p = self.Get()) p->OnChangedInputText(i);
      },
      [self](const std::string& name) {
        if (MapToolMainMenuDrop* p = self.Get()) p->OnPressControlProbButton(name);
      });
  return panel;
}

void MapToolMainMenuDrop::Refresh() {
  if (MapData::main == nullptr) return;
  // The array is fetched anew at each call and never kept, because the current sub-board can
  // change between two calls.
  rows.Show(MapData::main->CurrentMapBoardData().dropBlockProb.data());
  CalculateGraph();
}

void MapToolMainMenuDrop::CalculateGraph() {
  if (MapData::main == nullptr) return;
  rows.CalculateGraph(MapData::main->CurrentMapBoardData().dropBlockProb.data());
}

void MapToolMainMenuDrop::OnChangedInputText(int index) {
  if (MapData::main == nullptr) return;
  // ReadInput has already held the index to the rows, so dropBlockProb must have at least as many
  // entries as there are rows.
  if (const std::optional<int> value = rows.ReadInput(index)) {
    MapData::main->CurrentMapBoardData().dropBlockProb[static_cast<std::size_t>(index)] = *value;
  }
  // Runs for a rejected text too, which puts the stored weight back into the field.
  Refresh();
}

void MapToolMainMenuDrop::OnPressControlProbButton(const std::string& buttonName) {
  if (MapData::main == nullptr) return;
  if (rows.Step(buttonName, MapData::main->CurrentMapBoardData().dropBlockProb.data())) Refresh();
}
