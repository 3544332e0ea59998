#pragma once
// The crash reporter: every exception the engine catches escaping a
// component's update, a routine or a callback (engine::CaughtException)
// reaches the live reporter through the hook the app fills, and goes to the
// crash-report store's REST service as one crash record (a JSON text in
// UTF-8). It posts nothing while the settings lack the store's address
// ("CrashReportURL"), its application id ("parseAppID") or its REST key
// ("parseAPIKey"): one info line says which, never a value.
//
// Reports are rate-limited, so a fault that repeats every frame is not a
// flood: a record whose exception text was already posted this run is not
// posted again, and at most kMaxReportsPerWindow go out in any
// kWindowSeconds of unscaled time; the rest are dropped (debug log).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"

class LogReporterToParse : public engine::Component {
 public:
  static constexpr const char* kObjectName = "LogReport";
  static constexpr const char* kPath = "/1/classes/CrashReport";
  static constexpr int kMaxReportsPerWindow = 5;
  static constexpr double kWindowSeconds = 60;
  // An exception text longer than this is cut (at a character's start).
  static constexpr size_t kMaxExceptionLogBytes = 8192;

  // The crash record, nine strings in this order.
  struct LogJson {
    std::string AppName;
    std::string AppVersion;
    std::string CCID;
    std::string Device;
    std::string DeviceUniqueKey;
    std::string ExceptionLog;
    std::string OS;
    std::string UID;
    std::string UserName;
    // UTF-8, no spaces; a byte that is not UTF-8 becomes U+FFFD.
    std::string ToJson() const;
  };

  inline static engine::WeakRef<LogReporterToParse> s_instance;
  std::map<std::string, std::string> headers;
  LogJson logJson;
  std::string parseAPIKey;
  std::string parseAppID;
  std::string postURL;

  // The live reporter, else a new object "LogReport" holding a new one.
  static LogReporterToParse* instance();
  // The live reporter, or nullptr.
  static LogReporterToParse* Live() { return s_instance.Get(); }

  LogReporterToParse();
  void Awake() override;

  // An exception caught with its text (`condition`) and where it was caught
  // (`stackTrace`): ExceptionLog becomes "Exception <condition>\n<stackTrace>"
  // and the record is posted, unless the reporter is off or the limit holds.
  void HandleLog(const std::string& condition, const std::string& stackTrace);

  // Nothing calls these: the guest id, and the user id and name.
  void SetUserInfo_Guest(const std::string& ccid);
  void SetUserInfo(const std::string& uid, const std::string& userName);

  // Posts the record as it stands now; the answer is not read.
  engine::Routine SendDebugToServer();

  bool IsOff() const { return off_; }
  // Reports not posted because of the limit (or the reporter being off), this run.
  int32_t DroppedCount() const { return dropped_; }

  static void ResetClassState() { s_instance = nullptr; }
  inline static const engine::ClassStateReset classStateReset{"LogReporterToParse", &ResetClassState};

 private:
  // Whether the limit lets this exception text go now; notes it when it does.
  bool TakeTurn(const std::string& exceptionLog);

  bool off_ = true;
  int32_t dropped_ = 0;
  std::vector<size_t> sentTexts_;  // hashes of the exception texts posted this run
  std::deque<double> sentAt_;      // unscaled times of the last posts
};
