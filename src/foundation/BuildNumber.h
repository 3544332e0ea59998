#pragma once
// Build-server numbers read from the packed texts the build writes
// ("buildversion", "gitlasthash", "revision"), for display and analytics.
// Each is read on first request and kept; a missing or empty text gives "".
#include <string>

#include "engine/ResetRegistry.h"

class BuildNumber {
 public:
  inline static std::string svnVersion;
  inline static std::string svnBuildDate;
  inline static std::string jenkinsBuildVersion;
  inline static std::string gitLastHash;

  // "buildversion" without carriage returns and line feeds.
  static std::string GetJenkinsBuildVersion();
  // "gitlasthash", cleaned the same way.
  static std::string GetGitLashHash();
  // From "revision": what follows "Last Changed Rev: " up to the first line
  // feed, carriage returns removed.
  static std::string GetSVNRevision();
  // From "revision": what follows "Last Changed Date: " up to the first " +",
  // read as "yyyy-MM-dd HH:mm:ss" and written back the same way; the current
  // local time when it cannot be read.
  static std::string GetSVNRevisionDate();

  // Forgets what was read.
  static void ResetForTests();
  inline static const engine::ClassStateReset classStateReset{"BuildNumber", &ResetForTests};
};
