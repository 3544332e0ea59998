/*
 * Static helpers for board sides, texts, JSON, routines, object trees and a folder pack, most of
 * them thin entries over the file-local functions at the top. The number texts share state:
 * GroupDigits builds them in tempStringBuilder with one program-wide separator, so they must not
 * run on two threads at once. The object helpers go through one of two walks, which differ in
 * whether switched-off children are visited. The pack is a gzip stream of entries laid end to end
 * without a count; CompressFile writes the layout that DecompressFile reads, so the two must
 * change together.
 */
#include "foundation/Utils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <system_error>
#include <type_traits>

#include "engine/Device.h"
#include "engine/FileIo.h"
#include "engine/Gzip.h"
#include "engine/GameObject.h"
#include "engine/IResettableAnimation.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/UiHitTest.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec3;

// JsonToDict moves the object straight out of the parsed value by reference, which works only
// while JsonDict is the very type the library stores.
static_assert(std::is_same_v<Utils::JsonDict, nlohmann::ordered_json::object_t>);

namespace {

// --- side tables, indexed by the Side value 0..8

constexpr std::array<int, 9> kOffsetX{0, 0, 0, 1, -1, 1, -1, 1, -1};
// Read together with kOffsetX: index 6 pairs -1 with 1, one step left and one up, so y grows
// upwards. Reordering the values of Side would break all five tables.
constexpr std::array<int, 9> kOffsetY{0, 1, -1, 0, 0, 1, 1, -1, -1};
// The opposite through the centre, with both axes turned round: index 5 steps (1, 1) and its
// mirror, BottomLeft, steps (-1, -1).
constexpr std::array<Side, 9> kMirror{Side::Null,       Side::Bottom,     Side::Top,
                                      Side::Left,       Side::Right,      Side::BottomLeft,
                                      Side::BottomRight, Side::TopLeft,   Side::TopRight};
// The left or right part of a side; Top and Bottom have none and give Null.
constexpr std::array<Side, 9> kHorizontal{Side::Null,  Side::Null, Side::Null,  Side::Right, Side::Left,
                                          Side::Right, Side::Left, Side::Right, Side::Left};
constexpr std::array<Side, 9> kVertical{Side::Null, Side::Top, Side::Bottom, Side::Null,  Side::Null,
                                        Side::Top,  Side::Top, Side::Bottom, Side::Bottom};

// An enum can hold a number outside its named values, so the index is checked and `none` stands in
// for a missing row.
template <class Table>
auto SideRow(const Table& table, Side side, typename Table::value_type none) {
  const int i = static_cast<int>(side);
  return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : none;
}

// Footprints Size1x2 .. Size8x4 (index = value - 1).
constexpr std::array<int, 8> kRescueWidth{1, 2, 2, 4, 3, 6, 4, 8};
// Shares its index with kRescueWidth: index 4 is 3 wide and 6 high, index 5 is the same shape
// turned. No pair occurs twice, so a width and height lead back to one size.
constexpr std::array<int, 8> kRescueHeight{2, 1, 4, 2, 6, 3, 8, 4};

// Undoes the "+ 1" of GetRescueGingerManSize; a value outside the table, Null among them, measures
// 0.
int RescueRow(RescueGingerManSize size, const std::array<int, 8>& table) {
  const int i = static_cast<int>(size) - 1;
  return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
}

// --- texts

std::string& GroupSeparator() {
  // Built on the first call, so code that runs during static initialisation also finds it ready.
  static std::string separator = ",";
  return separator;
}

// Groups a run of decimal digits in thousands into the shared buffer.
const std::string& GroupDigits(bool negative, std::string_view digits) {
  // The result refers to this shared buffer and the next number text overwrites it, so callers
  // must copy it, as the public methods do by returning a string.
  std::string& out = Utils::tempStringBuilder;
  out.clear();
  if (negative) out.push_back('-');
  const std::string& sep = GroupSeparator();
  // The first group takes what is left over after whole threes: 1234567 has 7 digits, so it starts
  // with "1" and goes on with "234" and "567", while 123456 starts with a full three.
  const size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits.substr(0, head));
  for (size_t i = head; i < digits.size(); i += 3) {
    out.append(sep);
    out.append(digits.substr(i, 3));
  }
  return out;
}

const std::string& GroupInteger(bool negative, uint64_t magnitude) {
  // The largest 64-bit value has 20 digits, so to_chars cannot run out of room.
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
  return GroupDigits(negative, std::string_view(buf, static_cast<size_t>(end - buf)));
}

// At least two digits, the sign in front: -5 is "-05".
std::string Pad2(int value) {
  const bool negative = value < 0;
  // Widened before the sign is turned, because the lowest int has no positive counterpart in 32
  // bits.
  const int64_t magnitude = negative ? -static_cast<int64_t>(value) : value;
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return negative ? "-" + digits : digits;
}

constexpr char32_t kReplacement = 0xFFFD;

// Malformed bytes become U+FFFD, one per byte.
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t need = 0;
    // `min` is the smallest code point that needs this many bytes. It rejects overlong forms: C0
    // 80 decodes to 0, which is below 0x80.
    char32_t cp = b, min = 0;
    if (b >= 0xC0 && b < 0xE0) {
      need = 1, cp = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
      need = 2, cp = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b < 0xF8) {
      need = 3, cp = b & 0x07, min = 0x10000;
    }
    // A stray continuation byte (0x80 to 0xBF) has need 0 and fails here, as does a sequence cut
    // off by the end of the text.
    bool ok = b < 0x80 || (need > 0 && i + need < text.size());
    for (size_t k = 1; ok && k <= need; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    // With need back at 0 only the lead byte is consumed, so decoding resumes at the very next
    // byte and a valid character after a broken one is kept.
    if (!ok) {
      cp = kReplacement;
      need = 0;
    }
    // Beyond 16 bits the code point is split into a surrogate pair: 1F600 less 10000 is F600,
    // which gives D83D and DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += need + 1;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Lone surrogates become U+FFFD; `valid` tells whether there were any.
std::string Utf16ToUtf8(std::u16string_view units, bool* valid = nullptr) {
  std::string out;
  out.reserve(units.size());
  bool clean = true;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    // Only a high half directly followed by a low half forms a pair: D83D DE00 gives 10000 + F400
    // + 200 = 1F600 in hex. The extra step of i then passes over the low half.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      clean = false;
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  if (valid != nullptr) *valid = clean;
  return out;
}

std::string FloatText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // Without a precision to_chars writes the shortest text that reads back as the same double, so
  // 0.1 stays "0.1"; 32 characters are enough for that.
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

// A whole integer text: optional blanks, an optional sign, digits, blanks.
std::optional<int> ParseIntStrict(std::string_view s) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // from_chars accepts a minus sign but not a plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The parse must end exactly at the end of the text, so "12a" gives nothing, and neither does a
  // number too large for int.
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

// Missing parts and parts that are not whole numbers count as 0, and anything after the third is
// ignored: "15.4" becomes 15, 4, 0.
std::array<int, 3> VersionParts(std::string_view text) {
  std::array<int, 3> parts{0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i) {
    const size_t dot = text.find('.');
    parts[i] = ParseIntStrict(text.substr(0, dot)).value_or(0);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts;
}

// Erases every match it finds. `what` must not be empty: an empty text is found at the same spot
// again and again, and the loop would not end.
void ReplaceAll(std::string& text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// --- object walks

template <class Fn>
void WalkAll(GameObject* object, const Fn& fn) {
  // Parent first, then each child's whole subtree, whether switched on or off.
  fn(object);
  for (size_t i = 0; i < object->ChildCount(); ++i) WalkAll(object->Child(i), fn);
}

// A switched-off child hides its whole subtree, but the starting object is visited without being
// tested.
template <class Fn>
void WalkActive(GameObject* object, const Fn& fn) {
  fn(object);
  for (size_t i = 0; i < object->ChildCount(); ++i) {
    GameObject* child = object->Child(i);
    if (child->ActiveSelf()) WalkActive(child, fn);
  }
}

// errno must still hold the value of the failed call, so call this right after it. EIO fills in
// for 0, which would otherwise report success as the reason.
[[noreturn]] void ThrowIoError(const std::string& what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
}

// Low byte first whatever the machine's own order, so packs can be moved between machines: 258 is
// written as 02 01 00 00.
void PutInt32(std::ostream& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                         static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.write(bytes, 4);
}

// Reads up to `n` bytes; the count read.
size_t ReadSome(std::istream& in, char* into, size_t n) {
  in.read(into, static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount());
}

// The casts to unsigned char matter: where char is signed, a byte from 0x80 up would spread its
// sign over the higher bytes.
int32_t Int32At(const char* b) {
  const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(b[0])) |
                     static_cast<uint32_t>(static_cast<unsigned char>(b[1])) << 8 |
                     static_cast<uint32_t>(static_cast<unsigned char>(b[2])) << 16 |
                     static_cast<uint32_t>(static_cast<unsigned char>(b[3])) << 24;
  return static_cast<int32_t>(v);
}

[[noreturn]] void ThrowTruncated() { throw std::runtime_error("folder pack: the pack ends inside an entry"); }

// Copies `n` bytes of the stream to `out` (or drops them when `out` is null).
void CopyBytes(std::istream& in, int64_t n, std::ostream* out) {
  // Working in 64 KiB pieces keeps memory use flat, however large a length the entry states.
  std::array<char, 1 << 16> chunk{};
  while (n > 0) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(chunk.size())));
    const size_t got = ReadSome(in, chunk.data(), want);
    // A short last piece is written before the throw, so the caller has to remove the partial
    // file.
    if (out != nullptr && got > 0) out->write(chunk.data(), static_cast<std::streamsize>(got));
    if (got < want) ThrowTruncated();
    n -= static_cast<int64_t>(got);
  }
}

// On Windows, joining a root with a name on another drive drops the root altogether, so such names
// are refused on every platform.
bool HasDrivePrefix(std::string_view name) {
  return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) != 0 && name[1] == ':';
}

// Where an entry may be written, or nothing when its name would leave `root`.
std::optional<fs::path> SafeTarget(const fs::path& root, std::string name) {
  // A backslash is an ordinary character outside Windows; turned into a slash, it separates
  // folders for the checks below on every system.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (HasDrivePrefix(name) || !engine::FileIo::IsContainedPath(name)) return std::nullopt;
  const fs::path target = root / name;
  // Symbolic links already in the folder must not lead out of it either.
  std::error_code ec;
  // weakly_canonical resolves the links in the part of the path that exists and accepts a tail
  // that does not, so the target need not be there yet.
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  const fs::path realTarget = fs::weakly_canonical(target, ec);
  if (ec) return std::nullopt;
  const fs::path rel = realTarget.lexically_relative(realRoot);
  // With a real root of /data/out, a target that resolves to /data/x is "../x" from there and is
  // refused. An empty result means the two have no common base, and "." is the root itself.
  if (rel.empty() || rel == "." || *rel.begin() == "..") return std::nullopt;
  return target;
}

constexpr std::string_view kPackSuffix = ".vBugSlice";

}  // namespace

// --- sides

int Utils::SideOffsetX(Side side) { return SideRow(kOffsetX, side, 0); }
int Utils::SideOffsetY(Side side) { return SideRow(kOffsetY, side, 0); }
Side Utils::MirrorSide(Side side) { return SideRow(kMirror, side, Side::Null); }
Side Utils::SideHorizontal(Side side) { return SideRow(kHorizontal, side, Side::Null); }
Side Utils::SideVertical(Side side) { return SideRow(kVertical, side, Side::Null); }
// Relies on the four diagonals being the last values in a row, from TopRight to BottomLeft.
bool Utils::IsDiagonalSide(Side side) {
  const int i = static_cast<int>(side);
  return i >= static_cast<int>(Side::TopRight) && i <= static_cast<int>(Side::BottomLeft);
}

// --- rescue footprints

RescueGingerManSize Utils::GetRescueGingerManSize(int width, int height) {
  // The match is exact in both directions, so 3 by 6 and 6 by 3 are different sizes, and other
  // measures give Null.
  for (size_t i = 0; i < kRescueWidth.size(); ++i)
    if (kRescueWidth[i] == width && kRescueHeight[i] == height) return static_cast<RescueGingerManSize>(i + 1);
  return RescueGingerManSize::Null;
}

int Utils::GetRescueGingerManSizeWidth(RescueGingerManSize size) { return RescueRow(size, kRescueWidth); }
int Utils::GetRescueGingerManSizeHeight(RescueGingerManSize size) { return RescueRow(size, kRescueHeight); }

// --- number and time texts

std::string Utils::GetCurrencyNumberString(int32_t number) { return GetCurrencyNumberString(int64_t{number}); }
std::string Utils::GetCurrencyNumberString(uint32_t number) { return GroupInteger(false, number); }

std::string Utils::GetCurrencyNumberString(int64_t number) {
  const bool negative = number < 0;
  // Negating as unsigned is defined for every value, so even the lowest int64_t gives its true
  // magnitude.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  return GroupInteger(negative, magnitude);
}

std::string Utils::GetCurrencyNumberString(double number) {
  if (!std::isfinite(number)) {
    tempStringBuilder = FloatText(number);
    return tempStringBuilder;
  }
  // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
  const double rounded = std::round(number);
  // Catches -0.4 as well, which rounds to negative zero, so the text is a plain "0" without a
  // sign.
  if (rounded == 0) return GroupInteger(false, 0);
  // Every finite double is a whole number of at most 309 digits once rounded.
  char buf[400];
  const auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(rounded), std::chars_format::fixed, 0).ptr;
  return GroupDigits(rounded < 0, std::string_view(buf, static_cast<size_t>(end - buf)));
}

const std::string& Utils::NumberGroupSeparator() { return GroupSeparator(); }
void Utils::SetNumberGroupSeparator(std::string separator) { GroupSeparator() = std::move(separator); }

// The format grows with the value: 3599 gives "59:59", 3661 gives "01:01:01" and 90061 gives
// "1d:01:01:01". The day count is not padded.
std::string Utils::GetTimeFormat(int seconds) {
  if (seconds < 3600) return Pad2(seconds / 60) + ":" + Pad2(seconds % 60);
  if (seconds < 86400) return Pad2(seconds / 3600) + ":" + Pad2(seconds / 60 % 60) + ":" + Pad2(seconds % 60);
  return std::to_string(seconds / 86400) + "d:" + Pad2(seconds / 3600 % 24) + ":" + Pad2(seconds / 60 % 60) + ":" +
         Pad2(seconds % 60);
}

// The index counts UTF-16 units, neither bytes nor characters: a character beyond U+FFFF takes up
// two places, and replacing one half of it leaves the other to come out as U+FFFD. An index
// outside the text returns it unchanged.
std::string Utils::StringReplaceAt(const std::string& text, int index, char16_t character) {
  if (index < 0) return text;
  std::u16string units = Utf8ToUtf16(text);
  if (static_cast<size_t>(index) >= units.size()) return text;
  units[static_cast<size_t>(index)] = character;
  return Utf16ToUtf8(units);
}

// --- timestamps

int32_t Utils::ConvertToTimestamp(const engine::DateTime& dateTime) {
  const double seconds = std::trunc(dateTime.SecondsSince(Epoch));
  // Casting a double outside the range of int32_t is undefined, so times too far from Epoch stop
  // at the nearest limit instead.
  return static_cast<int32_t>(std::clamp(seconds, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

float Utils::ConvertToTimestampDouble(const engine::DateTime& dateTime) {
  return static_cast<float>(dateTime.SecondsSince(Epoch));
}

engine::DateTime Utils::UnixTimeStampToDateTime(double seconds) { return Epoch.AddSeconds(seconds); }

// --- packed texts

std::string Utils::GetResourcesStringFile(const std::string& fileName) {
  // A resource that cannot be loaded and an empty one look the same to the caller.
  return engine::Resources::LoadText(fileName).value_or("");
}

// --- JSON and forms

Utils::JsonDict Utils::JsonToDict(const std::string& json) {
  // The last argument turns exceptions off, so a malformed text comes back as a discarded value
  // and is handled together with arrays and plain values.
  auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Warning("JsonToDict: the text is not a JSON object");
    return {};
  }
  return std::move(parsed.get_ref<JsonDict&>());
}

platform::WebForm Utils::JsonToWWWForm(const std::string& json) {
  platform::WebForm form;
  for (const auto& [name, value] : JsonToDict(json))
    if (!value.is_null()) form.AddField(name, JsonValueText(value));
  // An unreadable text, an empty object and one holding only nulls all end here, so the form
  // always has at least one field.
  if (form.Empty()) form.AddField("this post is null", 0);
  return form;
}

// Strings come out without quotes, booleans with a capital letter, and arrays and objects as
// compact JSON text.
std::string Utils::JsonValueText(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::null: return "";
    case nlohmann::ordered_json::value_t::string: return value.get<std::string>();
    case nlohmann::ordered_json::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case nlohmann::ordered_json::value_t::number_integer: return std::to_string(value.get<int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
    case nlohmann::ordered_json::value_t::number_float: return FloatText(value.get<double>());
    default: return value.dump();
  }
}

// --- routines and curves

engine::Routine Utils::WaitFor(std::function<bool()> condition, double delay) {
  // The held time is read off the clock from the start of the stretch, so
  // it is what adding up the frame steps would give, without the drift.
  bool holding = false;
  double stretchStart = 0;
  double held = 0;
  for (;;) {
    // Tested before the condition, so the routine ends one frame after the held time first exceeds
    // the delay. With steps of 0.25 and a delay of 1, held reaches 1.25 on the fifth frame and the
    // routine ends on the sixth. Even a delay of 0 needs the condition to have been true once.
    if (held > delay + engine::Time::kEpsilon) co_return;
    if (condition()) {
      if (!holding) {
        holding = true;
        // The check counts this frame's whole step, as the first added step would.
        stretchStart = engine::Time::UnscaledTime() - engine::Time::UnscaledDeltaTime();
      }
      held = engine::Time::UnscaledTime() - stretchStart;
    } else {
      // A single false check throws away the whole stretch; the next true one starts counting
      // afresh.
      holding = false;
      held = 0;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine Utils::LookAtTarget(GameObject* thrown, double flyingTime) {
  const engine::WeakRef<GameObject> target(thrown);
  // Covers a null argument before it is dereferenced below.
  if (!target) co_return;
  Vec3 remembered = thrown->Position();
  // Elapsed scaled time read off the clock; the first check counts its frame's whole step.
  const double base = engine::Time::TimeSinceStart() - engine::Time::DeltaTime();
  double elapsed = 0;
  while (elapsed < flyingTime - engine::Time::kEpsilon) {
    GameObject* object = target.Get();
    // The object may be destroyed while the routine waits for a frame, so the weak reference is
    // asked again after every resume.
    if (object == nullptr) co_return;
    elapsed = engine::Time::TimeSinceStart() - base;
    const float dt = static_cast<float>(engine::Time::DeltaTime());
    const Vec3 position = object->Position();
    // A step of zero length would divide by zero; it counts as no motion instead.
    const Vec3 velocity = dt > 0 ? (position - remembered) / dt : Vec3{};
    // No motion, no heading: keep the angle rather than read one from rounding noise.
    if (velocity.x != 0 || velocity.y != 0) {
      // Transforming two points and subtracting them cancels the object's own position, which
      // leaves the direction of flight in local space.
      const Vec3 aim = object->InverseTransformPoint(position + velocity) - object->InverseTransformPoint(position);
      Vec3 euler = object->LocalEulerAngles();
      // atan2(x, y) measures the angle from the local y axis, and the factor turns radians into
      // degrees. An aim of (1, 0) is 90 degrees off, so z changes by -90. The turn is added
      // because the aim is relative to the present rotation.
      euler.z += -std::atan2(aim.x, aim.y) * 57.29578f;
      object->SetLocalEulerAngles(euler);
    }
    remembered = position;
    co_await engine::NextFrame{};
  }
}

// A quadratic curve made from three linear blends. With t = 0.5 and the values 0, 10 and 0 on one
// axis, the inner blends are 5 and 5, so the result is 5: the curve is drawn towards the control
// point without touching it. t is held to 0..1, so it never runs past either end.
Vec3 Utils::Bezier(float t, Vec3 start, Vec3 control, Vec3 target) {
  const float c = engine::Clamp01(t);
  return engine::Lerp(engine::Lerp(start, control, c), engine::Lerp(control, target, c), c);
}

// --- display switches

// Switching a sprite renderer only flips its flag (it has no enable hooks),
// so the components are walked in place rather than listed first.
static void SetSpritesEnabled(GameObject* o, bool enabled) {
  for (const auto& c : o->Components()) {
    if (c->IsDestroying()) continue;
    if (auto* r = engine::As<engine::SpriteRenderer>(c.get())) r->SetEnabled(enabled);
  }
}

void Utils::EnableAllSpriteRenderer(GameObject* object) {
  if (object == nullptr) return;
  WalkAll(object, [](GameObject* o) { SetSpritesEnabled(o, true); });
}

// Unlike EnableAllSpriteRenderer, this leaves the renderers below switched-off children alone, so
// the two do not reach the same set of objects.
void Utils::DisableAllSpriteRenderer(GameObject* object) {
  if (object == nullptr) return;
  WalkActive(object, [](GameObject* o) { SetSpritesEnabled(o, false); });
}

// Objects below a switched-off child keep their old layer.
void Utils::SetLayers(GameObject* object, int layer) {
  if (object == nullptr) return;
  WalkActive(object, [layer](GameObject* o) { o->SetLayer(layer); });
}

void Utils::ResetTweener(GameObject* object) {
  if (object == nullptr) return;
  // Listed first because the calls below run the components' own code, which could change the list
  // while it is being walked.
  std::vector<engine::Component*> animations;
  for (const auto& c : object->Components())
    if (!c->IsDestroying() && dynamic_cast<engine::IResettableAnimation*>(c.get()) != nullptr)
      animations.push_back(c.get());
  for (engine::Component* c : animations) {
    auto* animation = dynamic_cast<engine::IResettableAnimation*>(c);
    animation->ResetToBeginning();
    c->SetEnabled(true);
    // A switched-on animation runs, so one that was already on plays again from its start.
    if (c->IsActiveAndEnabled()) animation->Play();
  }
}

// Each system is reached by the walk, so none is asked to handle its children too.
void Utils::PlayChildrenParticleSystem(GameObject* object) {
  if (object == nullptr) return;
  WalkActive(object, [](GameObject* o) {
    for (auto* p : o->GetComponents<engine::ParticleSystem>()) p->Play(false);
  });
}

void Utils::RestartChildrenParticleSystem(GameObject* object) {
  if (object == nullptr) return;
  WalkActive(object, [](GameObject* o) {
    for (auto* p : o->GetComponents<engine::ParticleSystem>()) {
      p->Clear(false);
      p->Simulate(0, false, true);
      p->Play(false);
    }
  });
}

// A single hit does not count as a hit: at least two are needed, and no answer from the hit test
// counts as none.
bool Utils::IsUGUIHit(engine::Vec2 screenPosition) {
  const std::optional<int> hits = engine::UiHitTest::HitCount(screenPosition);
  return hits.has_value() && *hits > 1;
}

void Utils::StartVibrate() { engine::Device::Vibrate(); }

// The first part that differs decides, so 15.4 beats 14.9 whatever follows. "iOS 15.4.1" against
// "15.4" compares as 15, 4, 1 with 15, 4, 0 and is true, as are equal versions.
bool Utils::IsEqualOrHighlIOSVersion(const std::string& version) {
  std::string system = engine::Device::SystemVersion();
  ReplaceAll(system, "iPhone OS ");
  ReplaceAll(system, "iOS ");
  const std::array<int, 3> have = VersionParts(system);
  const std::array<int, 3> want = VersionParts(version);
  for (size_t i = 0; i < have.size(); ++i) {
    if (have[i] != want[i]) return have[i] > want[i];
  }
  return true;
}

// --- folder pack

void Utils::CompressDirectory(const std::string& inDir, const std::string& outPackFile) {
  const fs::path root(inDir);
  std::vector<std::string> names;
  // Throws when the folder does not exist, before any pack is created.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string file = entry.path().filename().string();
    if (entry.is_regular_file() && file.size() >= kPackSuffix.size() && file.ends_with(kPackSuffix))
      names.push_back(entry.path().lexically_relative(root).generic_string());
  }
  // The file system's listing order differs between machines; path order does not.
  std::sort(names.begin(), names.end());

  engine::GzipFileOutBuf buf(outPackFile);
  if (!buf.IsOpen()) ThrowIoError("folder pack: cannot create the pack", outPackFile);
  std::ostream out(&buf);
  for (const std::string& name : names) CompressFile(inDir, name, out);
  out.flush();
  // Compressed data may still be waiting in the buffer until Close, so a full disk can show up
  // only there; both results have to be checked.
  if (!out || !buf.Close()) ThrowIoError("folder pack: cannot write the pack", outPackFile);
}

// An entry is the name's length in UTF-16 units, the name with two bytes a unit, the data length
// and the data, low byte first throughout. The name "ab" with 3 bytes of data takes 4 + 4 + 4 + 3
// = 15 bytes.
void Utils::CompressFile(const std::string& dir, const std::string& relativePath, std::ostream& zipStream) {
  const std::u16string units = Utf8ToUtf16(relativePath);
  // DecompressFile refuses names over the same limit, so a longer one would make a pack that
  // cannot be unpacked.
  if (units.size() > static_cast<size_t>(kMaxPackNameUnits))
    throw std::runtime_error("folder pack: name too long: " + relativePath);
  PutInt32(zipStream, static_cast<int32_t>(units.size()));
  for (char16_t u : units) {
    const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    zipStream.write(bytes, 2);
  }
  const fs::path file = fs::path(dir) / relativePath;
  const std::optional<std::string> data = engine::FileIo::ReadWhole(file);
  if (!data) ThrowIoError("folder pack: cannot read", file);
  // The length field is a signed 32-bit number, which the reader rejects when negative.
  if (data->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::runtime_error("folder pack: file too large: " + relativePath);
  PutInt32(zipStream, static_cast<int32_t>(data->size()));
  zipStream.write(data->data(), static_cast<std::streamsize>(data->size()));
  if (!zipStream) throw std::runtime_error("folder pack: cannot write the entry " + relativePath);
}

void Utils::DecompressToDirectory(const std::string& packFile, const std::string& outDir) {
  engine::GzipFileInBuf buf(packFile);
  if (!buf.IsOpen()) ThrowIoError("folder pack: cannot open the pack", packFile);
  fs::create_directories(outDir);
  std::istream in(&buf);
  while (DecompressFile(outDir, in)) {
  }
  // Damaged gzip data can look to the stream like its end, so the loop may finish normally; the
  // buffer's own error tells the two apart. Entries unpacked by then stay on disk.
  if (!buf.Error().empty()) throw std::runtime_error("folder pack: " + buf.Error());
}

bool Utils::DecompressFile(const std::string& dir, std::istream& zipStream) {
  char head[4];
  // The pack has no count or end mark: running out of bytes where the next entry would begin is
  // how it ends.
  if (ReadSome(zipStream, head, 4) < 4) return false;
  const int32_t nameUnits = Int32At(head);
  // Checked before the buffers are sized from it, so a damaged length cannot ask for a huge or
  // negative amount.
  if (nameUnits < 0 || nameUnits > kMaxPackNameUnits)
    throw std::runtime_error("folder pack: bad name length " + std::to_string(nameUnits));

  std::string raw(static_cast<size_t>(nameUnits) * 2, '\0');
  if (ReadSome(zipStream, raw.data(), raw.size()) < raw.size()) ThrowTruncated();
  std::u16string units(static_cast<size_t>(nameUnits), u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                     static_cast<unsigned char>(raw[2 * i + 1]) << 8);
  bool validName = true;
  const std::string name = Utf16ToUtf8(units, &validName);

  if (ReadSome(zipStream, head, 4) < 4) ThrowTruncated();
  const int32_t length = Int32At(head);
  if (length < 0) throw std::runtime_error("folder pack: bad data length " + std::to_string(length));

  // A name with lone surrogates was altered by the conversion and no longer says which file was
  // meant, so it is skipped like one that leaves the folder.
  const std::optional<fs::path> target = validName ? SafeTarget(dir, name) : std::nullopt;
  if (!target) {
    engine::Log::Warning("folder pack: skipped an entry whose name leaves the folder: \"" + name + "\"");
    // The data must still be read past, or the next call would take its bytes for the length of a
    // name.
    CopyBytes(zipStream, length, nullptr);
    return true;
  }

  fs::create_directories(target->parent_path());
  {
    std::ofstream out(*target, std::ios::binary | std::ios::trunc);
    if (!out) ThrowIoError("folder pack: cannot write", *target);
    try {
      CopyBytes(zipStream, length, &out);
    } catch (...) {
      // Closed first because Windows does not delete a file that is open. The remove takes an
      // error code so that a failure there cannot replace the exception being passed on.
      out.close();
      std::error_code ec;
      fs::remove(*target, ec);
      throw;
    }
    // Closed by hand so that an error in the last flush can still be seen; the destructor would
    // drop it silently.
    out.close();
    if (!out) ThrowIoError("folder pack: cannot write", *target);
  }
  return true;
}
