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

#include <unistd.h>
#include <zlib.h>

#include "engine/DataFolder.h"
#include "engine/FileIo.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";
// The last good copy of the store, kept beside it at every save.
constexpr const char* kBackupName = "prefs.json.bak";
// 2: each entry carries a checksum of its key, type and value ("sum"), and
// the file one over every key with its entry's checksum. Files of version 1
// carry none and are read as they always were.
constexpr int kFormatVersion = 2;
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

std::string Dumped(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string SumText(uint32_t sum) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, sum >>= 4) text[static_cast<size_t>(i)] = kHex[sum & 0xf];
  return text;
}

std::string Crc(std::string_view text) {
  return SumText(static_cast<uint32_t>(
      ::crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()))));
}

// Over the entry as it reads back (invalid UTF-8 is written replaced), so a
// sum made at the write matches the one made at the read.
std::string EntrySum(const std::string& key, const Json& type, const Json& value) {
  return Crc(Dumped(Json(key)) + ':' + Dumped(type) + ':' + Dumped(value));
}

// Over every key with its entry's stored sum, in the file's order: a key
// lost, renamed or added by damage changes it.
std::string KeysSum(const Json& entries) {
  std::string text;
  for (const auto& [key, entry] : entries.items()) {
    text += Dumped(Json(key));
    text += '=';
    const auto sum = entry.is_object() ? entry.find("sum") : entry.end();
    if (entry.is_object() && sum != entry.end() && sum->is_string()) text += sum->get_ref<const std::string&>();
    text += '\n';
  }
  return Crc(text);
}

Json ToJson(const std::map<std::string, Value>& values) {
  Json entries = Json::object();
  for (const auto& [key, value] : values) {
    Json entry;
    if (const auto* i = std::get_if<int32_t>(&value)) {
      entry = {{"type", "int"}, {"value", *i}};
    } else if (const auto* f = std::get_if<float>(&value)) {
      entry = {{"type", "float"}, {"value", FloatToJson(*f)}};
    } else {
      entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    entry["sum"] = EntrySum(key, entry["type"], entry["value"]);
    entries[key] = std::move(entry);
  }
  std::string keysSum = KeysSum(entries);
  return Json{{"sum", std::move(keysSum)}, {"values", std::move(entries)}, {"version", kFormatVersion}};
}

// Runs the test hook: what a kill at this moment leaves is on disk.
void AfterFileChange() {
  if (const std::function<void()> afterWrite = AfterWrite()) afterWrite();
}

// Where a bad store file is kept for a look later, without losing earlier
// ones; nothing when there is no free name.
std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& path) {
  std::error_code ec;
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::filesystem::path aside = path;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec) || ec) continue;
    return aside;
  }
  Log::Error("prefs: too many bad store copies beside " + path.string());
  return std::nullopt;
}

// The previous copy put aside, when it holds these very bytes (a start that
// found the same damage, its repair not yet written).
bool SameAsLastAside(const std::filesystem::path& aside, const std::string& bytes) {
  const std::string name = aside.filename().string();
  const int n = std::atoi(name.c_str() + name.rfind('-') + 1);
  if (n <= 1) return false;
  std::filesystem::path last = aside.parent_path() / (name.substr(0, name.rfind('-') + 1) + std::to_string(n - 1));
  return FileIo::ReadWhole(last) == bytes;
}

// Moves a bad store file aside; it is gone from its place.
void MoveAside(const std::filesystem::path& path) {
  const auto aside = FreeAsideName(path);
  if (!aside) return;
  std::error_code ec;
  std::filesystem::rename(path, *aside, ec);
  if (ec) {
    Log::Error("prefs: cannot move bad store " + path.string() + " aside: " + ec.message());
  } else {
    Log::Warning("prefs: bad store moved to " + aside->string());
  }
  AfterFileChange();
}

// Keeps a copy of a bad store file aside while it stays in its place until
// its repair replaces it, so a kill in between leaves the bad file, never no
// file. Where the folder cannot link, the file is moved aside instead.
void CopyAside(const std::filesystem::path& path, const std::string& bytes) {
  const auto aside = FreeAsideName(path);
  if (!aside) return;
  if (SameAsLastAside(*aside, bytes)) return;
  if (::link(path.c_str(), aside->c_str()) != 0) {
    Log::Warning("prefs: cannot link bad store " + path.string() + " aside: " + std::strerror(errno));
    MoveAside(path);
    return;
  }
  Log::Warning("prefs: bad store kept as " + aside->string());
  AfterFileChange();
}

struct Parsed {
  std::map<std::string, Value> values;
  std::vector<std::string> badKeys;  // entries whose key reads but whose value does not
  bool whole = false;                // the text read as one document
  bool checked = false;              // written with checksums
  bool keysIntact = true;            // no key lost or added, as far as the file can tell
};

// One entry of "values", or nothing (logged). In a file written with
// checksums an entry must match its own.
void ReadEntry(const std::string& key, const Json& entry, Parsed& out) {
  auto v = ValueFromJson(entry);
  if (!v) {
    Log::Warning("prefs: dropped malformed entry \"" + key + "\"");
    out.badKeys.push_back(key);
    return;
  }
  if (out.checked) {
    const auto sum = entry.find("sum");
    if (sum == entry.end() || !sum->is_string() ||
        sum->get_ref<const std::string&>() != EntrySum(key, entry["type"], entry["value"])) {
      Log::Warning("prefs: dropped entry \"" + key + "\", which does not match its checksum");
      out.badKeys.push_back(key);
      return;
    }
  }
  out.values.insert_or_assign(key, std::move(*v));
}

bool HasSum(const Json& entry) { return entry.is_object() && entry.contains("sum"); }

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
// strings, so a bad byte spoils only the entry it is in (or two, when it
// hits the line break between them). What is missing cannot be told.
void Salvage(const std::string& text, Parsed& out) {
  std::vector<std::pair<std::string, Json>> entries;
  for (size_t begin = NextEntry(text, 0); begin != std::string::npos;) {
    const size_t next = NextEntry(text, begin);
    const size_t close = text.find("\n\t}", begin);  // the end of "values"
    const size_t end = std::min(next == std::string::npos ? text.size() : next - 1,
                                close == std::string::npos ? text.size() : close);
    std::string_view chunk(text.data() + begin, end - begin);
    while (!chunk.empty() && (chunk.back() == ',' || std::isspace(static_cast<unsigned char>(chunk.back())))) {
      chunk.remove_suffix(1);
    }
    Json one = Json::parse("{" + std::string(chunk) + "}", nullptr, false);
    if (!one.is_discarded() && one.is_object() && one.size() == 1) {
      entries.emplace_back(one.begin().key(), std::move(one.begin().value()));
    } else if (auto key = EntryKey(chunk)) {
      Log::Warning("prefs: dropped unreadable entry \"" + *key + "\"");
      out.badKeys.push_back(*key);
    } else {
      Log::Warning("prefs: dropped an unreadable entry");
    }
    if (close != std::string::npos && close < end + 1) break;
    begin = next;
  }
  out.checked = std::any_of(entries.begin(), entries.end(), [](const auto& e) { return HasSum(e.second); });
  out.keysIntact = false;
  for (const auto& [key, entry] : entries) {
    // A damaged copy of a key never hides one that reads.
    if (out.values.contains(key)) continue;
    ReadEntry(key, entry, out);
  }
}

Parsed Parse(const std::string& text) {
  Parsed out;
  const Json doc = Json::parse(text, nullptr, false);
  const auto entries = doc.is_object() ? doc.find("values") : doc.end();
  if (doc.is_object() && entries != doc.end() && entries->is_object()) {
    out.whole = true;
    const auto sum = doc.find("sum");
    out.checked = sum != doc.end() || std::any_of(entries->begin(), entries->end(), HasSum);
    if (out.checked) {
      out.keysIntact = sum != doc.end() && sum->is_string() && sum->get_ref<const std::string&>() == KeysSum(*entries);
      if (!out.keysIntact) Log::Warning("prefs: the store's keys do not match their checksum");
    }
    for (const auto& [key, entry] : entries->items()) ReadEntry(key, entry, out);
  } else {
    Salvage(text, out);
  }
  return out;
}

// The values of the last good copy that pass their checks, or nothing when
// there is none that reads.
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

// A damaged or missing entry takes the backup's value, logged either way.
void TakeFromBackup(Store& s, const std::string& key, const std::map<std::string, Value>* backup,
                    const char* why) {
  if (s.values.contains(key)) return;
  if (backup != nullptr) {
    if (const auto it = backup->find(key); it != backup->end()) {
      s.values.insert_or_assign(key, it->second);
      s.dirty = true;
      Log::Warning("prefs: \"" + key + "\" " + why + "; restored from " + kBackupName);
      return;
    }
  }
  Log::Warning("prefs: \"" + key + "\" " + why + " and is not in " + kBackupName + "; lost");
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
  if (!read.bytes && read.error == ENOENT) {
    // A fresh install, unless a last good copy stands beside: the store was
    // lost (a kill while it was moved aside, a hand that deleted it) and
    // starting afresh would soon overwrite that copy too.
    auto backup = ReadBackup();
    if (!backup || backup->empty()) return;
    s.values = std::move(*backup);
    Log::Warning(std::string("prefs: ") + kFileName + " is missing; restored " + std::to_string(s.values.size()) +
                 " entries from " + kBackupName);
    s.dirty = true;
    WriteStore(s);
    return;
  }
  if (!read.bytes) {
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
  if (parsed.whole && parsed.badKeys.empty() && parsed.keysIntact) {
    s.values = std::move(parsed.values);
    s.fileIsGood = true;
    return;
  }
  // From here the file on disk is damaged: it never becomes the backup.
  const std::optional<std::map<std::string, Value>> backup = ReadBackup();
  const std::map<std::string, Value>* last = backup ? &*backup : nullptr;
  if (parsed.whole) {
    // Only some entries are bad: those come from the last good copy, and
    // so does every key it has that the file lost.
    s.values = std::move(parsed.values);
    for (const std::string& key : parsed.badKeys) TakeFromBackup(s, key, last, "is damaged");
    if (!parsed.keysIntact && last != nullptr)
      for (const auto& entry : *last) TakeFromBackup(s, entry.first, last, "is missing from the store");
    // Written again at the next save, so the damage does not stay on disk.
    s.dirty = true;
    return;
  }
  // Damaged as a whole: every entry that still reads (and passes its check),
  // the rest from the last good copy. The bad file is kept for a look later.
  s.values = std::move(parsed.values);
  if (!s.values.empty() || last != nullptr) {
    Log::Warning("prefs: the store does not read whole; kept " + std::to_string(s.values.size()) +
                 " entries that still read");
  }
  for (const std::string& key : parsed.badKeys) TakeFromBackup(s, key, last, "is damaged");
  if (last != nullptr)
    for (const auto& entry : *last) TakeFromBackup(s, entry.first, last, "is missing from the damaged store");
  if (s.values.empty()) {
    MoveAside(*path);
    return;
  }
  CopyAside(*path, *read.bytes);
  // Put the recovered values in place of the bad file at once, so a kill
  // before the next save does not lose them.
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
    Log::Error("prefs: save failed; values kept in memory, the next save tries again");
    return false;
  }
  s.dirty = false;
  s.fileIsGood = true;
  AfterFileChange();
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

std::vector<std::string> Prefs::KeysStartingWith(const std::string& prefix) {
  const Store& s = Loaded();
  std::vector<std::string> keys;
  for (auto it = s.values.lower_bound(prefix); it != s.values.end() && it->first.starts_with(prefix); ++it)
    keys.push_back(it->first);
  return keys;
}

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

namespace {
int& BatchDepth() {
  static int depth = 0;
  return depth;
}
}  // namespace

bool Prefs::Save() {
  if (BatchDepth() > 0) return true;
  return WriteStore(Loaded());
}

Prefs::Batch::Batch() { ++BatchDepth(); }

Prefs::Batch::~Batch() { Commit(); }

bool Prefs::Batch::Commit() {
  if (!open_) return true;
  open_ = false;
  if (BatchDepth() > 0 && --BatchDepth() > 0) return true;
  return Save();
}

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
// A batch left open by a test that threw stops no later save.
const ClassStateReset kBatchReset{"Prefs.batch", [] { BatchDepth() = 0; }};

void Prefs::SetAfterWriteForTests(std::function<void()> afterWrite) { AfterWrite() = std::move(afterWrite); }
const ClassStateReset kAfterWriteReset{"Prefs.afterWrite", [] { AfterWrite() = nullptr; }};

}  // namespace engine
