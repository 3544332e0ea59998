/*
 * Holds one process-wide SDK object in a function-local slot, which the first Get fills with a
 * recorder and Set replaces whole. The recorder's entry points log through Keep before a callback
 * runs, so a callback that reads Calls already finds its own Initialize there.
 */
#include "platform/AttributionSdk.h"

#include <utility>

namespace platform {

namespace {

std::unique_ptr<IAttributionSdk>& Held() {
  static std::unique_ptr<IAttributionSdk> sdk;
  return sdk;
}

}  // namespace

void RecordingAttributionSdk::Keep(AttributionCall call) {
  if (calls_.size() >= kKeptCalls) calls_.erase(calls_.begin());
  calls_.push_back(std::move(call));
}

void RecordingAttributionSdk::SetCustomUserId(const std::string& id) {
  Keep({AttributionCall::Kind::SetCustomUserId, id, {}, {}, false});
}

void RecordingAttributionSdk::Initialize(std::function<void(bool started)> done) {
  Keep({AttributionCall::Kind::Initialize, "", {}, {}, false});
  Answer answer = Answer::Started;
  if (!script_.empty()) {
    answer = script_.front();
    // Taken off before the callback runs, so a callback that starts the SDK again gets the next
    // scripted answer, not this one.
    script_.erase(script_.begin());
  }
  lastDone_ = done;
  if (!done) return;
  switch (answer) {
    case Answer::Started: done(true); break;
    case Answer::Failed: done(false); break;
    case Answer::NoAnswer: break;
    case Answer::Twice:
      done(true);
      done(true);
      break;
  }
}

void RecordingAttributionSdk::AnswerUnasked(bool started) {
  if (lastDone_) lastDone_(started);
}

void RecordingAttributionSdk::Event(const std::string& name, const std::vector<AttributionArg>& args) {
  Keep({AttributionCall::Kind::Event, name, args, {}, false});
}

void RecordingAttributionSdk::InAppPurchase(const AttributionProduct& product,
                                            const std::map<std::string, std::string>& attributes, bool restored) {
  // Of the product only its id is kept; currency and price are not recorded.
  Keep({AttributionCall::Kind::InAppPurchase, product.productId, {}, attributes, restored});
}

IAttributionSdk& AttributionSdk::Get() {
  if (!Held()) Held() = std::make_unique<RecordingAttributionSdk>();
  return *Held();
}

// Destroys the SDK held before, so references from an earlier Get end here. After a null, the next
// Get makes a fresh recorder.
void AttributionSdk::Set(std::unique_ptr<IAttributionSdk> sdk) { Held() = std::move(sdk); }

RecordingAttributionSdk* AttributionSdk::Recorder() { return dynamic_cast<RecordingAttributionSdk*>(&Get()); }

void AttributionSdk::ResetClassState() { Held().reset(); }

}  // namespace platform
