#pragma once
// The editor's goal panel: up to four collect goals of the level (code and
// count). A goal's toggle opens the list of goal codes; its counter fills
// the count from the shown sub-board.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Toggle.h"
#include "level/CollectBlockType.h"
#include "level/MapData.h"

class MapToolMainMenuCollect : public engine::Component {
 public:
  std::array<engine::WeakRef<engine::Image>, MapData::MaxCollect> ImageBlocks;
  std::array<engine::WeakRef<engine::InputField>, MapData::MaxCollect> InputCollectCount;
  std::array<engine::WeakRef<engine::Toggle>, MapData::MaxCollect> ToggleCollectBlocks;
  engine::WeakRef<engine::GameObject> ObjListSelectCollectBlock;
  engine::WeakRef<engine::GameObject> ObjListSelectRescueBear;
  int selectedBlockIndex = -1;

  // The top bar's goal summary (MapToolTopMenu.RefreshCollect).
  std::function<void()> refreshTopMenuCollect;
  // The controller's rescue layer (ToggleShowRescueBearLayer).
  std::function<void(bool)> showRescueBearLayer;
  // The editor's picture of a goal code; the goal icons of the game by default.
  std::function<std::string(const std::string& code)> blockSprite;

  // The goal codes the code list offers, and "X", which clears a goal.
  static const std::vector<std::string>& CodeButtonNames();
  static constexpr const char* kClearCode = "X";
  static constexpr const char* kRescueCode = "RB";

  static MapToolMainMenuCollect* Create(engine::GameObject* parent, engine::Vec2 at);
  // How many cells of `board` a goal of `kind` finds (the counter's rule);
  // 0 for a kind without a rule.
  static int CountOnBoard(CollectBlockType kind, const MapBoardData& board);

  void Start() override;
  // Its tab shown again: the level may have changed meanwhile.
  void OnEnable() override { Refresh(); }
  void Refresh();
  void Reset();
  void OnChangedInputText(int index);
  void OnChangedToggleBlocks(int index);
  void OnPressControlCountButton(const std::string& buttonName);
  void OnPressSelectBlock(const std::string& buttonName);
  void OnPressCollectAutoSet(int index);

 private:
  std::string SpriteOf(const std::string& code) const;
  void ShowLists(bool codes, bool rescue);
  void SetToggleGraphic(int index, engine::Color colour);
};
