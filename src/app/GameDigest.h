#pragma once
// A digest of the game as it stands: every cell's chip (kind, colour, a
// number chocolate's number), its obstacle (kind, hit points) and floor
// layers, its refill source's place in the drop list, the score, the goal
// counts, the moves and both random sources' states. It is a canonical text
// hashed with FNV-1a 64, so it is the same on every build and machine; the
// determinism test and `--replay` print it.
#include <cstdint>
#include <string>
#include <string_view>

namespace GameDigest {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
uint64_t Fnv1a64(std::string_view bytes, uint64_t hash = kFnvOffset);

// The canonical text; empty when no level is being played.
std::string StateText();
uint64_t State();

// Sixteen lower-case hex digits.
std::string Hex(uint64_t value);

}  // namespace GameDigest
