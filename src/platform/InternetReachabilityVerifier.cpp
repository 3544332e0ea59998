/*
 * Turns two readings, whether the device has a network and whether a known address answers as
 * expected, into one reachability status. Update drives it all: it steps the HTTP client, takes in
 * a finished check, polls the network, then starts a check that has fallen due. At most one check
 * runs at a time, held in check_. Losing the network drops that check, and getting it back starts
 * a new one without waiting for nextCheck_.
 */
#include "platform/InternetReachabilityVerifier.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"

namespace platform {

namespace {

double Now() { return engine::Time::UnscaledTime(); }

const char* StatusName(ReachabilityStatus s) {
  switch (s) {
    case ReachabilityStatus::Offline: return "Offline";
    case ReachabilityStatus::PendingVerification: return "PendingVerification";
    case ReachabilityStatus::Error: return "Error";
    case ReachabilityStatus::Mismatch: return "Mismatch";
    case ReachabilityStatus::NetVerified: return "NetVerified";
  }
  return "?";
}

}  // namespace

InternetReachabilityVerifier::InternetReachabilityVerifier() = default;
InternetReachabilityVerifier::~InternetReachabilityVerifier() = default;

void InternetReachabilityVerifier::SetOptions(Options options) { options_ = std::move(options); }

void InternetReachabilityVerifier::Recheck() { nextCheck_ = Now(); }

bool InternetReachabilityVerifier::DeviceHasNetwork() {
  // getifaddrs allocates the list, so every path after a successful call has to reach freeifaddrs;
  // the loop therefore ends through its condition and not by a return.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
    // An interface without an address has a null ifa_addr, which must be skipped before its family
    // is read.
    if (a->ifa_addr == nullptr) continue;
    const int family = a->ifa_addr->sa_family;
    const unsigned flags = a->ifa_flags;
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

void InternetReachabilityVerifier::Start() {
  started_ = true;
  Read();
}

void InternetReachabilityVerifier::Update() {
  if (!started_) return;
  HttpClient::Update();
  if (check_ && check_->IsDone()) EndCheck();
  if (Now() >= nextPoll_) Read();
  if (Status() != ReachabilityStatus::Offline && !check_ && Now() >= nextCheck_) BeginCheck();
}

void InternetReachabilityVerifier::OnDisable() { DropCheck(); }

void InternetReachabilityVerifier::Read() {
  nextPoll_ = Now() + options_.networkPollSeconds;
  const bool present = options_.networkPresent ? options_.networkPresent() : DeviceHasNetwork();
  if (!present) {
    DropCheck();
    if (Status() != ReachabilityStatus::Offline) engine::Log::Info("reachability: Offline");
    SetStatus(ReachabilityStatus::Offline);
    return;
  }
  // Just the step out of Offline starts a check here; in the other states Update keeps to
  // nextCheck_, so polling each second does not cause a request each second.
  if (Status() == ReachabilityStatus::Offline) {
    SetStatus(ReachabilityStatus::PendingVerification);
    BeginCheck();
  }
}

void InternetReachabilityVerifier::BeginCheck() {
  if (check_) return;
  if (options_.verificationUrl.empty()) {
    // Without this delay Update would come back here on every frame, as no check_ is made that
    // would hold it off.
    nextCheck_ = Now() + options_.recheckFailedSeconds;
    SetStatus(ReachabilityStatus::Error, "no verification address");
    return;
  }
  check_ = HttpRequest::Get(options_.verificationUrl);
  check_->SetTimeout(options_.checkTimeoutSeconds);
  check_->Send();
}

void InternetReachabilityVerifier::EndCheck() {
  // The local pointer keeps the request alive to the end of the method, while check_ is already
  // empty for the next BeginCheck.
  const std::shared_ptr<HttpRequest> done = std::move(check_);
  check_.reset();
  const ReachabilityStatus before = Status();
  if (done->State() == HttpRequestState::Finished) {
    const bool expected =
        done->StatusCode() == options_.expectedStatus && done->ResponseText() == options_.expectedBody;
    // With the default options, a check verified at time 100 is repeated at 160, a mismatch at
    // 105.
    nextCheck_ = Now() + (expected ? options_.recheckVerifiedSeconds : options_.recheckFailedSeconds);
    SetStatus(expected ? ReachabilityStatus::NetVerified : ReachabilityStatus::Mismatch);
  } else {
    nextCheck_ = Now() + options_.recheckFailedSeconds;
    SetStatus(ReachabilityStatus::Error, done->ErrorText());
  }
  if (Status() != before) engine::Log::Info(std::string("reachability: ") + StatusName(Status()));
}

void InternetReachabilityVerifier::DropCheck() { check_.reset(); }

}  // namespace platform
