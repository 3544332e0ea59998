#include "engine/Prefs.h"

#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/DataFolder.h"
#include "engine/FileIo.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
constexpr int kFormatVersion = 1;
constexpr int kMaxCorruptCopies = 1000;

using Value = std::variant<int32_t, float, std::string>;
using Json = nlohmann::json;

struct Store {
  bool loaded = false;
  bool dirty = false;
  std::map<std::string, Value> values;  // ordered, so the file is stable
};

Store& State() {
  static Store store;
  return store;
}

bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  // Bitwise for floats: a NaN stored again is no change, -0 differs from 0.
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// JSON has no NaN or infinity; those go as text.
Json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

std::optional<float> FloatFromJson(const Json& j) {
  if (j.is_number()) return static_cast<float>(j.get<double>());
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

std::optional<Value> ValueFromJson(const Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto type = entry.find("type");
  const auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
  const auto& t = type->get_ref<const std::string&>();
  if (t == "int") {
    if (!value->is_number_integer()) return std::nullopt;
    const auto v = value->get<int64_t>();
    if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return Value{static_cast<int32_t>(v)};
  }
  if (t == "float") {
    if (auto f = FloatFromJson(*value)) return Value{*f};
    return std::nullopt;
  }
  if (t == "string" && value->is_string()) return Value{value->get<std::string>()};
  return std::nullopt;
}

Json ToJson(const std::map<std::string, Value>& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      entries[key] = {{"type", "int"}, {"value", *i}};
    } else if (const auto* f = std::get_if<float>(&value)) {
      entries[key] = {{"type", "float"}, {"value", FloatToJson(*f)}};
    } else {
      entries[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
  }
  return Json{{"version", kFormatVersion}, {"values", std::move(entries)}};
}

// Keeps a bad store file for a look later, without losing earlier ones.
void MoveAside(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::filesystem::path aside = path;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec) || ec) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      Log::Error("prefs: cannot move bad store " + path.string() + " aside: " + ec.message());
    } else {
      Log::Warning("prefs: bad store moved to " + aside.string() + "; starting empty");
    }
    return;
  }
  Log::Error("prefs: too many bad store copies beside " + path.string());
}

std::optional<std::map<std::string, Value>> Parse(const std::string& text) {
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  const auto entries = doc.find("values");
  if (entries == doc.end() || !entries->is_object()) return std::nullopt;
  std::map<std::string, Value> values;
  for (const auto& [key, entry] : entries->items()) {
    if (auto v = ValueFromJson(entry)) {
      values.emplace(key, std::move(*v));
    } else {
      Log::Warning("prefs: dropped malformed entry \"" + key + "\"");
    }
  }
  return values;
}

void LoadFromDisk(Store& s) {
  s.loaded = true;
  s.dirty = false;
  s.values.clear();
  const auto path = DataFolder::Resolve(kFileName);
  if (!path) return;
  std::error_code ec;
  const auto status = std::filesystem::status(*path, ec);
  if (ec || !std::filesystem::exists(status)) {
    if (ec && ec != std::errc::no_such_file_or_directory) {
      Log::Warning("prefs: cannot look at " + path->string() + ": " + ec.message());
    }
    return;
  }
  std::optional<std::map<std::string, Value>> values;
  if (const auto text = FileIo::ReadWhole(*path)) values = Parse(*text);
  if (!values) {
    MoveAside(*path);
    return;
  }
  s.values = std::move(*values);
}

Store& Loaded() {
  Store& s = State();
  if (!s.loaded) LoadFromDisk(s);
  return s;
}

void Put(const std::string& key, Value value) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end() && SameValue(it->second, value)) return;
  s.values.insert_or_assign(key, std::move(value));
  s.dirty = true;
}

template <typename T>
T Get(const std::string& key, T defaultValue) {
  const Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

}  // namespace

void Prefs::SetInt(const std::string& key, int32_t value) { Put(key, Value{value}); }
int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) { return Get<int32_t>(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { Put(key, Value{value}); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void Prefs::SetString(const std::string& key, const std::string& value) { Put(key, Value{value}); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}

bool Prefs::HasKey(const std::string& key) { return Loaded().values.contains(key); }

void Prefs::DeleteKey(const std::string& key) {
  Store& s = Loaded();
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Prefs::DeleteAll() {
  Store& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

bool Prefs::Save() {
  Store& s = Loaded();
  if (!s.dirty) return true;
  std::string text;
  try {
    // Invalid UTF-8 in a key or text is replaced rather than failing the save.
    text = ToJson(s.values).dump(1, '\t', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    Log::Error(std::string("prefs: cannot encode the store: ") + e.what());
    return false;
  }
  if (!DataFolder::WriteFileAtomic(kFileName, text)) {
    Log::Error("prefs: save failed; values kept in memory");
    return false;
  }
  s.dirty = false;
  return true;
}

void Prefs::Load() { Loaded(); }

void Prefs::ResetForTests() {
  Store& s = State();
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

}  // namespace engine
