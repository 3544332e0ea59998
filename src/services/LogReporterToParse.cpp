/*
 * Turns a caught exception into one JSON record and posts it, behind a filter for repeats and
 * bursts. Awake fills the fields that stay fixed and decides whether posting is on; until then
 * off_ is true and reports are only counted as dropped. HandleLog lets TakeTurn judge the text,
 * writes it into logJson and starts SendDebugToServer, which builds the body from that record. All
 * reports share logJson, so its fields must be set before the routine starts.
 */
#include "services/LogReporterToParse.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "data/PlayerDataManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/OutsideText.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "platform/HttpClient.h"
#include "services/ReporterPost.h"

namespace {

constexpr const char* kUrlSetting = "CrashReportURL";
constexpr const char* kAppIdSetting = "parseAppID";
constexpr const char* kApiKeySetting = "parseAPIKey";
// Enough texts to know a repeat; the oldest go first past this.
constexpr size_t kRememberedTexts = 256;

}  // namespace

std::string LogReporterToParse::LogJson::ToJson() const {
  const nlohmann::ordered_json json = {{"AppName", AppName},
                                       {"AppVersion", AppVersion},
                                       {"CCID", CCID},
                                       {"Device", Device},
                                       {"DeviceUniqueKey", DeviceUniqueKey},
                                       {"ExceptionLog", ExceptionLog},
                                       {"OS", OS},
                                       {"UID", UID},
                                       {"UserName", UserName}};
  // The default handler throws on a byte that is not UTF-8; replace lets a record with a broken
  // exception text still go out.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

LogReporterToParse* LogReporterToParse::instance() {
  if (LogReporterToParse* live = Live()) return live;
  engine::GameObject* holder = engine::GameObject::CreateIn(kObjectName, engine::SceneManager::Persistent());
  return holder->AddComponent<LogReporterToParse>();
}

// Registered at construction, so Live() finds the reporter before Awake has run.
LogReporterToParse::LogReporterToParse() { s_instance = this; }

void LogReporterToParse::Awake() {
  parseAppID = GameSettingsFile::GetString(kAppIdSetting);
  parseAPIKey = GameSettingsFile::GetString(kApiKeySetting);
  postURL = ReporterPost::ServiceUrl(kUrlSetting, kPath);

  headers = {{"X-Parse-Application-Id", parseAppID},
             {"X-Parse-REST-API-Key", parseAPIKey},
             {"Content-Type", "application/json"}};
  logJson.AppName = GlobalSetting::kProductName;
  logJson.DeviceUniqueKey = PlayerDataManager::GetDeviceID();
  logJson.Device = engine::Device::Model() + ":" + engine::Device::Name();
  logJson.OS = engine::Device::OperatingSystem();

  // Only the first gap is named: with both the application id and the REST key empty, the line
  // names parseAppID.
  const char* missing = postURL.empty()       ? kUrlSetting
                        : parseAppID.empty()  ? kAppIdSetting
                        : parseAPIKey.empty() ? kApiKeySetting
                                              : nullptr;
  off_ = missing != nullptr;
  if (missing != nullptr) {
    engine::Log::Info(std::string("crash reports: off, the settings have no ") + missing);
  } else if (!platform::HttpClient::IsAllowedUrl(postURL)) {
    off_ = true;
    engine::Log::Info(std::string("crash reports: off, the settings' ") + kUrlSetting + " is not https");
  }
}

void LogReporterToParse::HandleLog(const std::string& condition, const std::string& stackTrace) {
  std::string text = "Exception " + condition + "\n" + stackTrace;
  // Cut before TakeTurn hashes it, so two long texts that differ only past the limit count as the
  // same exception.
  engine::CutText(text, kMaxExceptionLogBytes);
  // off_ is tested first, so a reporter that is off notes no text and uses up no turn.
  if (off_ || !TakeTurn(text)) {
    ++dropped_;
    return;
  }
  // The version record is read after the reporter is made.
  logJson.AppVersion = GlobalSetting::ConfigData.AppVersion;
  logJson.ExceptionLog = std::move(text);
  StartRoutine(SendDebugToServer());
}

bool LogReporterToParse::TakeTurn(const std::string& exceptionLog) {
  const size_t hash = std::hash<std::string>{}(exceptionLog);
  if (std::find(sentTexts_.begin(), sentTexts_.end(), hash) != sentTexts_.end()) {
    engine::Log::Debug("crash reports: the same exception again, not posted");
    return false;
  }
  // The window slides: after posts at 0, 10, 20, 30 and 40 seconds, a new text at 50 is refused,
  // while at 60 the first post has left and it passes. A refused text is not remembered, so it may
  // go out later.
  const double now = engine::Time::UnscaledTime();
  while (!sentAt_.empty() && now - sentAt_.front() >= kWindowSeconds) sentAt_.pop_front();
  if (sentAt_.size() >= static_cast<size_t>(kMaxReportsPerWindow)) {
    engine::Log::Debug("crash reports: over the limit, not posted");
    return false;
  }
  sentAt_.push_back(now);
  if (sentTexts_.size() >= kRememberedTexts) sentTexts_.erase(sentTexts_.begin());
  sentTexts_.push_back(hash);
  return true;
}

void LogReporterToParse::SetUserInfo_Guest(const std::string& ccid) { logJson.CCID = ccid; }

void LogReporterToParse::SetUserInfo(const std::string& uid, const std::string& userName) {
  logJson.UID = uid;
  logJson.UserName = userName;
}

engine::Routine LogReporterToParse::SendDebugToServer() {
  // A copy, because the list is moved into Post while headers must stay whole for the next report.
  ReporterPost::Headers list(headers.begin(), headers.end());
  // The record is taken now: another report may refill it while this one waits.
  co_await ReporterPost::Post(postURL, logJson.ToJson(), std::move(list), nullptr);
}
