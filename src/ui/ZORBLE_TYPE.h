#pragma once
// The maker's title codes. A view part meant for some titles only names
// them; the build's cross-promotion id is compared with the code's name.
#include <string>
#include <vector>

enum class ZORBLE_TYPE : int {
  SUGARFALL = 0,
  MOSSQUILL = 1,
  TIDEPIP = 2,
  LANTERNLOOM = 3,
};

// The code's name as written above ("" for a value outside the list).
std::string ZorbleTypeName(ZORBLE_TYPE type);
// Whether the name of a code of `types` is the build's cross-promotion id.
bool ZorbleTypeMatchesBuild(const std::vector<ZORBLE_TYPE>& types);
