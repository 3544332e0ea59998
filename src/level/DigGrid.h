#pragma once
// One layer of a level's digging grid: every digging sub-board joined into one
// tall or wide grid, indexed [x][y]. Sized at play start; every access is
// checked like a BoardGrid's.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

template <class T>
class DigGrid {
 public:
  DigGrid() = default;
  DigGrid(int width, int height, const T& value = T{}) { Resize(width, height, value); }

  // Negative sizes give an empty grid.
  void Resize(int width, int height, const T& value = T{}) {
    width_ = width > 0 && height > 0 ? width : 0;
    height_ = width > 0 && height > 0 ? height : 0;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Cell{value});
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  T& At(int x, int y) { return cells_[Index(x, y)].value; }
  const T& At(int x, int y) const { return cells_[Index(x, y)].value; }
  T Get(int x, int y, const T& fallback) const { return Contains(x, y) ? At(x, y) : fallback; }

 private:
  // A wrapper, so that a grid of bool stays a grid of real bools.
  struct Cell {
    T value;
  };

  std::size_t Index(int x, int y) const {
    if (!Contains(x, y)) {
      throw std::out_of_range("digging cell (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is off the " + std::to_string(width_) + " by " +
                              std::to_string(height_) + " digging grid");
    }
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};
