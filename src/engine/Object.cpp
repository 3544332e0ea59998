#include "engine/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<int>(0)) {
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
