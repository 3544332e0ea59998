#pragma once
// The editor's view of one board cell: every layer of the cell as a stack of
// pictures over the cell's base (back tile, jelly, milk, chip, obstacle,
// tunnel, ribbon, knot, yarn, cloth button, rails, drop direction, gates,
// generator, bring-down marker, tutorial and safe marks, walls). It draws
// only what the level model holds: ShowFrom rebuilds it from the model after
// every edit, so the view never runs ahead of what the model accepted.
#include <array>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "level/BoardPosition.h"
#include "level/ChipType.h"
#include "level/DropDirection.h"
#include "level/IBlockType.h"

namespace engine {
class GameObject;
class Text;
}
class MapBoardData;

class MapToolSlot {
 public:
  // The layers from the bottom of the stack to its top.
  enum class Layer : int {
    RailImage,
    RailInfo,
    JellyTile,
    MilkTile,
    BackTile,
    Obstacle0,
    Chip,
    Obstacle1,
    Obstacle2,
    Tunnel,
    Ribbon,
    Knot,
    Yarn,
    ClothButton,
    DropDirection,
    RailNextPosition,
    RoadEnterOrExit,
    Generator,
    BringDownStartOrEnd,
    Tutorial,
    SafeObs,
    WallH,
    WallV,
    Count,
  };
  static constexpr int kLayers = static_cast<int>(Layer::Count);
  // Width of a cell in the editor canvas's units.
  static constexpr float kCellSize = 78;

  // The numbers shown on a cell that the model does not hold by cell.
  struct Numbers {
    int generatorIndex = 0;         // 1.. among the plain generators, 0 for none
    int generatorSpecialIndex = 0;  // 1.. among the special generators
    bool railWaiting = false;       // the cell waits for its next rail cell
    engine::Color generatorColour{1, 1, 1, 1};  // the generator number's colour
  };

  MapToolSlot(BoardPosition pos, engine::GameObject* objParent);

  BoardPosition boardPosition;
  engine::GameObject* objParent = nullptr;
  std::array<std::string, 6> chipColors{"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
  ChipType chipType = ChipType::None;
  int chipID = 0;
  IBlockType iBlockType = IBlockType::None;
  int obsLayerNo = 1;
  DropDirection dropDirection = DropDirection::Down;
  bool isDropLock = false;
  int generatorIndex = 0;
  int generatorSpecialIndex = 0;
  int numberChocolateIndex = 0;
  bool isGenerator = false;
  bool isGeneratorSpecial = false;
  bool isNumberChocolate = false;
  bool isRail = false;
  bool isBringDownStart = false;
  bool isBringDownEnd = false;
  bool IsNull = false;
  int railNextX = -1;
  int railNextY = -1;

  // Every layer gone, flags cleared, the cell back to an empty existing cell.
  void Reset();
  // A hole shows a transparent base and no layers.
  void SetNull(bool v);
  void RemoveAllObject();
  // Draws the model's cell; the generator numbers come from the grid's lists.
  void ShowFrom(const MapBoardData& board, const Numbers& numbers);
  // The drop-direction layer is shown when `on` and the cell is no hole.
  void SetActiveDirectionLayer(bool on);
  int GetChipIdByColorName(const std::string& name) const;
  // The generator number's label, nullptr when the cell shows no generator.
  engine::Text* GeneratorNumberLabel() const;

  // The picture of a layer, nullptr when the layer is empty; its name is the
  // palette key it was drawn from.
  engine::GameObject* Object(Layer layer) const;
  std::string Key(Layer layer) const;

 private:
  // A new picture of `key` on `layer` (replacing the layer's picture) at
  // `offset` from the cell's centre, `fraction` of the cell across.
  engine::GameObject* CreateChildObject(const std::string& key, Layer layer, float fraction = 0.9f,
                                        float offsetX = 0, float offsetY = 0);
  void Remove(Layer layer);
  // The stacking order of the present layers.
  void ResetSibling();
  void Label(engine::GameObject* picture, const std::string& text, float offsetX, float offsetY);

  std::array<engine::WeakRef<engine::GameObject>, kLayers> layers_;
  bool showDirection_ = true;
};
