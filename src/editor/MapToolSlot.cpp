/*
 * Shows one board cell as a stack of UI pictures and keeps flags that mirror what is drawn.
 * ShowFrom wipes the cell, reads the model's tables at boardPosition and has CreateChildObject
 * make the picture of each filled layer, apart from the two text layers it makes itself. layers_
 * holds weak references, so a picture destroyed elsewhere reads as an empty layer. Pictures are
 * made in the order the model is read, which is not the stacking order, so ResetSibling must run
 * last.
 */
#include "editor/MapToolSlot.h"

#include <algorithm>

#include "editor/MapToolSelectObjectKeys.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "level/BoardCodeTable.h"
#include "level/LevelText.h"
#include "level/MapBoardData.h"

namespace {

// The layout below is given for a cell 100 units wide.
constexpr float kUnit = MapToolSlot::kCellSize / 100;
// An offset of 32 puts such a mark against the cell's edge: it spans 32 - 18.5 = 13.5 to 50.5,
// where the edge is at 50.
constexpr float kMark = 0.37f;  // generators, gates, markers: 37 of 100

const char* DirectionArrow(DropDirection d) {
  switch (d) {
    case DropDirection::Right: return "\u2192";
    case DropDirection::Left: return "\u2190";
    case DropDirection::Up: return "\u2191";
    default: return "\u2193";
  }
}

}  // namespace

MapToolSlot::MapToolSlot(BoardPosition pos, engine::GameObject* parent) : boardPosition(pos), objParent(parent) {
  Reset();
}

engine::GameObject* MapToolSlot::Object(Layer layer) const { return layers_[static_cast<std::size_t>(layer)].Get(); }

// The drop arrow and the rail link are texts with fixed names, so for these two layers the result
// is a name and no palette key.
std::string MapToolSlot::Key(Layer layer) const {
  engine::GameObject* go = Object(layer);
  return go != nullptr ? go->Name() : std::string();
}

// Destroyed at once, so no old picture is left among the parent's children when ResetSibling
// numbers the new ones.
void MapToolSlot::Remove(Layer layer) {
  if (engine::GameObject* go = Object(layer)) engine::GameObject::DestroyImmediate(go);
  layers_[static_cast<std::size_t>(layer)].Reset();
}

// Leaves IsNull, obsLayerNo, the drop direction and its lock alone; the callers set those they
// need.
void MapToolSlot::RemoveAllObject() {
  for (int l = 0; l < kLayers; ++l) Remove(static_cast<Layer>(l));
  isGenerator = isGeneratorSpecial = isNumberChocolate = isRail = isBringDownStart = isBringDownEnd = false;
  generatorIndex = generatorSpecialIndex = numberChocolateIndex = 0;
  iBlockType = IBlockType::None;
  chipType = ChipType::None;
  chipID = 0;
  railNextX = railNextY = -1;
}

void MapToolSlot::Reset() {
  dropDirection = DropDirection::Down;
  isDropLock = false;
  RemoveAllObject();
  SetNull(false);
}

void MapToolSlot::SetNull(bool v) {
  IsNull = v;
  if (objParent == nullptr) return;
  if (auto* base = objParent->GetComponent<engine::Image>()) {
    base->SetColor(v ? engine::Color{1, 1, 1, 0.12f} : engine::Color{1, 1, 1, 1});
  }
  if (v) {
    RemoveAllObject();
    dropDirection = DropDirection::Down;
    isDropLock = false;
  }
}

// Empties the layer first, so a key without a picture or a cell without a parent leaves it empty.
// Offsets are in hundredths of a cell: -32 becomes -32 * 0.78 = -24.96 canvas units.
engine::GameObject* MapToolSlot::CreateChildObject(const std::string& key, Layer layer, float fraction, float offsetX,
                                                   float offsetY) {
  Remove(layer);
  if (objParent == nullptr) return nullptr;
  const float side = kCellSize * fraction;
  engine::GameObject* go = MapToolSelectObjectKeys::MakePicture(key, objParent, {side, side}, false);
  if (go == nullptr) return nullptr;
  if (layer == Layer::WallH || layer == Layer::WallV) {
    // A wall lies along the cell's edge: long and thin.
    const bool h = layer == Layer::WallH;
    engine::RectTransform::Of(go)->SetSizeDelta(h ? engine::Vec2{kCellSize, kCellSize / 6} : engine::Vec2{kCellSize / 6, kCellSize});
  }
  engine::RectTransform::Of(go)->SetAnchoredPosition({offsetX * kUnit, offsetY * kUnit});
  layers_[static_cast<std::size_t>(layer)] = go;
  return go;
}

// Accepts null, so the result of CreateChildObject can be passed straight in. The name "Number" is
// what GeneratorNumberLabel looks for.
void MapToolSlot::Label(engine::GameObject* picture, const std::string& text, float offsetX, float offsetY) {
  if (picture == nullptr) return;
  engine::GameObject* label = engine::GameObject::Create("Number", picture);
  auto* t = label->AddComponent<engine::Text>(text);
  t->fontSize = static_cast<int>(kCellSize * 0.26f);
  t->raycastTarget = false;
  engine::RectTransform::Of(label)->SetSizeDelta({kCellSize * 0.8f, kCellSize * 0.3f});
  // The offset is from the cell's centre; the label hangs under the picture.
  const engine::Vec3 at = picture->LocalPosition();
  // For a generator the mark is at (-24.96, 24.96) and the wanted spot (-11, 23) is (-8.58,
  // 17.94), so the label gets (16.38, -7.02) within the mark.
  engine::RectTransform::Of(label)->SetAnchoredPosition({offsetX * kUnit - at.x, offsetY * kUnit - at.y});
}

engine::Text* MapToolSlot::GeneratorNumberLabel() const {
  engine::GameObject* mark = Object(Layer::Generator);
  engine::GameObject* label = mark != nullptr ? mark->FindChild("Number") : nullptr;
  return label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
}

// Numbers the present layers without gaps: a cell with just a chip, a drop arrow and a horizontal
// wall gives them 0, 1 and 2.
void MapToolSlot::ResetSibling() {
  int next = 0;
  for (int l = 0; l < kLayers; ++l) {
    if (engine::GameObject* go = Object(static_cast<Layer>(l))) go->SetSiblingIndex(next++);
  }
}

void MapToolSlot::SetActiveDirectionLayer(bool on) {
  showDirection_ = on;
  if (engine::GameObject* go = Object(Layer::DropDirection)) go->SetActive(on && !IsNull);
}

// Index in chipColors, so "Green" gives 3; the match is exact, and an unknown name gives -1.
int MapToolSlot::GetChipIdByColorName(const std::string& name) const {
  const auto it = std::find(chipColors.begin(), chipColors.end(), name);
  return it == chipColors.end() ? -1 : static_cast<int>(it - chipColors.begin());
}

// Starts from nothing each time, so a layer the model has dropped cannot linger. A hole ends the
// work early.
void MapToolSlot::ShowFrom(const MapBoardData& b, const Numbers& numbers) {
  const int x = boardPosition.x, y = boardPosition.y;
  RemoveAllObject();
  if (!b.slots.At(x, y)) {
    SetNull(true);
    return;
  }
  SetNull(false);

  // Chip and obstacle.
  const IBlockType block = b.blocks.At(x, y);
  // Ribbon is left out because the ribbon table further down draws it.
  const bool hasBlock = block != IBlockType::None && block != IBlockType::Ribbon;
  obsLayerNo = hasBlock ? BoardCodeTable::BlockLayer(block) : 1;
  const int colour = b.chips.At(x, y);
  const Powerup power = b.powerUps.At(x, y);
  // An obstacle of layer 1 hides the chip, so chipType and chipID keep the None and 0 set by
  // RemoveAllObject. With a layer 2 obstacle the chip is still drawn, since Obstacle2 stacks above
  // Chip.
  if (!(hasBlock && obsLayerNo == 1)) {
    // A powerup outranks the colour. Without one, -1 is an Empty chip with a picture of its own, 0
    // draws nothing, and other values are plain chips of that colour.
    chipType = power != Powerup::None ? BoardCodeTable::PowerupChip(power)
               : colour == -1         ? ChipType::Empty
               : colour == 0          ? ChipType::None
                                      : ChipType::SimpleChip;
    chipID = colour;
    if (chipType != ChipType::None) CreateChildObject(BoardCodeTable::GetChipJsonFormat(chipType, colour), Layer::Chip);
  }
  if (hasBlock) {
    iBlockType = block;
    engine::GameObject* obs = CreateChildObject(BoardCodeTable::BlockCode(block), obsLayerNo == 2 ? Layer::Obstacle2 : Layer::Obstacle1);
    if (BoardCodeTable::IsNumberChocolate(block)) {
      isNumberChocolate = true;
      numberChocolateIndex = b.inOrder.At(x, y);
      Label(obs, std::to_string(numberChocolateIndex), -32, -32);
    }
    if (block == IBlockType::PastryBag) {
      // Turn count, then number: 2 and 1 read "2.1".
      Label(obs, std::to_string(b.param1.At(x, y)) + "." + std::to_string(b.param2.At(x, y)), 0, -32);
    }
  }

  if (const int tile = b.rockCandyTile.At(x, y); tile == 1 || tile == 2) {
    CreateChildObject("B" + std::to_string(tile), Layer::BackTile);
  }
  if (b.jellyTile.At(x, y)) CreateChildObject("J", Layer::JellyTile, 1);
  if (b.milkTile.At(x, y)) CreateChildObject("MK", Layer::MilkTile, 1);
  // Both marks share one layer, so a cell with both flags shows the start alone.
  if (b.bringDownGenerator.At(x, y)) {
    isBringDownStart = true;
    CreateChildObject("BDS", Layer::BringDownStartOrEnd, kMark, 32, -32);
  } else if (b.bringDownGoal.At(x, y)) {
    isBringDownEnd = true;
    CreateChildObject("BDE", Layer::BringDownStartOrEnd, kMark, 32, -32);
  }

  // Rails: the marker, its next cell, the rail piece's picture.
  const auto next = b.dicRailNextPosition.find(BoardPosition(x, y));
  // A cell that waits for its next cell has no link yet but still gets its marker, tinted red and
  // without coordinates.
  if (next != b.dicRailNextPosition.end() || numbers.railWaiting) {
    isRail = true;
    engine::GameObject* marker = CreateChildObject("Rail", Layer::RailInfo, 0.9f);
    if (numbers.railWaiting && marker != nullptr) marker->GetComponent<engine::Image>()->SetColor({1, 0.35f, 0.35f, 1});
    if (next != b.dicRailNextPosition.end()) {
      railNextX = next->second.x;
      railNextY = next->second.y;
      engine::GameObject* link = engine::GameObject::Create("RailNextPosition", objParent);
      auto* t = link->AddComponent<engine::Text>("(" + std::to_string(railNextX) + "," + std::to_string(railNextY) + ")");
      t->fontSize = static_cast<int>(kCellSize * 0.22f);
      t->raycastTarget = false;
      engine::RectTransform::Of(link)->SetSizeDelta({kCellSize, kCellSize * 0.3f});
      engine::RectTransform::Of(link)->SetAnchoredPosition({0, -34 * kUnit});
      // Stored by hand, as this layer is a text; RemoveAllObject emptied it above, so no picture
      // is lost.
      layers_[static_cast<std::size_t>(Layer::RailNextPosition)] = link;
    }
  }
  if (const int image = b.railImage.At(x, y); image >= 1) {
    CreateChildObject("RI" + std::to_string(image), Layer::RailImage, 0.9f);
    // Hidden, not removed: the rail picture takes its place while Object and Key still find the
    // marker.
    if (engine::GameObject* marker = Object(Layer::RailInfo)) marker->SetActive(false);
  }
  if (const int t = b.tunnel.At(x, y); t >= 1) CreateChildObject("TN" + std::to_string(t), Layer::Tunnel);
  if (const int r = b.ribbon.At(x, y); r >= 1) {
    CreateChildObject("RBN" + LevelText::TwoDigits(r), Layer::Ribbon);
    // Inside the ribbon test, so a knot without a ribbon is not drawn. Cloth buttons depend on
    // yarn in the same way.
    if (const int k = b.knot.At(x, y); k >= 1) CreateChildObject("KNOT." + std::to_string(k), Layer::Knot, 0.5f);
  }
  if (b.yarn.At(x, y)) {
    CreateChildObject("YARN", Layer::Yarn);
    if (const int c = b.clothButton.At(x, y); c >= 1) CreateChildObject("CBTN." + std::to_string(c), Layer::ClothButton, 0.5f);
  }
  if (b.safeObsSlot.At(x, y)) CreateChildObject("Safe", Layer::SafeObs, kMark, -32, -32);
  // 50 hundredths up or right is 39 units, so a wall is centred on the cell's top or right edge.
  if (b.wallsH.At(x, y)) CreateChildObject("WH", Layer::WallH, 1, 0, 50);
  if (b.wallsV.At(x, y)) CreateChildObject("WV", Layer::WallV, 1, 50, 0);

  // Drop direction: a faint arrow, red when locked.
  dropDirection = b.dropDirection.At(x, y);
  isDropLock = b.dropLock.At(x, y);
  {
    engine::GameObject* arrow = engine::GameObject::Create("DropDirection", objParent);
    auto* t = arrow->AddComponent<engine::Text>(DirectionArrow(dropDirection));
    t->fontSize = static_cast<int>(kCellSize * 0.5f);
    t->raycastTarget = false;
    t->SetColor(isDropLock ? engine::Color{1, 0.2f, 0.2f, 0.5f} : engine::Color{1, 1, 1, 0.5f});
    engine::RectTransform::Of(arrow)->SetSizeDelta({kCellSize * 0.6f, kCellSize * 0.6f});
    layers_[static_cast<std::size_t>(Layer::DropDirection)] = arrow;
    // Made even while the layer is switched off, so SetActiveDirectionLayer can show it without a
    // redraw.
    arrow->SetActive(showDirection_);
  }

  if (x == b.gateEnterX && y == b.gateEnterY) {
    CreateChildObject("GateEnter", Layer::RoadEnterOrExit, kMark, 32, 32);
  } else if (x == b.gateExitX && y == b.gateExitY) {
    CreateChildObject("GateExit", Layer::RoadEnterOrExit, kMark, 32, 32);
  }
  if ((x == b.tutorial1X && y == b.tutorial1Y) || (x == b.tutorial2X && y == b.tutorial2Y)) {
    CreateChildObject("Tutorial", Layer::Tutorial, kMark, 32, -32);
  }
  if (numbers.generatorSpecialIndex > 0) {
    isGeneratorSpecial = true;
    generatorSpecialIndex = numbers.generatorSpecialIndex;
    Label(CreateChildObject("GS", Layer::Generator, kMark, -32, 32), std::to_string(generatorSpecialIndex), -11, 23);
  } else if (numbers.generatorIndex > 0) {
    isGenerator = true;
    generatorIndex = numbers.generatorIndex;
    Label(CreateChildObject("G", Layer::Generator, kMark, -32, 32), std::to_string(generatorIndex), -11, 23);
  }
  // The label is new each time, so its colour has to be set again.
  if (engine::Text* label = GeneratorNumberLabel()) label->SetColor(numbers.generatorColour);
  ResetSibling();
}
