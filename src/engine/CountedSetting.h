#pragma once
// A field that reads as its value and calls `Note` when a write changes it:
// the count behind a cache (hit lists, rectangles, the match search) moves
// only on a real change, and no write site can be missed. An `Explicit`
// one is made from a T only by name, so `cond ? field : 0` reads as a T.
#include <utility>

namespace engine {

template <class T, void (*Note)(), bool Explicit = false>
class CountedSetting {
 public:
  CountedSetting() = default;
  explicit(Explicit) CountedSetting(T value) : value_(std::move(value)) {}  // NOLINT: reads and writes as a T
  CountedSetting(const CountedSetting&) = default;
  CountedSetting& operator=(const CountedSetting& other) { return *this = other.value_; }
  CountedSetting& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      Note();
    }
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT
  const T& Value() const { return value_; }
  const T* operator->() const { return &value_; }
  CountedSetting& operator&=(const T& v) { return *this = static_cast<T>(value_ & v); }
  CountedSetting& operator|=(const T& v) { return *this = static_cast<T>(value_ | v); }

 private:
  T value_{};
};

}  // namespace engine
