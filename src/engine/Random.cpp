#include "engine/Random.h"

namespace engine {

double Random::ValueDouble() {
  const uint64_t hi = NextUInt() >> 5, lo = NextUInt() >> 6;
  return static_cast<double>(hi * 67108864ull + lo) * (1.0 / 9007199254740992.0);
}

// Constant-initialised: set before any code at load time draws.
constinit Random Random::gameplay_(1);
constinit Random Random::cosmetic_(2);

}  // namespace engine
