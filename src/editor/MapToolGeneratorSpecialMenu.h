#pragma once
// The level editor's special generator panel: one row per special
// generator with a weight per special-drop code. The code list is the
// special generator's own (MapDataGeneratorSpecialDrop), which the
// sub-board reader reads by. Three rows fit the panel; the list scrolls to
// the others with the wheel or a drag.
#include <array>
#include <map>
#include <string>

#include "editor/MapToolGeneratorMenu.h"
#include "engine/InputField.h"
#include "level/MapDataGeneratorSpecialDrop.h"

// One code's item of a row: named with the code, it holds the weight field.
class GeneratorSpecialDropItems : public engine::Component {
 public:
  engine::WeakRef<engine::InputField> input;
  // The edit of the weight ended: the row takes the text.
  void OnEndEdit(const std::string& text);
};

class GeneratorSpecialDropList : public GeneratorRow {
 public:
  std::map<std::string, engine::WeakRef<GeneratorSpecialDropItems>> dicItems;
  engine::WeakRef<engine::Text> TextTotalProb;

  void Start() override;
  // Enters the item rows by their names when none are entered (the first of a name wins).
  void CheckValidDicItems();
  void SetBlock(const std::string& block, int prob);
  void OnChangeItemsProb(const std::string& objName, const std::string& strProb);
  void RefreshTotalProb();
  int TotalProb() const { return totalProb_; }

 private:
  int totalProb_ = 0;
};

class MapToolGeneratorSpecialMenu : public MapToolGeneratorPanel {
 public:
  inline static const std::array<std::string, MapDataGeneratorSpecialDrop::Size>& blockListNames =
      MapDataGeneratorSpecialDrop::blockListNames;

  // Position of `code` in blockListNames (exact match), -1 when absent.
  static int GetGeneratorSpecialBlockIndex(const std::string& code) {
    return MapDataGeneratorSpecialDrop::GetGeneratorSpecialBlockIndex(code);
  }

  static MapToolGeneratorSpecialMenu* Create(engine::GameObject* parent, engine::Vec2 at);

  void RefreshFromMapData(int slotX, int slotY, int generatorIndex) override;
  // Writes the weight into the model, held to what the level reader takes;
  // answers the weight written (nothing for an unknown code or number).
  std::optional<int> SetProb(int generatorIndex, const std::string& blockName, int prob);

 protected:
  GeneratorRow* NewRow(engine::GameObject* content) override;
  float RowHeight() const override { return 176; }
};
