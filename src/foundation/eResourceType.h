#pragma once
// The kinds of resource the cache keeps; Max is their number.
enum class eResourceType : int {
  Prefab = 0,
  Max = 1,
};
