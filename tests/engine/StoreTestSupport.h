/*
 * Changes some state in each helper's constructor and undoes it in the destructor, so a test holds
 * the object for just as long as the change should last. Copying is deleted because a second
 * destructor would undo the same change again. Apart from the folder, what they change belongs to
 * the whole process, so overlapping helpers of one kind have to end in the reverse order of their
 * creation.
 */
#pragma once
// A fresh temporary folder per test, environment overrides, and a catcher
// for engine log lines.
#include <stdlib.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace storetest {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "enginetest-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, which is why the pattern is a writable
    // string.
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  void Write(const std::filesystem::path& relative, const std::string& bytes) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    // The stream is a temporary, so the file is closed by the end of this statement and can be
    // read back at once.
    std::ofstream(path_ / relative, std::ios::binary) << bytes;
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // Directory iteration has no set order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  // Empty when the variable was not set, which differs from set to an empty string.
  std::optional<std::string> old_;
};

class LogCapture {
 public:
  LogCapture() : oldLevel_(engine::Log::Level()) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::SetSink([this](engine::LogLevel, const std::string& m) { lines.push_back(m); });
  }
  ~LogCapture() {
    // The sink holds a pointer to this object, so it has to go before `lines` does.
    engine::Log::SetSink({});
    engine::Log::SetLevel(oldLevel_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;

 private:
  engine::LogLevel oldLevel_;
};

// Files written by this process stop at `bytes` while it stands: a write
// past that fails as on a full disk (its signal is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    small.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    // The limit is lifted before the signal handler returns, since SIGXFSZ ends the process by
    // default.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool ok_ = false;
};

}  // namespace storetest
