/*
 * Chooses the persistent folder once, remembers it, and does the file work below it. Reads,
 * writes, deletions and existence checks go through Resolve, which refuses a path before the
 * folder is even looked up. The choice sits in one shared state, so a later change to the
 * environment goes unseen until SetPath or ResetForTests drops it.
 */
#include "engine/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/FileIo.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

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
  // Unset and empty read alike, so an empty variable falls through to the next choice.
  return v != nullptr ? std::string(v) : std::string();
}

std::filesystem::path HomeFolder() {
  if (std::string home = Env("HOME"); !home.empty()) return home;
  // Without HOME the user database names the folder. The entry lies in storage owned by the C
  // library, so its text is copied into the returned path.
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return std::filesystem::current_path();
}

std::filesystem::path ChooseFolder() {
  if (!State().setting.empty()) return State().setting;
  // Taken as given: no app folder is added, and a relative value follows the working directory.
  if (std::string dir = Env("GAME_DATA_DIR"); !dir.empty()) return dir;
  // XDG says a relative value is invalid and is to be ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return std::filesystem::path(xdg) / kAppFolder;
  }
  return HomeFolder() / ".local" / "share" / kAppFolder;
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  FolderState& s = State();
  if (!s.resolved) {
    s.resolved = ChooseFolder();
    std::error_code ec;
    // An existing folder is no error. After a failure the path stays remembered, so the warning
    // comes once and Path() does not try again.
    std::filesystem::create_directories(*s.resolved, ec);
    if (ec) Log::Warning("data folder " + s.resolved->string() + " cannot be created: " + ec.message());
  }
  return *s.resolved;
}

void DataFolder::SetPath(const std::string& path) {
  State().setting = path;
  // Without this a folder already in use would hide the new setting.
  State().resolved.reset();
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relativePath) {
  if (!FileIo::IsContainedPath(relativePath)) {
    Log::Warning("data folder: refused path \"" + std::string(relativePath) + "\"");
    return std::nullopt;
  }
  // The first call creates the folder, so even a read can do so.
  return Path() / std::string(relativePath);
}

bool DataFolder::WriteFileAtomic(std::string_view relativePath, std::string_view bytes) {
  const auto target = Resolve(relativePath);
  if (!target) return false;
  std::error_code ec;
  // A name such as "a/b.txt" needs "a" made first.
  std::filesystem::create_directories(target->parent_path(), ec);
  if (ec) {
    Log::Warning("data folder: writing " + target->string() + " failed: " + ec.message());
    return false;
  }
  return FileIo::WriteAtomic(*target, bytes);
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
  // A missing file makes remove return false without setting the error, so it counts as deleted.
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
  // A failed check reads as "does not exist".
  return std::filesystem::exists(*path, ec);
}

void DataFolder::ResetForTests() {
  State().setting.clear();
  State().resolved.reset();
}
const ClassStateReset kReset{"DataFolder", &DataFolder::ResetForTests};

}  // namespace engine
