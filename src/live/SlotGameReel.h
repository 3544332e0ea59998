#pragma once
// One reel of the slot machine: a strip of the nine symbols seen through a
// window. The strip's position is a texture offset y in [0, 0.9], symbol s
// resting in view at (s + 1) * 0.1. A spin scrolls it freely; a stop runs it
// on for two more turns, slowing down, onto the target symbol.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class SlotGameReel : public engine::Component {
 public:
  static constexpr int kSymbols = 9;
  // Seconds of the stopping motion.
  static constexpr float STOP_IMPEDENCE_DELAY_TIME = 0.8f;
  // Turns the strip runs on while it stops.
  static constexpr float kStopTurns = 2.0f;

  // Texture heights per second while spinning.
  float scrollSpeed = 1;
  bool isSpin = false;
  bool isResult = false;
  int symbol = 0;
  // The strip the window shows, and the height of the strip in view.
  engine::WeakRef<engine::RectTransform> targetImage;
  float baseUVHeight = 1;
  engine::Rect uvOffset{};
  int targetSymbol = 0;
  float endSpinTweenValue = 0;

  // The strip's cells, from the bottom, stand this far apart in the view;
  // the window shows the cell at the offset in its middle.
  float cellHeight = 100;

  void Start() override;

  void StartSpin(int target);
  void StopSpin();
  void SetUvOffset(float offsetY);
  static float GetUvOffsetFromSymbol(int s) { return static_cast<float>(s + 1) * 0.1f; }
  void SetSymbol(int s);
  void HighLight();
  void SuperHighLight();

  // The symbol in the middle of the window now.
  int ShownSymbol() const;
  // The symbol of strip cell k, the one in view at offset k * 0.1: the strip
  // runs on past both ends with copies, so the wrap from 0.9 to 0 shows no
  // seam and a neighbour is always in view.
  static int CellSymbol(int cell);
  static constexpr int kFirstCell = -1;
  static constexpr int kLastCell = 10;

  // A reel's window under `parent` with its strip; `paintCell` draws one
  // symbol into a cell of the strip.
  using PaintCell = std::function<void(engine::GameObject* cell, int symbol)>;
  static SlotGameReel* BuildView(engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                                 const PaintCell& paintCell);

 private:
  engine::Routine Scroll();
  engine::Tween stopTween_;
  engine::RoutineHandle scroll_;
};
