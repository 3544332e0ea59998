#pragma once
// Counts the process's heap allocations (every operator new), for tests that
// check a frame allocates nothing. Only the programs built with
// support/AllocCounter.cpp have it (see tests/CMakeLists.txt).
#include <cstdint>

namespace testalloc {

// Allocations made so far by the process.
uint64_t Count();

}  // namespace testalloc
