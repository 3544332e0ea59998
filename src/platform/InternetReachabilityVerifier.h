#pragma once
// The real reachability monitor, a component: it takes its first reading
// when it starts (Offline until then), reads whether the device has a network
// every networkPollSeconds, and while it has one, verifies it with a GET of
// verificationUrl: the expected status and body give NetVerified, any other
// answer Mismatch (a captive portal answering in the server's place), no
// answer Error. It re-verifies on its own, sooner after a failed check.
//
// The game's bridge passes the settings' verification address
// ("ReachabilityCheckURL") in SetOptions before the component starts. Times
// are unscaled frame time; the component steps the HTTP client itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/ReachabilityMonitor.h"

namespace platform {

class HttpRequest;

class InternetReachabilityVerifier : public engine::Component, public ReachabilityMonitor {
 public:
  struct Options {
    std::string verificationUrl;
    long expectedStatus = 204;
    std::string expectedBody;
    double checkTimeoutSeconds = 5;
    double recheckVerifiedSeconds = 60;
    double recheckFailedSeconds = 5;
    double networkPollSeconds = 1;
    // Whether the device reports a network; empty means DeviceHasNetwork.
    std::function<bool()> networkPresent;
  };

  InternetReachabilityVerifier();
  ~InternetReachabilityVerifier() override;

  // Applies from the next reading and the next check.
  void SetOptions(Options options);
  const Options& GetOptions() const { return options_; }
  // Verifies again at the next frame, unless a check is under way or there is no network.
  void Recheck();

  // Some interface other than loopback is up and running with an address.
  static bool DeviceHasNetwork();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Read();
  void BeginCheck();
  void EndCheck();
  void DropCheck();

  Options options_;
  std::shared_ptr<HttpRequest> check_;
  double nextPoll_ = 0;
  double nextCheck_ = 0;
  bool started_ = false;
};

}  // namespace platform
