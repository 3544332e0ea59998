#pragma once
// The attribution SDK: a custom user id, its start, events with arguments
// and in-app purchases. No such SDK is linked on this machine, so the game
// talks to the one the seam holds: by default the recording stand-in, which
// keeps every call in order (what a test reads) and answers its start as
// scripted.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/ResetRegistry.h"

namespace platform {

// One argument of an event: a text, a flag or a map of texts.
using AttributionArg = std::variant<std::string, bool, std::map<std::string, std::string>>;

// The store's product as the purchase report names it.
struct AttributionProduct {
  std::string productId;
  std::string isoCurrencyCode;
  std::string localizedPrice;  // decimal text, "5.99"
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  virtual void SetCustomUserId(const std::string& id) = 0;
  // `done` hears whether the SDK started.
  virtual void Initialize(std::function<void(bool started)> done) = 0;
  virtual void Event(const std::string& name, const std::vector<AttributionArg>& args) = 0;
  virtual void InAppPurchase(const AttributionProduct& product, const std::map<std::string, std::string>& attributes,
                             bool restored) = 0;
};

// What the recording stand-in took, one entry per call.
struct AttributionCall {
  enum class Kind : int { SetCustomUserId, Initialize, Event, InAppPurchase };
  Kind kind;
  std::string name;  // the user id, the event name or the product id
  std::vector<AttributionArg> args;
  std::map<std::string, std::string> attributes;
  bool restored = false;
};

class RecordingAttributionSdk : public IAttributionSdk {
 public:
  // How it answers the next starts; each answer is taken once, then Started again.
  enum class Answer : int { Started, Failed, NoAnswer, Twice };
  static constexpr size_t kKeptCalls = 256;  // older calls go first

  void SetCustomUserId(const std::string& id) override;
  void Initialize(std::function<void(bool started)> done) override;
  void Event(const std::string& name, const std::vector<AttributionArg>& args) override;
  void InAppPurchase(const AttributionProduct& product, const std::map<std::string, std::string>& attributes,
                     bool restored) override;

  void Script(std::vector<Answer> answers) { script_ = std::move(answers); }
  // The last start's callback called again, asked or not (a late or stray answer).
  void AnswerUnasked(bool started);
  const std::vector<AttributionCall>& Calls() const { return calls_; }

 private:
  void Keep(AttributionCall call);
  std::vector<Answer> script_;
  std::function<void(bool)> lastDone_;
  std::vector<AttributionCall> calls_;
};

class AttributionSdk {
 public:
  // The SDK the game talks to: the recording stand-in unless one was set.
  static IAttributionSdk& Get();
  static void Set(std::unique_ptr<IAttributionSdk> sdk);
  // The stand-in, when it is the one in use; else nullptr.
  static RecordingAttributionSdk* Recorder();

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"AttributionSdk", &ResetClassState};
};

}  // namespace platform
