#include "engine/Object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<int>(0)) {}

Object::~Object() = default;

}  // namespace engine
