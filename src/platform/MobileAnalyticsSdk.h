#pragma once
// The mobile analytics SDK's start: its dependency check and the creation of
// its default app. There is no SDK on this machine, so the stand-in reports
// its dependencies available (a test may say otherwise) and only notes that
// the default app was made.
#include <functional>
#include <string>

#include "engine/ResetRegistry.h"

namespace platform {

enum class DependencyStatus : int { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2, UnavailableOther = 3 };

class MobileAnalyticsSdk {
 public:
  // Answers on the caller's thread, at once.
  static void CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done) { done(status); }
  static void CreateDefaultApp() { defaultAppCreated = true; }
  static bool DefaultAppCreated() { return defaultAppCreated; }
  static void SetStatusForTests(DependencyStatus value) { status = value; }
  static std::string StatusName(DependencyStatus value) {
    switch (value) {
      case DependencyStatus::Available: return "Available";
      case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
      case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
      default: return "UnavailableOther";
    }
  }

  static void ResetClassState() {
    status = DependencyStatus::Available;
    defaultAppCreated = false;
  }
  inline static const engine::ClassStateReset classStateReset{"MobileAnalyticsSdk", &ResetClassState};

 private:
  inline static DependencyStatus status = DependencyStatus::Available;
  inline static bool defaultAppCreated = false;
};

}  // namespace platform
