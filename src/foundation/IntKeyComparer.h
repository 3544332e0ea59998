#pragma once
// Equality and hash of 32-bit keys taken as plain integers; also the hash
// and key-equality functor of std::unordered_map.
#include <cstddef>
#include <cstdint>

#include "foundation/Singleton.h"

class IntKeyComparer : public Singleton<IntKeyComparer> {
 public:
  bool Equals(int32_t x, int32_t y) const { return x == y; }
  int32_t GetHashCode(int32_t x) const { return x; }

  size_t operator()(int32_t x) const { return static_cast<size_t>(static_cast<uint32_t>(x)); }
  bool operator()(int32_t x, int32_t y) const { return x == y; }
};
