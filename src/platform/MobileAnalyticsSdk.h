#pragma once
// The mobile analytics SDK's start: its dependency check, the creation of
// its default app and its analytics settings and events. There is no SDK on
// this machine, so the stand-in reports its dependencies available (a test
// may say otherwise) and only notes what it was told, for a test to read.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ResetRegistry.h"

namespace platform {

enum class DependencyStatus : int { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2, UnavailableOther = 3 };

class MobileAnalyticsSdk {
 public:
  // Answers on the caller's thread, at once.
  static void CheckAndFixDependencies(const std::function<void(DependencyStatus)>& done) { done(status); }
  static void CreateDefaultApp() { defaultAppCreated = true; }
  static bool DefaultAppCreated() { return defaultAppCreated; }

  // The analytics settings, and events by name.
  static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";
  static constexpr const char* kEventLogin = "login";
  static void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled = enabled; }
  static void SetUserProperty(const std::string& name, const std::string& value) { userProperties[name] = value; }
  static void SetUserId(const std::string& id) { userId = id; }
  static void SetMinimumSessionDuration(int seconds) { minimumSessionSeconds = seconds; }
  static void SetSessionTimeoutDuration(int seconds) { sessionTimeoutSeconds = seconds; }
  static void LogEvent(const std::string& name) { events.push_back(name); }

  // What the stand-in was told (nothing until told).
  inline static std::optional<bool> collectionEnabled;
  inline static std::map<std::string, std::string> userProperties;
  inline static std::optional<std::string> userId;
  inline static std::optional<int> minimumSessionSeconds;
  inline static std::optional<int> sessionTimeoutSeconds;
  inline static std::vector<std::string> events;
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
    collectionEnabled.reset();
    userProperties.clear();
    userId.reset();
    minimumSessionSeconds.reset();
    sessionTimeoutSeconds.reset();
    events.clear();
  }
  inline static const engine::ClassStateReset classStateReset{"MobileAnalyticsSdk", &ResetClassState};

 private:
  inline static DependencyStatus status = DependencyStatus::Available;
  inline static bool defaultAppCreated = false;
};

}  // namespace platform
