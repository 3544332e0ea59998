/*
 * Builds small JSON events and posts them to a collector whose address comes from the settings.
 * Init checks token and address and hands the token to Initialize, which stores it and sends the
 * first event; the stored token is then what lets ReportProgress send. Both events share
 * BaseRequest and leave through Send, which starts a separate routine for each.
 */
#include "services/BQBIUser.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Device.h"
#include "engine/Log.h"
#include "foundation/GameSettingsFile.h"
#include "platform/HttpClient.h"
#include "services/ReporterPost.h"

namespace {

constexpr const char* kUrlSetting = "BIURL";
constexpr const char* kTokenSetting = "BIUserToken";

using Json = nlohmann::ordered_json;

// Indent -1 keeps the text on one line; the replace handler puts U+FFFD for invalid UTF-8, where
// the default would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string BQBIUser::baseURL() { return ReporterPost::ServiceUrl(kUrlSetting, kPath); }

void BQBIUser::Init() {
  const std::string token = GameSettingsFile::GetString(kTokenSetting);
  const std::string url = baseURL();
  const char* missing = token.empty() ? kTokenSetting : url.empty() ? kUrlSetting : nullptr;
  // The address is tested only when no setting is missing. Either failure returns before a token
  // is stored, so ReportProgress stays silent too.
  if (missing != nullptr || !platform::HttpClient::IsAllowedUrl(url)) {
    // exchange sets the flag as it reads it, so repeated calls log once until ResetClassState.
    if (!std::exchange(offLogged_, true))
      engine::Log::Info(missing != nullptr ? std::string("BI: off, the settings have no ") + missing
                                           : std::string("BI: off, the settings' ") + kUrlSetting + " is not https");
    return;
  }
  Instance()->Initialize(token, 0);
}

void BQBIUser::Initialize(const std::string& token, int32_t uid) {
  user_token = token;
  user_uid = uid;
  Send(InitializeReq(), "user_engagement");
}

void BQBIUser::ReportProgress(int32_t step) {
  BQBIUser* self = Existing();
  if (self == nullptr || !self->user_token) return;
  self->Send(self->ProgressReq(step), "progress");
}

Json BQBIUser::BaseRequest(const char* eventName) const {
  return {{"token", user_token.value_or("")},
          {"device_id", engine::Device::UniqueId()},
          {"custom_user_id", user_uid},
          {"event_name", eventName}};
}

std::string BQBIUser::InitializeReq() const {
  Json body = BaseRequest("user_engagement");
  body["event_params"] = "";
  return Dump(body);
}

std::string BQBIUser::ProgressReq(int32_t step) const {
  Json body = BaseRequest("progress");
  // The nested braces make an object: step 3 gives {"step":3}, while the start event has an empty
  // string in this field.
  body["event_params"] = {{"step", step}};
  return Dump(body);
}

engine::Routine BQBIUser::Post(std::string url, std::string paramsJson, Callback callback) {
  return ReporterPost::Post(std::move(url), std::move(paramsJson), {{"Content-Type", "application/json"}},
                            std::move(callback));
}

void BQBIUser::Send(std::string body, const char* eventName) {
  const std::string url = baseURL();
  if (url.empty()) return;
  // The callback owns a copy of the event name and does not capture this.
  StartRoutine(Post(url, std::move(body), [event = std::string(eventName)](bool ok, const std::string& answer) {
    // The event is lost either way; a developer may want to know.
    if (!ok) engine::Log::Debug("BI " + event + " not posted: " + answer);
  }));
}
