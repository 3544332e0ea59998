/*
 * Turns title codes into names and checks them against the build's id.
 */
#include "ui/ZORBLE_TYPE.h"

#include <algorithm>

#include "foundation/ZorbleGameSettings.h"

std::string ZorbleTypeName(ZORBLE_TYPE type) {
  switch (type) {
    case ZORBLE_TYPE::SUGARFALL: return "SUGARFALL";
    case ZORBLE_TYPE::MOSSQUILL: return "MOSSQUILL";
    case ZORBLE_TYPE::TIDEPIP: return "TIDEPIP";
    case ZORBLE_TYPE::LANTERNLOOM: return "LANTERNLOOM";
  }
  return "";
}

// The whole string must match: SUGARFALL does not match an id of "SUGARFALL_DEV". An empty list
// matches no build.
bool ZorbleTypeMatchesBuild(const std::vector<ZORBLE_TYPE>& types) {
  const std::string id = ZorbleGameSettings::QXCrossPromotionAppID();
  return std::any_of(types.begin(), types.end(), [&](ZORBLE_TYPE t) { return ZorbleTypeName(t) == id; });
}
