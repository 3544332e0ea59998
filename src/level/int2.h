#pragma once
// Plain pair of ints (steps and cells of the digging grid).
#include <cstdint>

struct int2 {
  int32_t x = 0;
  int32_t y = 0;
};
