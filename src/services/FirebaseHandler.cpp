/*
 * Starts mobile analytics once the dependency check reports the dependencies available: session
 * settings first, then one login event.
 */
#include "services/FirebaseHandler.h"

#include "engine/Log.h"
#include "engine/Object.h"

void FirebaseHandler::Start() {
  // The answer comes on the main thread; the handler may be gone by then.
  engine::WeakRef<FirebaseHandler> self(this);
  platform::MobileAnalyticsSdk::CheckAndFixDependencies([self](platform::DependencyStatus status) {
    FirebaseHandler* handler = self.Get();
    if (handler == nullptr) return;
    // Stored for every answer, good or bad, so the field shows why analytics did not start.
    handler->dependencyStatus = status;
    if (status == platform::DependencyStatus::Available) {
      handler->InitializeFirebase();
    } else {
      engine::Log::Info("mobile analytics: dependencies " + platform::MobileAnalyticsSdk::StatusName(status));
    }
  });
}

void FirebaseHandler::InitializeFirebase() {
  // A second answer starts nothing twice.
  if (firebaseInitialized) return;
  using Sdk = platform::MobileAnalyticsSdk;
  // Collection and the session lengths are set before the login event, so that the event is logged
  // under these settings.
  Sdk::SetAnalyticsCollectionEnabled(true);
  Sdk::SetUserProperty(Sdk::kUserPropertySignUpMethod, kSignUpMethod);
  Sdk::SetMinimumSessionDuration(kMinimumSessionSeconds);
  Sdk::SetSessionTimeoutDuration(kSessionTimeoutSeconds);
  firebaseInitialized = true;
  Sdk::LogEvent(Sdk::kEventLogin);
}
