/*
 * Turns a resource path into a file on disk and reads it. Each lookup goes through Find, which
 * checks the path and then searches the packed folder and the generated one with FindIn; LoadText,
 * LoadBytes and Exists build on it. The two folder settings are shared by the whole process and
 * are read anew on each lookup, so a change takes effect at once.
 */
#include "engine/Resources.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/FileIo.h"
#include "engine/Log.h"

#ifndef GAME_DEFAULT_ASSETS_DIR
#define GAME_DEFAULT_ASSETS_DIR "assets"
#endif
#ifndef GAME_GENERATED_ASSETS_DIR
#define GAME_GENERATED_ASSETS_DIR ""
#endif

namespace engine {
namespace {

// A local static is built on first use, so SetRoot also works from another file's static
// initialiser.
std::string& RootSetting() {
  static std::string root;
  return root;
}

std::string& GeneratedRootSetting() {
  static std::string root;
  return root;
}

// stat follows symbolic links, so a link to a regular file counts as one; a failed stat gives
// false.
bool Is(const char* p, mode_t kind) {
  struct stat st {};
  return ::stat(p, &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

// A lookup tries up to eleven names: they are built as plain strings, as a
// filesystem path splits itself into parts each time it is made.
std::optional<std::filesystem::path> FindIn(const std::filesystem::path& root, std::string_view path) {
  std::string base = root.native();
  if (!base.empty() && base.back() != '/') base += '/';
  base += path;
  // One look at the folder spares a look for each extension when it is not there.
  const size_t slash = base.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  base[slash] = '\0';  // the folder's name, without copying it
  // A slash at position 0 would leave an empty name after the cut, so the root folder is named
  // outright.
  const bool folder = Is(slash == 0 ? "/" : base.c_str(), S_IFDIR);
  base[slash] = '/';
  if (!folder) return std::nullopt;
  if (Is(base.c_str(), S_IFREG)) return std::filesystem::path(base);
  const size_t stem = base.size();
  for (std::string_view ext : Resources::kExtensions) {
    // Cuts off the extension tried before: "T.txt" goes back to "T" before it becomes "T.json".
    base.resize(stem);
    base += ext;
    if (Is(base.c_str(), S_IFREG)) return std::filesystem::path(base);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path Resources::Root() {
  if (!RootSetting().empty()) return RootSetting();
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("GAME_ASSETS_DIR"); env != nullptr && env[0] != '\0') return env;
  return GAME_DEFAULT_ASSETS_DIR;
}

void Resources::SetRoot(const std::string& path) { RootSetting() = path; }

std::filesystem::path Resources::GeneratedRoot() {
  if (!GeneratedRootSetting().empty()) return GeneratedRootSetting();
  if (const char* env = std::getenv("GAME_GENERATED_ASSETS_DIR"); env != nullptr && env[0] != '\0') return env;
  return GAME_GENERATED_ASSETS_DIR;
}

void Resources::SetGeneratedRoot(const std::string& path) { GeneratedRootSetting() = path; }

std::optional<std::filesystem::path> Resources::Find(std::string_view path) {
  if (!FileIo::IsContainedPath(path)) {
    Log::Warning("resources: refused path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  // The packed folder wins even by extension: "A.ogg" there is found before an exact "A" in the
  // generated folder.
  if (auto found = FindIn(Root(), path)) return found;
  const std::filesystem::path generated = GeneratedRoot();
  // With an empty root, FindIn would search relative to the working directory.
  if (generated.empty()) return std::nullopt;
  return FindIn(generated, path);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const auto file = Find(path);
  if (!file) return std::nullopt;
  auto text = FileIo::ReadWhole(*file);
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  const auto file = Find(path);
  if (!file) return std::nullopt;
  // The bytes are passed on unchanged, including a byte-order mark that LoadText would drop.
  const auto bytes = FileIo::ReadWhole(*file);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

bool Resources::Exists(std::string_view path) { return Find(path).has_value(); }

}  // namespace engine
