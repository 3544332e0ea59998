#include "engine/Prefs.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/FileIo.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
// The last good copy of the store, kept beside it at every save.
constexpr const char* kBackupName = "prefs.json.bak";
constexpr int kFormatVersion = 1;
constexpr int kMaxCorruptCopies = 1000;

using Value = std::variant<int32_t, float, std::string>;
using Json = nlohmann::json;

struct Store {
  bool loaded = false;
  bool dirty = false;
  // The file is there but could not be read: it is never written over in
  // this run, so a passing fault (no file handles, a flaky disk) loses
  // nothing.
  bool readOnly = false;
  // The file on disk read whole, or was written by this run: fit to become
  // the backup at the next save.
  bool fileIsGood = false;
  std::map<std::string, Value> values;  // ordered, so the file is stable
};

Store& State() {
  static Store store;
  return store;
}

// Kept apart from the store, so that reading the file back from inside it
// (ResetForTests) keeps it.
std::function<void()>& AfterWrite() {
  static std::function<void()> afterWrite;
  return afterWrite;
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
      Log::Warning("prefs: bad store moved to " + aside.string());
    }
    return;
  }
  Log::Error("prefs: too many bad store copies beside " + path.string());
}

struct Parsed {
  std::map<std::string, Value> values;
  std::vector<std::string> badKeys;  // entries whose key reads but whose value does not
  bool whole = false;                // the text read as one document
};

// One entry of "values", or nothing (logged).
void ReadEntry(const std::string& key, const Json& entry, Parsed& out) {
  if (auto v = ValueFromJson(entry)) {
    out.values.insert_or_assign(key, std::move(*v));
  } else {
    Log::Warning("prefs: dropped malformed entry \"" + key + "\"");
    out.badKeys.push_back(key);
  }
}

// The key at the start of an entry's text, when its quotes hold.
std::optional<std::string> EntryKey(std::string_view chunk) {
  const size_t open = chunk.find('"');
  if (open == std::string_view::npos) return std::nullopt;
  for (size_t i = open + 1; i < chunk.size(); ++i) {
    if (chunk[i] == '\\') {
      ++i;
    } else if (chunk[i] == '"') {
      const Json key = Json::parse(chunk.substr(open, i - open + 1), nullptr, false);
      if (key.is_string()) return key.get<std::string>();
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Where the next entry starts at or after `from`: a line that begins with
// exactly two tabs and is no entry's closing brace.
size_t NextEntry(const std::string& text, size_t from) {
  for (size_t at = text.find("\n\t\t", from); at != std::string::npos; at = text.find("\n\t\t", at + 1)) {
    if (at + 3 < text.size() && text[at + 3] != '\t' && text[at + 3] != '}') return at + 1;
  }
  return std::string::npos;
}

// A text that does not read as a whole is read entry by entry, as the
// store writes it: one entry per block that starts on a line of its own
// with two tabs. JSON text holds no raw line breaks or tabs inside
// strings, so a bad byte spoils only the entry it is in.
void Salvage(const std::string& text, Parsed& out) {
  for (size_t begin = NextEntry(text, 0); begin != std::string::npos;) {
    const size_t next = NextEntry(text, begin);
    const size_t close = text.find("\n\t}", begin);  // the end of "values"
    const size_t end = std::min(next == std::string::npos ? text.size() : next - 1,
                                close == std::string::npos ? text.size() : close);
    std::string_view chunk(text.data() + begin, end - begin);
    while (!chunk.empty() && (chunk.back() == ',' || std::isspace(static_cast<unsigned char>(chunk.back())))) {
      chunk.remove_suffix(1);
    }
    const Json one = Json::parse("{" + std::string(chunk) + "}", nullptr, false);
    if (!one.is_discarded() && one.is_object() && one.size() == 1) {
      ReadEntry(one.begin().key(), one.begin().value(), out);
    } else if (auto key = EntryKey(chunk)) {
      Log::Warning("prefs: dropped unreadable entry \"" + *key + "\"");
      out.badKeys.push_back(*key);
    } else {
      Log::Warning("prefs: dropped an unreadable entry");
    }
    if (close != std::string::npos && close < end + 1) break;
    begin = next;
  }
}

Parsed Parse(const std::string& text) {
  Parsed out;
  const Json doc = Json::parse(text, nullptr, false);
  const auto entries = doc.is_object() ? doc.find("values") : doc.end();
  if (doc.is_object() && entries != doc.end() && entries->is_object()) {
    out.whole = true;
    for (const auto& [key, entry] : entries->items()) ReadEntry(key, entry, out);
  } else {
    Salvage(text, out);
  }
  return out;
}

// The values of the last good copy, or nothing when there is none that reads.
std::optional<std::map<std::string, Value>> ReadBackup() {
  const auto path = DataFolder::Resolve(kBackupName);
  if (!path) return std::nullopt;
  const auto read = FileIo::Read(*path);
  if (!read.bytes) {
    if (read.error != ENOENT) Log::Warning("prefs: cannot read the backup " + path->string() + ": " + std::strerror(read.error));
    return std::nullopt;
  }
  Parsed parsed = Parse(*read.bytes);
  if (!parsed.whole && parsed.values.empty()) {
    Log::Warning("prefs: the backup " + path->string() + " does not read either");
    return std::nullopt;
  }
  return std::move(parsed.values);
}

// Temporary files of a save that was cut short (a kill, a power cut) are
// never renamed into place; only the store's own go, by their exact name.
void RemoveStaleTemporaryFiles(const std::filesystem::path& dir) {
  FileIo::RemoveInterruptedWrites(dir, {kFileName, kBackupName}, "prefs");
}

bool WriteStore(Store& s);

void LoadFromDisk(Store& s) {
  s.loaded = true;
  s.dirty = false;
  s.readOnly = false;
  s.fileIsGood = false;
  s.values.clear();
  const auto path = DataFolder::Resolve(kFileName);
  if (!path) return;
  RemoveStaleTemporaryFiles(path->parent_path());

  const auto read = FileIo::Read(*path);
  if (!read.bytes) {
    if (read.error == ENOENT) return;  // a fresh install
    // Not damage: the file may be fine and readable next run.
    s.readOnly = true;
    Log::Error("prefs: cannot read " + path->string() + ": " + std::strerror(read.error) +
               "; the file is left as it is and not written this run, the store runs in memory");
    if (auto backup = ReadBackup()) {
      s.values = std::move(*backup);
      Log::Warning("prefs: running on the last good copy " + std::string(kBackupName));
    }
    return;
  }

  Parsed parsed = Parse(*read.bytes);
  if (parsed.whole && parsed.badKeys.empty()) {
    s.values = std::move(parsed.values);
    s.fileIsGood = true;
    return;
  }
  std::optional<std::map<std::string, Value>> backup = ReadBackup();
  if (parsed.whole) {
    // Only some entries are bad: those come from the last good copy.
    s.values = std::move(parsed.values);
    for (const std::string& key : parsed.badKeys) {
      if (!backup) break;
      if (auto it = backup->find(key); it != backup->end()) {
        s.values.insert_or_assign(key, it->second);
        s.dirty = true;
        Log::Warning("prefs: \"" + key + "\" restored from " + kBackupName);
      }
    }
    return;
  }
  // Damaged as a whole: keep it for a look later, take the last good copy
  // and put on top of it every entry that still reads.
  MoveAside(*path);
  if (backup) {
    s.values = std::move(*backup);
    Log::Warning("prefs: restored the store from " + std::string(kBackupName));
  }
  for (auto& [key, value] : parsed.values) s.values.insert_or_assign(key, std::move(value));
  if (!parsed.values.empty()) {
    Log::Warning("prefs: kept " + std::to_string(parsed.values.size()) + " entries that still read in the bad store");
  }
  if (s.values.empty()) return;
  // The store's file is gone now; put the recovered values back at once,
  // so a kill before the next save does not lose them.
  s.dirty = true;
  WriteStore(s);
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

bool WriteStore(Store& s) {
  if (!s.dirty) return true;
  if (s.readOnly) {
    Log::Warning("prefs: save skipped: the store's file could not be read at start and is not written this run");
    return false;
  }
  std::string text;
  try {
    // Invalid UTF-8 in a key or text is replaced rather than failing the save.
    text = ToJson(s.values).dump(1, '\t', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    Log::Error(std::string("prefs: cannot encode the store: ") + e.what());
    return false;
  }
  const auto path = DataFolder::Resolve(kFileName);
  const auto backup = DataFolder::Resolve(kBackupName);
  if (!path || !backup) return false;
  std::error_code ec;
  std::filesystem::create_directories(path->parent_path(), ec);
  // A file that did not read whole is no good copy: the backup keeps the older one.
  if (!FileIo::WriteAtomic(*path, text, s.fileIsGood ? &*backup : nullptr)) {
    Log::Error("prefs: save failed; values kept in memory");
    return false;
  }
  s.dirty = false;
  s.fileIsGood = true;
  if (const std::function<void()> afterWrite = AfterWrite()) afterWrite();
  return true;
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

Prefs::Type Prefs::TypeOf(const std::string& key) {
  const Store& s = Loaded();
  const auto it = s.values.find(key);
  if (it == s.values.end()) return Type::None;
  if (std::holds_alternative<int32_t>(it->second)) return Type::Int;
  if (std::holds_alternative<float>(it->second)) return Type::Float;
  return Type::String;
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

bool Prefs::Save() { return WriteStore(Loaded()); }

void Prefs::Load() { Loaded(); }

void Prefs::ResetForTests() {
  Store& s = State();
  s.loaded = false;
  s.dirty = false;
  s.readOnly = false;
  s.fileIsGood = false;
  s.values.clear();
}
const ClassStateReset kReset{"Prefs", &Prefs::ResetForTests};

void Prefs::SetAfterWriteForTests(std::function<void()> afterWrite) { AfterWrite() = std::move(afterWrite); }
const ClassStateReset kAfterWriteReset{"Prefs.afterWrite", [] { AfterWrite() = nullptr; }};

}  // namespace engine
