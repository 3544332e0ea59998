#pragma once
// A digest of the game as it stands: every cell's chip (kind, colour), its
// obstacle (kind, level) and floor layers, the score, the goal counts and
// the moves. It is a canonical text hashed with FNV-1a 64, so it is the same
// on every build and machine; the determinism test and `--replay` print it.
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
