#pragma once
// Starts the mobile analytics SDK (platform::MobileAnalyticsSdk) with the
// game's session settings and logs a login, once its dependency check
// reports the dependencies available; otherwise nothing more happens.
// No user id is given: the SDK's own per-install id tells players apart.
#include "engine/Component.h"
#include "platform/MobileAnalyticsSdk.h"

class FirebaseHandler : public engine::Component {
 public:
  static constexpr int kMinimumSessionSeconds = 10;
  static constexpr int kSessionTimeoutSeconds = 30 * 60;
  static constexpr const char* kSignUpMethod = "Google";

  bool firebaseInitialized = false;
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;

  void Start() override;

 private:
  void InitializeFirebase();
};
