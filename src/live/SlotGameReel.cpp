/*
 * Moves a strip of symbol cells behind a masked window. Scroll and the stopping tween both drive
 * the strip through SetUvOffset, one after the other: StartSpin starts the scroll, and StopSpin
 * ends it and eases to the target. isResult turns true once that motion has ended.
 */
#include "live/SlotGameReel.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "foundation/SFXIndex.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupWidgets.h"

namespace w = popupwidgets;

void SlotGameReel::Start() {
  // The window shows this much of the strip's ten steps.
  if (engine::RectTransform* window = engine::RectTransform::Of(gameObject()); cellHeight > 0)
    baseUVHeight = window->SizeDelta().y / cellHeight * 0.1f;
  SetUvOffset(uvOffset.y);
}

// The second modulo keeps the result positive for cells below 1: cell -1 gives -2, then 7, and
// cell 0 gives 8.
int SlotGameReel::CellSymbol(int cell) { return ((cell - 1) % kSymbols + kSymbols) % kSymbols; }

int SlotGameReel::ShownSymbol() const { return CellSymbol(static_cast<int>(std::lround(uvOffset.y / 0.1f))); }

void SlotGameReel::SetUvOffset(float offsetY) {
  float y = std::fmod(offsetY, 1.0f);
  if (y < 0) y += 1.0f;
  // Nine cells make one round, so 0.95 becomes 0.05. Cells 0 and 9 both carry symbol 8, so the
  // picture matches on either side of the wrap.
  if (y > 0.9f) y -= 0.9f;
  uvOffset = {0, y, 1, baseUVHeight};
  // Cell k stands k cell heights up the strip, so an offset of 0.3 lowers the strip by three cells
  // and centres cell 3.
  if (engine::RectTransform* strip = targetImage.Get()) strip->SetAnchoredPosition({0, -y / 0.1f * cellHeight});
}

void SlotGameReel::StartSpin(int target) {
  isSpin = true;
  isResult = false;
  targetSymbol = target;
  // Ends both earlier motions, or an old stop would go on writing the offset against the new
  // scroll.
  stopTween_.Kill();
  scroll_.Stop();
  scroll_ = StartRoutine(Scroll());
}

engine::Routine SlotGameReel::Scroll() {
  for (;;) {
    co_await engine::NextFrame{};
    // Tested after the wait, so a stop made in between ends the routine without another step.
    if (!isSpin) co_return;
    SetUvOffset(uvOffset.y + static_cast<float>(engine::Time::DeltaTime()) * scrollSpeed);
  }
}

void SlotGameReel::StopSpin() {
  if (!isSpin) return;
  endSpinTweenValue = uvOffset.y;
  isSpin = false;
  const engine::WeakRef<SlotGameReel> self(this);
  // Symbol 2 rests at 0.3, so the tween runs to 2.3, which SetUvOffset reduces to 0.3 again. The
  // whole turns add travel without changing the landing.
  stopTween_ = engine::Tweens::Value(
                   endSpinTweenValue, GetUvOffsetFromSymbol(targetSymbol) + kStopTurns,
                   [self](float v) {
                     if (SlotGameReel* live = self.Get()) live->SetUvOffset(v);
                   },
                   STOP_IMPEDENCE_DELAY_TIME, gameObject())
                   .SetEase(engine::Ease::OutQuad)
                   .OnComplete([self] {
                     SlotGameReel* live = self.Get();
                     if (live == nullptr) return;
                     SoundSFX::Play(SFXIndex::SlotGameReelStop);
                     live->isResult = true;
                   });
}

void SlotGameReel::SetSymbol(int s) {
  symbol = s;
  SetUvOffset(GetUvOffsetFromSymbol(s));
}

void SlotGameReel::HighLight() { engine::Tweens::PunchScale(gameObject(), {0.8f, 0.8f, 0}, 0.8, 3, 0.8f); }
void SlotGameReel::SuperHighLight() { HighLight(); }

SlotGameReel* SlotGameReel::BuildView(engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                                      const PaintCell& paintCell) {
  engine::GameObject* window = w::Box("SlotGameReel", parent, at, size);
  window->AddComponent<engine::Image>("ui/white")->SetColor({0.97f, 0.93f, 0.84f, 1});
  window->GetComponent<engine::Image>()->raycastTarget = false;
  window->AddComponent<engine::RectMask2D>();
  auto* reel = window->AddComponent<SlotGameReel>();
  // A cell is 80% of the window's height, which leaves a sliver of the neighbours visible above
  // and below.
  reel->cellHeight = size.y * 0.8f;
  engine::GameObject* strip = w::Box("Strip", window, {0, 0}, {size.x, reel->cellHeight});
  for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
    engine::GameObject* box = w::Box("Cell" + std::to_string(cell - kFirstCell), strip,
                                     {0, reel->cellHeight * static_cast<float>(cell)}, {size.x, reel->cellHeight});
    paintCell(box, CellSymbol(cell));
  }
  reel->targetImage = engine::RectTransform::Of(strip);
  return reel;
}
