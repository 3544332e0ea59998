#pragma once
// The editor's colour-drop panel: the six colour weights of the shown
// sub-board, with a stacked bar drawn only while they add up to 100.
// MapToolWeightRows is the weights view it shares with the mode panel.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Text.h"

// A column of weights: per entry a picture, a field, minus and plus
// buttons (named "<i>L" and "<i>R") and, with a bar, a piece of the
// stacked bar and the total.
class MapToolWeightRows {
 public:
  std::vector<engine::WeakRef<engine::Image>> ImageBlocks;
  std::vector<engine::WeakRef<engine::InputField>> Inputs;
  std::vector<engine::WeakRef<engine::GameObject>> ImageGraphs;
  engine::WeakRef<engine::Text> TextTotalProb;
  engine::WeakRef<engine::CanvasGroup> groupGraph;

  // Rows of `sprites.size()` entries under `parent`, from `top` down; the
  // fields' edit ends go to onEdit(i), the buttons to onPress(name).
  void Build(engine::GameObject* parent, float top, const std::vector<std::string>& sprites, bool withBar,
             bool withButtons, std::function<void(int)> onEdit, std::function<void(const std::string&)> onPress);
  int Count() const { return static_cast<int>(Inputs.size()); }
  // Each weight as its number, its picture faint when it is 0.
  void Show(const int* weights) const;
  // The total "{0}%"; at 100 the pieces are stacked fills of the running
  // share, otherwise the bar fades and keeps its last fills.
  void CalculateGraph(const int* weights) const;
  // The field's whole number held to the reader's weights; nothing when
  // the text is not a whole number or the index is off the rows.
  std::optional<int> ReadInput(int index) const;
  // Button "<i>L" takes 1 off weight i, any other "<i>." adds 1, held
  // within 0..100; false when the name names no entry.
  bool Step(const std::string& buttonName, int* weights) const;
};

class MapToolMainMenuDrop : public engine::Component {
 public:
  MapToolWeightRows rows;

  static MapToolMainMenuDrop* Create(engine::GameObject* parent, engine::Vec2 at);

  void Start() override { Refresh(); }
  // Its tab shown again: the level may have changed meanwhile.
  void OnEnable() override { Refresh(); }
  void Reset() { Refresh(); }
  void Refresh();
  void CalculateGraph();
  void OnChangedInputText(int index);
  void OnPressControlProbButton(const std::string& buttonName);
};
