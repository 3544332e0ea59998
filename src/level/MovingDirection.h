#pragma once
// Direction in which a moving area of cells slides; the editor's menu index
// is the value.

enum class MovingDirection : int {
  None = -1,
  Right = 0,
  Up = 1,
  Left = 2,
  Down = 3,
};
