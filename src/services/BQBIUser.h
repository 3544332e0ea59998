#pragma once
// The BI reporter: posts business-intelligence events as JSON to the BI
// collector of the settings ("BIURL" with the path "/index.php"): one
// "user_engagement" event at every start and "progress" steps of the first
// levels. Each post is its own routine, fire and forget: nothing is queued,
// retried or saved, and no answer changes the game.
//
// The user token is the settings' "BIUserToken"; with no token or no
// collector address the reporter stays off (one info line, no value).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"

class BQBIUser : public MonoSingleton<BQBIUser> {
 public:
  static constexpr const char* kPath = "/index.php";

  // The collector's address: "BIURL" of the settings with kPath; "" when
  // the settings have none.
  static std::string baseURL();

  // Absent until Initialize.
  std::optional<std::string> user_token;
  int32_t user_uid = 0;

  // Initialize with the settings' user token and user id 0. The profile's
  // start calls it once per run.
  static void Init();
  // Stores both, then posts the "user_engagement" event.
  void Initialize(const std::string& token, int32_t uid);
  // Posts a "progress" event with the step when the reporter exists and
  // holds a token; else nothing.
  static void ReportProgress(int32_t step);

  // The JSON bodies, fields in the collector's order, no spaces.
  std::string InitializeReq() const;
  std::string ProgressReq(int32_t step) const;

  using Callback = std::function<void(bool ok, const std::string& answer)>;
  // Posts the JSON text to `url` (see ReporterPost): the callback gets
  // (false, "NetworkReachability is not reachable") when offline.
  static engine::Routine Post(std::string url, std::string paramsJson, Callback callback);

  static void ResetClassState() { offLogged_ = false; }
  inline static const engine::ClassStateReset classStateReset{"BQBIUser", &ResetClassState};

 private:
  // token, device_id, custom_user_id and event_name, in that order.
  nlohmann::ordered_json BaseRequest(const char* eventName) const;
  void Send(std::string body, const char* eventName);
  inline static bool offLogged_ = false;
};
