/*
 * Keeps one process-wide callback and passes each screen point to it, answering nullopt while it
 * is empty because calling an empty std::function throws.
 */
#include "engine/UiHitTest.h"

#include <utility>

namespace engine {
namespace {

UiHitTest::Provider& Current() {
  static UiHitTest::Provider provider;
  return provider;
}

}  // namespace

void UiHitTest::SetProvider(Provider provider) { Current() = std::move(provider); }
bool UiHitTest::HasProvider() { return static_cast<bool>(Current()); }

std::optional<int> UiHitTest::HitCount(Vec2 screen) {
  if (!Current()) return std::nullopt;
  return Current()(screen);
}

}  // namespace engine
