#include "engine/Resources.h"

#include <cstdlib>
#include <system_error>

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

std::string& RootSetting() {
  static std::string root;
  return root;
}

std::string& GeneratedRootSetting() {
  static std::string root;
  return root;
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::optional<std::filesystem::path> FindIn(const std::filesystem::path& root, std::string_view path) {
  const std::filesystem::path base = root / std::string(path);
  // One look at the folder spares a look for each extension when it is not there.
  std::error_code ec;
  if (!std::filesystem::is_directory(base.parent_path(), ec)) return std::nullopt;
  if (IsFile(base)) return base;
  for (std::string_view ext : Resources::kExtensions) {
    std::filesystem::path candidate = base;
    candidate += std::string(ext);
    if (IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path Resources::Root() {
  if (!RootSetting().empty()) return RootSetting();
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
  if (auto found = FindIn(Root(), path)) return found;
  const std::filesystem::path generated = GeneratedRoot();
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
  const auto bytes = FileIo::ReadWhole(*file);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

bool Resources::Exists(std::string_view path) { return Find(path).has_value(); }

}  // namespace engine
