/*
 * Reports what the machine and its user's settings say: a lasting id, the system language, and
 * names and versions from uname. The id is looked for in memory, then in the data folder, and only
 * then made and stored. The language is worked out anew on each call, from the override or the
 * locale variables through Parse and the language table. The id and the overrides share one state;
 * ResetForTests empties that but leaves the stored file, so a well-formed id on disk is read back
 * afterwards.
 */
#include "engine/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string_view>

#include <sys/utsname.h>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {

constexpr const char* kIdFile = "device_id";
constexpr size_t kIdLength = 32;

// An override counts as soon as it is set, even to an empty string, since the optional is tested
// and not its contents.
struct DeviceState {
  std::optional<std::string> id;
  std::optional<std::string> localeOverride;
  std::optional<std::string> versionOverride;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// Accepts just the form NewId makes; upper-case digits are refused, so a file holding them leads
// to a new id.
bool IsWellFormedId(std::string_view id) {
  return id.size() == kIdLength &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string id;
  id.reserve(kIdLength);
  while (id.size() < kIdLength) {
    // One 32-bit draw gives eight digits, lowest four bits first: 0x1A2B3C4D becomes "d4c3b2a1".
    // Four draws fill the id exactly. A kIdLength that is not a multiple of eight would be
    // overshot, and the id would then fail IsWellFormedId when read back.
    uint32_t bits = device();
    for (int i = 0; i < 8; ++i, bits >>= 4) id.push_back(kHex[bits & 0xF]);
  }
  return id;
}

struct Language {
  std::string_view code;  // ISO 639-1 (old codes such as "iw" map too)
  std::string_view name;
};

// First entry of a name gives its code.
constexpr std::array kLanguages{
    Language{"af", "Afrikaans"},  Language{"ar", "Arabic"},     Language{"eu", "Basque"},
    Language{"be", "Belarusian"}, Language{"bg", "Bulgarian"},  Language{"ca", "Catalan"},
    Language{"cs", "Czech"},      Language{"da", "Danish"},     Language{"nl", "Dutch"},
    Language{"en", "English"},    Language{"et", "Estonian"},   Language{"fo", "Faroese"},
    Language{"fi", "Finnish"},    Language{"fr", "French"},     Language{"de", "German"},
    Language{"el", "Greek"},      Language{"he", "Hebrew"},     Language{"iw", "Hebrew"},
    Language{"hi", "Hindi"},      Language{"hu", "Hungarian"},  Language{"is", "Icelandic"},
    Language{"id", "Indonesian"}, Language{"in", "Indonesian"}, Language{"it", "Italian"},
    Language{"ja", "Japanese"},   Language{"ko", "Korean"},     Language{"lv", "Latvian"},
    Language{"lt", "Lithuanian"}, Language{"no", "Norwegian"},  Language{"nb", "Norwegian"},
    Language{"nn", "Norwegian"},  Language{"pl", "Polish"},     Language{"pt", "Portuguese"},
    Language{"ro", "Romanian"},   Language{"ru", "Russian"},    Language{"sr", "SerboCroatian"},
    Language{"hr", "SerboCroatian"}, Language{"bs", "SerboCroatian"}, Language{"sh", "SerboCroatian"},
    Language{"sk", "Slovak"},     Language{"sl", "Slovenian"},  Language{"es", "Spanish"},
    Language{"sv", "Swedish"},    Language{"th", "Thai"},       Language{"tr", "Turkish"},
    Language{"uk", "Ukrainian"},  Language{"vi", "Vietnamese"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// POSIX: the first of these that is set and not empty decides, even "C".
std::string LocaleText() {
  if (State().localeOverride) return *State().localeOverride;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* v = std::getenv(name); v != nullptr && v[0] != '\0') return v;
  }
  return "";
}

struct ParsedLocale {
  std::string language;  // lower case
  std::string rest;      // script and territory, upper case, "_" between
};

// language[_territory][.codeset][@modifier]; "-" is taken like "_".
ParsedLocale Parse(std::string_view locale) {
  // Codeset and modifier go first, because a codeset may hold a "-" itself: "de.UTF-8" would
  // otherwise split there and give the language "de.utf".
  locale = locale.substr(0, locale.find_first_of(".@"));
  const size_t cut = locale.find_first_of("_-");
  ParsedLocale p;
  p.language = Lower(locale.substr(0, cut));
  if (cut != std::string_view::npos) {
    // "zh-Hant-HK" ends as language "zh" and rest "HANT_HK"; a plain "de" has no rest.
    p.rest = Upper(locale.substr(cut + 1));
    std::replace(p.rest.begin(), p.rest.end(), '-', '_');
  }
  return p;
}

// Reads the parts from left to right and lets the first telling one decide: "HANS_HK" is
// simplified, although "HK" alone means traditional. When no part tells, the answer is simplified.
bool IsTraditionalChinese(const std::string& rest) {
  std::string_view r = rest;
  while (!r.empty()) {
    const size_t cut = r.find('_');
    const std::string_view part = r.substr(0, cut);
    if (part == "HANT" || part == "TW" || part == "HK" || part == "MO") return true;
    if (part == "HANS") return false;
    r = cut == std::string_view::npos ? std::string_view() : r.substr(cut + 1);
  }
  return false;
}

struct Resolved {
  std::string name;
  std::string code;
};

Resolved ResolveLanguage() {
  const std::string locale = LocaleText();
  // These locales name no language and count as English. The test must come before Parse, which
  // would turn "C.UTF-8" into the language "c" and so into "Unknown".
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {"English", "en"};
  const ParsedLocale p = Parse(locale);
  // The code alone cannot choose between the two Chinese names, so this is settled before the
  // table, which has no entry for "zh".
  if (p.language == "zh") {
    return {IsTraditionalChinese(p.rest) ? "ChineseTraditional" : "ChineseSimplified", "zh"};
  }
  for (const Language& lang : kLanguages) {
    if (lang.code != p.language) continue;
    // The second search turns an alias into the first code listed for its name: "iw" finds Hebrew
    // and gives "he", "nb" gives "no", "hr" gives "sr". Reordering the entries of one name changes
    // the reported code. The search always ends in a return, as the entry found above matches
    // itself.
    for (const Language& first : kLanguages) {
      if (first.name == lang.name) return {std::string(lang.name), std::string(first.code)};
    }
  }
  // An unlisted language keeps a two-letter code: "cy_GB" gives "Unknown" with "cy", while
  // "haw_US" gives "Unknown" with no code.
  const bool twoLetters = p.language.size() == 2 && std::isalpha(static_cast<unsigned char>(p.language[0])) &&
                          std::isalpha(static_cast<unsigned char>(p.language[1]));
  return {"Unknown", twoLetters ? p.language : std::string()};
}

}  // namespace

std::string Device::UniqueId() {
  DeviceState& s = State();
  if (s.id) return *s.id;
  // White space at the end, such as a final newline, is dropped before the check; at the start it
  // makes the id malformed.
  if (auto stored = DataFolder::ReadFile(kIdFile)) {
    while (!stored->empty() && std::isspace(static_cast<unsigned char>(stored->back()))) stored->pop_back();
    if (IsWellFormedId(*stored)) {
      s.id = *stored;
      return *s.id;
    }
    Log::Warning("device: malformed device id file; making a new id");
  }
  // A file that cannot be read leads here without the warning above. The write below replaces a
  // malformed one.
  s.id = NewId();
  // Without a place to keep it the id still holds for this run.
  if (!DataFolder::WriteFileAtomic(kIdFile, *s.id)) Log::Warning("device: the new device id could not be stored");
  return *s.id;
}

std::string Device::SystemLanguage() { return ResolveLanguage().name; }
std::string Device::SystemLanguageCode() { return ResolveLanguage().code; }

void Device::SetLanguageOverride(std::optional<std::string> locale) { State().localeOverride = std::move(locale); }

std::string Device::SystemVersion() {
  if (State().versionOverride) return *State().versionOverride;
  utsname info{};
  if (::uname(&info) != 0) return "";
  // On Linux this is the kernel's release, not the distribution's version.
  return info.release;
}

std::string Device::Model() {
  utsname info{};
  if (::uname(&info) != 0) return "";
  return info.machine;
}

std::string Device::Name() {
  utsname info{};
  if (::uname(&info) != 0) return "";
  return info.nodename;
}

std::string Device::OperatingSystem() {
  utsname info{};
  if (::uname(&info) != 0) return "";
  // Goes through SystemVersion so that a version override shows here too; the system's name still
  // comes from uname.
  return std::string(info.sysname) + " " + SystemVersion();
}

void Device::SetSystemVersionOverride(std::optional<std::string> version) {
  State().versionOverride = std::move(version);
}

void Device::Vibrate() { Log::Debug("device: vibrate"); }

void Device::ResetForTests() {
  State().id.reset();
  State().localeOverride.reset();
  State().versionOverride.reset();
}
const ClassStateReset kReset{"Device", &Device::ResetForTests};

}  // namespace engine
