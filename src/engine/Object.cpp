#include "engine/Object.h"

#include <cstddef>
#include <new>

namespace engine {
namespace {
uint64_t g_nextId = 1;

// Under AddressSanitizer every life token's block comes from the heap, so a
// use after the end is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolTokens = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolTokens = false;
#else
constexpr bool kPoolTokens = true;
#endif
#else
constexpr bool kPoolTokens = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

// Every object makes a life token, and a level's build makes thousands of
// objects: their blocks (one size) go to a free list of this thread when the
// object and the last handle on it are gone, and the next object takes one
// from there rather than from the heap.
template <class T>
struct TokenBlocks {
  using value_type = T;
  TokenBlocks() = default;
  template <class U>
  TokenBlocks(const TokenBlocks<U>&) noexcept {}  // NOLINT: rebinding converts, as the standard's allocators do

  // Plain thread-locals, so they stay usable while the thread's destructors
  // run; the drain hands a finished thread's blocks back to the heap.
  struct Drain {
    ~Drain() {
      for (FreeBlock* block = HeadSlot(); block != nullptr;) {
        FreeBlock* next = block->next;
        ::operator delete(static_cast<void*>(block));
        block = next;
      }
      HeadSlot() = nullptr;
      Drained() = true;
    }
  };
  static FreeBlock*& HeadSlot() {
    thread_local FreeBlock* head = nullptr;
    return head;
  }
  static bool& Drained() {
    thread_local bool drained = false;
    return drained;
  }
  static FreeBlock*& Head() {
    thread_local Drain drain;
    (void)drain;
    return HeadSlot();
  }

  T* allocate(std::size_t n) {
    static_assert(sizeof(T) >= sizeof(FreeBlock) && alignof(T) <= alignof(std::max_align_t));
    FreeBlock*& head = Head();
    if (!kPoolTokens || n != 1 || head == nullptr) return static_cast<T*>(::operator new(n * sizeof(T)));
    FreeBlock* block = head;
    head = block->next;
    return reinterpret_cast<T*>(block);
  }

  void deallocate(T* p, std::size_t n) noexcept {
    if (!kPoolTokens || n != 1) {
      ::operator delete(p);
      return;
    }
    if (Drained()) {  // a block freed after its thread's drain
      ::operator delete(p);
      return;
    }
    FreeBlock*& head = Head();
    head = new (static_cast<void*>(p)) FreeBlock{head};
  }

  friend bool operator==(const TokenBlocks&, const TokenBlocks&) { return true; }
};

}  // namespace

Object::Object() : id_(g_nextId++), life_(std::allocate_shared<int>(TokenBlocks<int>{}, 0)) {
  if (generations_ == nullptr) {
    generations_ = new std::vector<uint32_t>;
    freeSlots_ = new std::vector<uint32_t>;
  }
  if (freeSlots_->empty()) {
    lifeSlot_ = static_cast<uint32_t>(generations_->size());
    generations_->push_back(1);
  } else {
    lifeSlot_ = freeSlots_->back();
    freeSlots_->pop_back();
  }
  lifeGeneration_ = (*generations_)[lifeSlot_];
}

Object::~Object() {
  (*generations_)[lifeSlot_] += 1;  // every handle to this one now reads as gone
  freeSlots_->push_back(lifeSlot_);
}

}  // namespace engine
