#pragma once
// Direction in which pieces fall out of a cell.

enum class DropDirection : int {
  Down = 0,
  Right = 1,
  Left = 2,
  Up = 3,
};
