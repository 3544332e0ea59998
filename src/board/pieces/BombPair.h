#pragma once
// Two chip kinds swapped together, in either order: the key of the mix table.
#include <cstddef>

#include "level/ChipType.h"

struct BombPair {
  ChipType a = ChipType::None;
  ChipType b = ChipType::None;

  BombPair() = default;
  BombPair(ChipType first, ChipType second) : a(first), b(second) {}

  bool operator==(const BombPair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }

  // The same for both orders.
  struct Hash {
    std::size_t operator()(const BombPair& p) const {
      return static_cast<std::size_t>(static_cast<int>(p.a) + static_cast<int>(p.b));
    }
  };
};
