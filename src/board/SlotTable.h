#pragma once
// The live cells of a board by key x * 9 + y, in one flat table: a lookup is
// an index, and a walk visits the filled entries in key order, so every walk
// over the cells keeps the order the board's rules depend on.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Object.h"

class Slot;

class SlotTable {
 public:
  static constexpr int Size = 81;
  using value_type = std::pair<const int, engine::WeakRef<Slot>>;

  template <class Table, class Value>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SlotTable::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iterator() = default;
    Iterator(Table* table, int key) : table_(table), key_(key) { SkipEmpty(); }
    reference operator*() const { return table_->entries_[static_cast<std::size_t>(key_)]; }
    pointer operator->() const { return &**this; }
    Iterator& operator++() {
      ++key_;
      SkipEmpty();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& o) const { return key_ == o.key_; }

   private:
    void SkipEmpty() {
      while (key_ < Size && !table_->filled_[static_cast<std::size_t>(key_)]) ++key_;
    }
    Table* table_ = nullptr;
    int key_ = Size;
  };
  using iterator = Iterator<SlotTable, value_type>;
  using const_iterator = Iterator<const SlotTable, const value_type>;

  static bool ValidKey(int key) { return key >= 0 && key < Size; }

  // The cell of `key`; nullptr for an empty entry or a key off the table.
  Slot* Get(int key) const { return ValidKey(key) ? entries_[static_cast<std::size_t>(key)].second.Get() : nullptr; }

  // Fills the entry of `key` (empty until assigned); a key off the table throws.
  engine::WeakRef<Slot>& operator[](int key) {
    Check(key);
    ++changes_;
    const auto i = static_cast<std::size_t>(key);
    if (!filled_[i]) {
      filled_[i] = true;
      ++count_;
    }
    return entries_[i].second;
  }

  iterator find(int key) { return ValidKey(key) && filled_[static_cast<std::size_t>(key)] ? iterator(this, key) : end(); }
  const_iterator find(int key) const {
    return ValidKey(key) && filled_[static_cast<std::size_t>(key)] ? const_iterator(this, key) : end();
  }
  std::size_t count(int key) const { return ValidKey(key) && filled_[static_cast<std::size_t>(key)] ? 1 : 0; }
  std::size_t erase(int key) {
    if (count(key) == 0) return 0;
    const auto i = static_cast<std::size_t>(key);
    ++changes_;
    filled_[i] = false;
    entries_[i].second.Reset();
    --count_;
    return 1;
  }
  void clear() {
    for (int key = 0; key < Size; ++key) erase(key);
  }
  std::size_t size() const { return count_; }
  // Rises at every write of an entry (a fill through operator[], an erase).
  uint32_t Changes() const { return changes_; }
  bool empty() const { return count_ == 0; }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, Size); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, Size); }

 private:
  static void Check(int key) {
    if (!ValidKey(key)) throw std::out_of_range("cell key " + std::to_string(key) + " is off the 9 by 9 board");
  }
  template <std::size_t... I>
  static std::array<value_type, Size> MakeEntries(std::index_sequence<I...>) {
    return {{value_type{static_cast<int>(I), engine::WeakRef<Slot>()}...}};
  }

  std::array<value_type, Size> entries_ = MakeEntries(std::make_index_sequence<Size>{});
  std::array<bool, Size> filled_{};
  std::size_t count_ = 0;
  uint32_t changes_ = 0;
};
