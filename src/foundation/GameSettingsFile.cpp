/*
 * Answers typed lookups from one JSON object that is loaded lazily and shared by the whole
 * process. The getters go through Lookup, which takes the cached object from Values, and Values
 * calls ReadFile while the cache is unset. SetPath, Reload and ResetForTests empty that cache, so
 * a file edited after the first lookup has no effect until one of them runs.
 */
#include "foundation/GameSettingsFile.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/FileIo.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ResetRegistry.h"

namespace {

struct SettingsState {
  std::string path;
  // Unset means not read yet. A failed read stores an empty object here, so the file is not tried
  // again before Reload.
  std::optional<nlohmann::json> values;  // an object once read (empty when unreadable)
  std::set<std::string, std::less<>> reportedKeys;
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

nlohmann::json ReadFile() {
  const std::filesystem::path file = GameSettingsFile::Path();
  if (file.empty()) {
    engine::Log::Warning(std::string("settings: no packed ") + GameSettingsFile::kPackedName + "; using defaults");
    return nlohmann::json::object();
  }
  const auto text = engine::FileIo::ReadWhole(file);
  if (!text) {
    engine::Log::Warning("settings: cannot read " + file.string() + "; using defaults");
    return nlohmann::json::object();
  }
  // With exceptions off, bad JSON comes back as a discarded value, which the next check turns into
  // defaults.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Warning("settings: " + file.string() + " is not a JSON object; using defaults");
    return nlohmann::json::object();
  }
  return parsed;
}

const nlohmann::json& Values() {
  SettingsState& s = State();
  if (!s.values) s.values = ReadFile();
  return *s.values;
}

// The value under `key` when it passes `isType`; nothing (a wrong type is
// logged once) otherwise.
template <class IsType>
const nlohmann::json* Lookup(std::string_view key, const char* typeName, IsType isType) {
  const nlohmann::json& values = Values();
  const auto it = values.find(key);
  if (it == values.end()) return nullptr;
  // The pointer leads into the cached object, so it must be used before Reload drops that object.
  if (isType(*it)) return &*it;
  if (State().reportedKeys.emplace(key).second) {
    engine::Log::Warning("settings: \"" + std::string(key) + "\" is not " + typeName + "; using its default");
  }
  return nullptr;
}

}  // namespace

void GameSettingsFile::SetPath(const std::string& path) {
  State().path = path;
  Reload();
}

std::filesystem::path GameSettingsFile::Path() {
  if (!State().path.empty()) return State().path;
  // A variable set to an empty text counts as unset, and the packed file is used.
  if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && env[0] != '\0') return env;
  return engine::Resources::Find(kPackedName).value_or(std::filesystem::path());
}

std::string GameSettingsFile::GetString(std::string_view key, const std::string& fallback) {
  const auto* v = Lookup(key, "a string", [](const nlohmann::json& j) { return j.is_string(); });
  return v != nullptr ? v->get<std::string>() : fallback;
}

int32_t GameSettingsFile::GetInt(std::string_view key, int32_t fallback) {
  const auto* v = Lookup(key, "a 32-bit integer", [](const nlohmann::json& j) {
    // Unsigned values are tested first because is_number_integer also holds for them:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check. 3000000000 is
    // above 2147483647, so it gives the fallback.
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (j.is_number_integer()) {
      const int64_t n = j.get<int64_t>();
      return n >= INT32_MIN && n <= INT32_MAX;
    }
    return false;
  });
  return v != nullptr ? static_cast<int32_t>(v->get<int64_t>()) : fallback;
}

bool GameSettingsFile::GetBool(std::string_view key, bool fallback) {
  const auto* v = Lookup(key, "true or false", [](const nlohmann::json& j) { return j.is_boolean(); });
  return v != nullptr ? v->get<bool>() : fallback;
}

// True for a value of the wrong type too, where a getter still gives its fallback.
bool GameSettingsFile::Has(std::string_view key) { return Values().contains(key); }

void GameSettingsFile::Reload() {
  State().values.reset();
  State().reportedKeys.clear();
}

void GameSettingsFile::ResetForTests() {
  State().path.clear();
  Reload();
}
static const engine::ClassStateReset kClassStateReset{"GameSettingsFile", &GameSettingsFile::ResetForTests};
