#pragma once
// One layer of a sub-board: a fixed 9 by 9 grid indexed [x][y], x to the
// right and y upward. Every access is checked: At throws std::out_of_range
// outside the board, Get answers a fallback there; Unchecked is for a hot
// path that has already checked its index with Contains.
#include <array>
#include <stdexcept>
#include <string>

template <class T>
class BoardGrid {
 public:
  static constexpr int Width = 9;
  static constexpr int Height = 9;

  BoardGrid() { Fill(T{}); }
  explicit BoardGrid(const T& value) { Fill(value); }

  static bool Contains(int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; }

  T& At(int x, int y) {
    Check(x, y);
    return cells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
  const T& At(int x, int y) const {
    Check(x, y);
    return cells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
  T Get(int x, int y, const T& fallback) const { return Contains(x, y) ? Unchecked(x, y) : fallback; }
  T& Unchecked(int x, int y) { return cells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
  const T& Unchecked(int x, int y) const { return cells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }

  void Fill(const T& value) {
    for (auto& column : cells_) column.fill(value);
  }

  friend bool operator==(const BoardGrid&, const BoardGrid&) = default;

 private:
  static void Check(int x, int y) {
    if (!Contains(x, y)) {
      throw std::out_of_range("board cell (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is off the 9 by 9 board");
    }
  }

  std::array<std::array<T, Height>, Width> cells_;
};
