#pragma once
// Textures by key within a budget of bytes (four a pixel). One that would
// pass the budget first drops the least recently used, down to three
// quarters of the budget so that drops come in batches; what the frame
// under way has drawn is never dropped (the cache passes its budget by that
// frame's draws at most, rather than making them again each frame), and a
// texture larger than the whole budget is kept alone. `Destroy` frees a
// texture.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace engine {

template <class Texture>
struct TextureEntry {
  Texture texture{};
  int width = 0;
  int height = 0;
  uint64_t lastUse = 0;
  size_t Bytes() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
};

template <class Key, class Texture, class Destroy>
class TextureCache {
 public:
  using Entry = TextureEntry<Texture>;

  explicit TextureCache(size_t budget, Destroy destroy = {}) : budget_(budget), destroy_(destroy) {}
  ~TextureCache() { Clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A new frame: what it draws is kept till the next one starts.
  void BeginFrame() { frameStart_ = clock_ + 1; }

  // The budget changes with the screen's size; a smaller one takes effect
  // at the next texture added.
  void SetBudget(size_t budget) { budget_ = budget; }
  size_t Budget() const { return budget_; }

  // A reading of the use count: entries found or added later were used since.
  uint64_t Clock() const { return clock_; }
  // Drops the entries not used since the reading `clock` was taken.
  void DropUnusedSince(uint64_t clock) {
    DropIf([clock](const Key&, const Entry& e) { return e.lastUse <= clock; });
  }
  // Drops the entries for which `drop(key, entry)` holds.
  template <class Drop>
  void DropIf(Drop drop) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (!drop(it->first, it->second)) {
        ++it;
        continue;
      }
      bytes_ -= it->second.Bytes();
      destroy_(it->second.texture);
      it = entries_.erase(it);
    }
  }

  // The entry, marked used; null when not cached.
  Entry* Find(const Key& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.lastUse = ++clock_;
    return &it->second;
  }

  // Keeps a texture not cached yet; the entry stays valid until dropped.
  Entry* Add(const Key& key, Texture texture, int width, int height) {
    const Entry made{texture, width, height, ++clock_};
    if (bytes_ + made.Bytes() > budget_) Shrink(budget_ - std::min(budget_, budget_ / 4 + made.Bytes()));
    bytes_ += made.Bytes();
    return &entries_.emplace(key, made).first->second;
  }

  void Clear() {
    for (auto& [k, e] : entries_) destroy_(e.texture);
    entries_.clear();
    bytes_ = 0;
  }

  size_t Count() const { return entries_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  void Shrink(size_t target) {
    std::vector<typename std::map<Key, Entry>::iterator> byUse;
    byUse.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) byUse.push_back(it);
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a->second.lastUse < b->second.lastUse; });
    for (const auto& it : byUse) {
      if (bytes_ <= target || it->second.lastUse >= frameStart_) break;
      bytes_ -= it->second.Bytes();
      destroy_(it->second.texture);
      entries_.erase(it);
    }
  }

  size_t budget_;
  Destroy destroy_;
  size_t bytes_ = 0;
  uint64_t clock_ = 0;
  uint64_t frameStart_ = std::numeric_limits<uint64_t>::max();  // no frame yet: nothing held
  std::map<Key, Entry> entries_;
};

}  // namespace engine
