#pragma once
// The editor's generator panels. The generator cells of the shown sub-board
// are numbered in the order they were placed (MapToolGeneratorNumbering);
// each panel shows one row per number: the normal panel the seven entries
// of a plain generator's drop list (GeneratorDropList), the special panel
// a weight per special-drop code (MapToolGeneratorSpecialMenu.h).
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "level/BoardPosition.h"
#include "level/MapDataGeneratorDrop.h"

namespace engine {
class ScrollRect;
}
class MapBoardData;
class MapToolGeneratorPanel;

// The generator cells of one kind in placing order: a cell's number is its
// place in the list + 1. The hooks reach the cells' number labels (in the
// editor the cell board draws the numbers from its own lists, in the same
// order, and takes the highlight's colours through colourNumber).
class MapToolGeneratorNumbering {
 public:
  // The number label of the cell at `p`: its number and the label's colour.
  std::function<void(BoardPosition p, int number)> showNumber;
  std::function<void(BoardPosition p, engine::Color colour)> colourNumber;

  static constexpr engine::Color kNumberColour{252 / 255.0f, 186 / 255.0f, 90 / 255.0f, 1};
  static constexpr engine::Color kHighlightColour{1, 0, 0, 1};

  std::vector<BoardPosition> listGeneratorSlot;
  int selectedGeneratorNo = 0;  // the highlighted generator, 0 for none
  MapToolGeneratorPanel* panel = nullptr;  // the panel that holds it, set by its Create

  // Appends the cell and a row; answers the cell's number.
  int AddGeneratorList(BoardPosition p);
  void RemoveGeneratorList(int generatorNo);
  void RefreshGeneratorList();
  std::optional<BoardPosition> GetSlotFromGeneratorNo(int generatorNo) const;
  void OnSelectGeneratorDropListToHighlight(int generatorNo);
  // Forgets every cell (the panel's rows go with its Reset).
  void Clear();
  // The view rebuild: the cells of the shown sub-board in board order, each
  // numbered again with a row filled from the model.
  void RebuildFrom(const std::vector<BoardPosition>& cells);
};

// What both kinds of rows share: the generator's number and its label.
class GeneratorRow : public engine::Component {
 public:
  int generatorNo = 0;
  engine::WeakRef<engine::Text> TextGeneratorIndex;
  engine::WeakRef<MapToolGeneratorPanel> menu;

  int GeneratorNo() const { return generatorNo; }
  void SetGeneratorNo(int no);
};

// The rows of one generator kind, in number order.
class MapToolGeneratorPanel : public engine::Component {
 public:
  static constexpr float kWidth = 440;

  MapToolGeneratorNumbering numbering;
  engine::WeakRef<engine::GameObject> ObjGeneratorListContent;
  // Set when the rows scroll: the content then grows with them.
  engine::WeakRef<engine::ScrollRect> ScrollGeneratorList;

  void AddGenerator();
  void RemoveGenerator(int generatorIndex);
  void RefreshGenerator();
  virtual void Reset();
  // Row `generatorIndex` shows the model's list of the generator at (slotX, slotY).
  virtual void RefreshFromMapData(int slotX, int slotY, int generatorIndex) = 0;
  // The row of number `generatorIndex` (1-based); nullptr when none.
  GeneratorRow* Row(int generatorIndex) const;
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The shown sub-board; nullptr before a level.
  static MapBoardData* Board();

 protected:
  virtual GeneratorRow* NewRow(engine::GameObject* content) = 0;
  virtual float RowHeight() const = 0;
  void PlaceRows();
  std::vector<engine::WeakRef<GeneratorRow>> rows_;
};

class MapToolGeneratorMenu;

class GeneratorDropList : public GeneratorRow {
 public:
  std::array<engine::WeakRef<engine::Image>, MapDataGeneratorDrop::Size> ImageDropBlocks;
  std::array<engine::WeakRef<engine::Image>, MapDataGeneratorDrop::Size> ImageFrames;

  // "RA" (random) hides the entry's picture; any other code shows `sprite`.
  void SetBlock(int index, const std::string& sprite, const std::string& block);
  void OnPressSelectDropBlockButton(int dropIndex);
};

class MapToolGeneratorMenu : public MapToolGeneratorPanel {
 public:
  // The random entry's code, and the chips the entries are chosen from.
  static constexpr const char* kRandomCode = "RA";
  static const std::vector<std::string>& BlockCodes();
  // The picture of a chip code of the level format; "" for "RA".
  static std::string ChipSprite(const std::string& code);

  engine::WeakRef<engine::GameObject> ObjBlockListContent;
  engine::WeakRef<GeneratorDropList> SelectedGeneratorDropList;
  int SelectedGeneratorDropListIndex = -1;

  // The panel with its chip buttons and an empty row list, under `parent`.
  static MapToolGeneratorMenu* Create(engine::GameObject* parent, engine::Vec2 at);

  void Reset() override;
  void RefreshFromMapData(int slotX, int slotY, int generatorIndex) override;
  void OnPressSelectGeneratorDropList(GeneratorDropList* dropList, int index);
  void OnPressSelectBlock(const std::string& code);
  void OnKeyPressSelectBlock(int blockId);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  GeneratorRow* NewRow(engine::GameObject* content) override;
  float RowHeight() const override { return 44; }  // nine rows fit the list

 private:
  void ChooseEntry(const std::string& sprite, const std::string& code);
};
