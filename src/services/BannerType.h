#pragma once
// The kinds of slide-in banner. Only BannerUpdate is opened.
#include <cstdint>

enum class BannerType : int32_t { BannerNone = -1, BannerUpdate = 0, GettingToken = 1, CompleteQuest = 2, Max = 3 };
