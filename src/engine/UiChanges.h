#pragma once
// What a pointer ray can hit changed: one counter, bumped by every change
// that may give a ray through a resting pointer another answer (a UI part
// came, went, moved, was switched on or off, or changed a setting the hit
// test reads), so the event system raycasts again only after a bump, a
// move, a press or a release. A second counter marks the changes that may
// also change the order of canvases and elements (the tree, sorting,
// cameras); the raycast lists are put in order again only after one.
// Both join the one reset (through UiHitLists's).
#include <cstdint>
#include <utility>

#include "engine/CountedSetting.h"

namespace engine {

class UiChanges {
 public:
  static uint64_t Count() { return count_; }
  static uint64_t OrderCount() { return orderCount_; }
  static void Bump() { ++count_; }
  // Bumps both.
  static void Reordered() {
    ++count_;
    ++orderCount_;
  }
  static void ResetClassState() { count_ = orderCount_ = 0; }

 private:
  inline static uint64_t count_ = 0;
  inline static uint64_t orderCount_ = 0;
};

// A setting that the hit test reads (a raycast flag, a camera's depth):
// reads as its value, and a write of another value marks the raycast lists
// for a new order.
template <class T>
using HitSetting = CountedSetting<T, &UiChanges::Reordered>;

}  // namespace engine
