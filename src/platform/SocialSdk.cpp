/*
 * Stands in for the social SDK by recording what it is told. LogAppEvent copies an event into a
 * record, writes it as a JSON line when a log file is set, then puts it in a bounded queue in
 * memory. The JSON is built by hand from small text helpers, which keeps parameters in the order
 * they were set and floats distinct from integers. All state sits in one State, which a reset
 * replaces whole.
 */
#include "platform/SocialSdk.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace platform {

namespace {

struct State {
  bool initialized = false;
  int activations = 0;
  std::deque<AppEventRecord> events;
  std::filesystem::path logFile;
  uintmax_t capBytes = SocialSdk::kDefaultLogCapBytes;
};

State& S() {
  static State state;
  return state;
}

// A float as its shortest text that reads back the same, always with a
// point, so a reader tells it from an integer; JSON has no NaN or infinity.
std::string FloatText(float value) {
  if (!std::isfinite(value)) return "null";
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return "null";
  std::string text(buffer, end);
  // The shortest text of 5 is "5", which becomes "5.0"; "1e+10" already reads as a float and stays
  // as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string ValueText(const AppEventValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
  // With the replace handler, invalid UTF-8 turns into replacement characters; the default handler
  // would throw out of the logging call.
  return nlohmann::json(std::get<std::string>(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendToFile(const State& state, const std::string& line) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(state.logFile, ec);
  // The 1 is for the line end. With a cap of 100 and 80 bytes in the file, a line of 19 still fits
  // exactly and one of 20 moves the file aside. A file that does not exist yet sets ec and skips
  // the move.
  if (!ec && size + line.size() + 1 > state.capBytes) {
    std::filesystem::path aside = state.logFile;
    aside += ".1";
    std::filesystem::rename(state.logFile, aside, ec);
    if (ec) engine::Log::Warning("app events: could not move the full log aside: " + ec.message());
  }
  std::ofstream out(state.logFile, std::ios::app | std::ios::binary);
  out << line << '\n';
  if (!out) engine::Log::Warning("app events: could not write " + state.logFile.string());
}

}  // namespace

void AppEventParams::Set(const std::string& key, AppEventValue value) {
  for (Entry& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

// The pointer leads into the entry vector, so a later Set that adds a key can leave it dangling.
const AppEventValue* AppEventParams::Find(const std::string& key) const {
  for (const Entry& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

const AppEventValue& AppEventParams::at(const std::string& key) const {
  if (const AppEventValue* value = Find(key)) return *value;
  throw std::out_of_range("no app event parameter " + key);
}

void SocialSdk::Init(const std::function<void()>& done) {
  S().initialized = true;
  if (done) done();
}

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::ActivateApp() { ++S().activations; }

int SocialSdk::Activations() { return S().activations; }

void SocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const AppEventParams* parameters) {
  State& state = S();
  AppEventRecord record{name, valueToSum, std::nullopt};
  // Null leaves the parameters out of the JSON line, while an empty set is written as
  // "parameters":{}.
  if (parameters != nullptr) record.parameters = *parameters;
  // This must come before the push below, which moves the record's contents away.
  if (!state.logFile.empty()) AppendToFile(state, JsonLine(record));
  if (state.events.size() == kKeptEvents) state.events.pop_front();
  state.events.push_back(std::move(record));
}

const std::deque<AppEventRecord>& SocialSdk::LoggedEvents() { return S().events; }

void SocialSdk::ClearLoggedEvents() { S().events.clear(); }

void SocialSdk::SetLogFile(std::filesystem::path path, uintmax_t capBytes) {
  // A folder that cannot be made raises no error here; it shows as a write warning when the next
  // event is logged.
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  S().logFile = std::move(path);
  S().capBytes = capBytes;
}

std::string SocialSdk::JsonLine(const AppEventRecord& record) {
  std::string line = "{\"name\":" + ValueText(record.name);
  if (record.valueToSum) line += ",\"valueToSum\":" + FloatText(*record.valueToSum);
  if (record.parameters) {
    line += ",\"parameters\":{";
    bool first = true;
    for (const auto& [key, value] : *record.parameters) {
      if (!first) line += ',';
      first = false;
      line += ValueText(key) + ':' + ValueText(value);
    }
    line += '}';
  }
  line += '}';
  return line;
}

// Also forgets the log file and restores the default cap, so later events stay in memory until
// SetLogFile is called again. Files on disk are not touched.
void SocialSdk::ResetClassState() { S() = State{}; }

}  // namespace platform
