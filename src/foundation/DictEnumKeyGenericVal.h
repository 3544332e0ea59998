#pragma once
// Table from an enumeration value (or any integer) to a T, keyed by the
// value's integer. The static name tables (clips, pooled names, preference
// keys) are of this type. Lookups only: nothing walks it, so hash order
// never shows.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "foundation/IntKeyComparer.h"

template <class K>
concept IntLikeKey = std::is_enum_v<K> || std::is_integral_v<K>;

template <class T>
class DictEnumKeyGenericVal : public std::unordered_map<int32_t, T, IntKeyComparer, IntKeyComparer> {
  using Base = std::unordered_map<int32_t, T, IntKeyComparer, IntKeyComparer>;

 public:
  DictEnumKeyGenericVal() : Base(0, IntKeyComparer::Instance(), IntKeyComparer::Instance()) {}

  // Throws std::out_of_range for a missing key.
  template <IntLikeKey K>
  const T& Get(K key) const {
    return this->at(ToInt(key));
  }
  template <IntLikeKey K>
  T& Get(K key) {
    return this->at(ToInt(key));
  }

  // Throws std::invalid_argument when the key is already there.
  template <IntLikeKey K>
  void Add(K key, T value) {
    if (!this->emplace(ToInt(key), std::move(value)).second)
      throw std::invalid_argument("an entry with the key " + std::to_string(ToInt(key)) + " already exists");
  }
  // Adds or replaces.
  template <IntLikeKey K>
  void Set(K key, T value) {
    this->insert_or_assign(ToInt(key), std::move(value));
  }

  template <IntLikeKey K>
  bool ContainsKey(K key) const {
    return this->find(ToInt(key)) != this->end();
  }
  template <IntLikeKey K>
  bool TryGetValue(K key, T& value) const {
    const auto it = this->find(ToInt(key));
    if (it == this->end()) return false;
    value = it->second;
    return true;
  }

  template <IntLikeKey K>
  static int32_t ToInt(K key) {
    return static_cast<int32_t>(key);
  }
};
