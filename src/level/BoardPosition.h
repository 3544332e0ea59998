#pragma once
// A cell position on a sub-board, used as a table key (generators, rails).
// Built as (x, y) although y is declared first.
#include <cstddef>
#include <cstdint>
#include <functional>

struct BoardPosition {
  int32_t y = 0;
  int32_t x = 0;

  BoardPosition() = default;
  BoardPosition(int32_t x_, int32_t y_) : y(y_), x(x_) {}

  friend bool operator==(const BoardPosition&, const BoardPosition&) = default;

  // Column first, then row: on the board this is the order of the cell key
  // x * 9 + y, and it stays a strict order for positions off the board too.
  friend bool operator<(const BoardPosition& a, const BoardPosition& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  }
};

template <>
struct std::hash<BoardPosition> {
  std::size_t operator()(const BoardPosition& p) const noexcept {
    const uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) |
                            static_cast<uint32_t>(p.y);
    return std::hash<uint64_t>{}(packed);
  }
};
