#include "engine/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/FileIo.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "sugarfall";

struct FolderState {
  std::string setting;
  std::optional<std::filesystem::path> resolved;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

std::filesystem::path HomeFolder() {
  if (std::string home = Env("HOME"); !home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return std::filesystem::current_path();
}

std::filesystem::path ChooseFolder() {
  if (!State().setting.empty()) return State().setting;
  if (std::string dir = Env("GAME_DATA_DIR"); !dir.empty()) return dir;
  // XDG says a relative value is invalid and is to be ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  return HomeFolder() / ".local" / "share" / kAppFolder;
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  FolderState& s = State();
  if (!s.resolved) {
    s.resolved = ChooseFolder();
    std::error_code ec;
    std::filesystem::create_directories(*s.resolved, ec);
    if (ec) Log::Warning("data folder " + s.resolved->string() + " cannot be created: " + ec.message());
  }
  return *s.resolved;
}

void DataFolder::SetPath(const std::string& path) {
  State().setting = path;
  State().resolved.reset();
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relativePath) {
  if (!FileIo::IsContainedPath(relativePath)) {
    Log::Warning("data folder: refused path \"" + std::string(relativePath) + "\"");
    return std::nullopt;
  }
  return Path() / std::string(relativePath);
}

bool DataFolder::WriteFileAtomic(std::string_view relativePath, std::string_view bytes) {
  const auto target = Resolve(relativePath);
  if (!target) return false;
  const std::filesystem::path dir = target->parent_path();
  const std::string what = "data folder: writing " + target->string() + " failed: ";

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Warning(what + ec.message());
    return false;
  }

  // Hidden name in the same folder, so the rename stays on one file system.
  std::string name = dir.string();
  name.append("/.").append(target->filename().string()).append(".tmp-XXXXXX");
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  const int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    Log::Warning(what + ErrnoText());
    return false;
  }
  const std::string temp(buf.data());

  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  std::string error = ok ? std::string() : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText();
  }
  if (ok && ::rename(temp.c_str(), target->c_str()) != 0) {
    ok = false;
    error = ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Warning(what + error);
    return false;
  }
  // The new contents are in place; only their survival of a power cut is
  // in doubt when the folder cannot be synced.
  if (!SyncFolder(dir)) Log::Warning("data folder: fsync of " + dir.string() + " failed: " + ErrnoText());
  return true;
}

std::optional<std::string> DataFolder::ReadFile(std::string_view relativePath) {
  const auto path = Resolve(relativePath);
  if (!path) return std::nullopt;
  return FileIo::ReadWhole(*path);
}

bool DataFolder::DeleteFile(std::string_view relativePath) {
  const auto path = Resolve(relativePath);
  if (!path) return false;
  std::error_code ec;
  std::filesystem::remove(*path, ec);
  if (ec) {
    Log::Warning("data folder: deleting " + path->string() + " failed: " + ec.message());
    return false;
  }
  return true;
}

bool DataFolder::Exists(std::string_view relativePath) {
  const auto path = Resolve(relativePath);
  if (!path) return false;
  std::error_code ec;
  return std::filesystem::exists(*path, ec);
}

void DataFolder::ResetForTests() {
  State().setting.clear();
  State().resolved.reset();
}

}  // namespace engine
