#pragma once
// The pre-build step of the advert packages. Switching the packages by
// deleting and renaming project folders through the system shell is left
// out: the build does not change its own tree.
#include "foundation/PreBuildProcess.h"

class MoPubPrebuildProcess : public PreBuildProcess {
 public:
  void Excute() {}
};
