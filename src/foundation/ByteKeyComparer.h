#pragma once
// Equality and hash of byte keys (the hash is the byte value 0..255); also
// usable as the functors of std::unordered_map.
#include <cstddef>
#include <cstdint>

#include "foundation/Singleton.h"

class ByteKeyComparer : public Singleton<ByteKeyComparer> {
 public:
  bool Equals(uint8_t x, uint8_t y) const { return x == y; }
  int32_t GetHashCode(uint8_t b) const { return b; }

  size_t operator()(uint8_t b) const { return b; }
  bool operator()(uint8_t x, uint8_t y) const { return x == y; }
};
