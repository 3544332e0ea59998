#pragma once
// Shared helpers: board sides and rescue-figure footprints, number and time
// texts, timestamps, JSON to form fields, waits and curves, shuffles, display
// switches over an object tree, and a gzip pack of a folder's files.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/RescueGingerManSize.h"
#include "foundation/Side.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "platform/WebForm.h"

namespace engine {
class GameObject;
}

class Utils {
 public:
  static constexpr std::array<Side, 8> allSides{Side::Top,     Side::Bottom,   Side::Right,       Side::Left,
                                                Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft};
  static constexpr std::array<Side, 4> straightSides{Side::Top, Side::Bottom, Side::Right, Side::Left};
  static constexpr std::array<Side, 4> slantedSides{Side::TopLeft, Side::TopRight, Side::BottomRight,
                                                    Side::BottomLeft};
  // The number texts are built here, so the per-frame coin counter does not
  // allocate a new buffer each time.
  inline static std::string tempStringBuilder;
  static constexpr std::string_view strCurrencyHeader = "{0:#,0}";
  static constexpr engine::DateTime Epoch{1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc};

  // --- board sides; values outside Side give 0, Null or false
  static int SideOffsetX(Side side);
  static int SideOffsetY(Side side);
  static Side MirrorSide(Side side);
  static Side SideHorizontal(Side side);
  static Side SideVertical(Side side);
  static bool IsDiagonalSide(Side side);

  // --- rescue-figure footprints
  // The footprint named "Size{width}x{height}", else Null.
  static RescueGingerManSize GetRescueGingerManSize(int width, int height);
  // Cells across and up; 0 outside Size1x2..Size8x4.
  static int GetRescueGingerManSizeWidth(RescueGingerManSize size);
  static int GetRescueGingerManSizeHeight(RescueGingerManSize size);

  // --- number and time texts
  // Thousands grouped with the number group separator, no decimals; a float
  // is rounded half away from zero first (a result of 0 is "0", never "-0").
  static std::string GetCurrencyNumberString(int32_t number);
  static std::string GetCurrencyNumberString(uint32_t number);
  static std::string GetCurrencyNumberString(int64_t number);  // so that long arguments pick one
  static std::string GetCurrencyNumberString(double number);
  // The device culture's group separator; "," until set.
  static const std::string& NumberGroupSeparator();
  static void SetNumberGroupSeparator(std::string separator);

  // "mm:ss" below an hour, "hh:mm:ss" below a day, else "{d}d:hh:mm:ss".
  static std::string GetTimeFormat(int seconds);

  // The UTF-8 text with the UTF-16 unit at `index` replaced; an index
  // outside the text gives it unchanged. A replaced half of a surrogate pair
  // leaves a lone half, written back as U+FFFD.
  static std::string StringReplaceAt(const std::string& text, int index, char16_t character);

  // --- timestamps: the reading of the date-time as given, no zone conversion
  // Whole seconds since Epoch, truncated toward zero (clamped to 32 bits).
  static int32_t ConvertToTimestamp(const engine::DateTime& dateTime);
  static float ConvertToTimestampDouble(const engine::DateTime& dateTime);
  // Epoch plus the seconds, as universal time. Throws std::out_of_range
  // beyond the calendar.
  static engine::DateTime UnixTimeStampToDateTime(double seconds);

  // --- packed texts: "" when the resource is missing
  static std::string GetResourcesStringFile(const std::string& fileName);

  // --- JSON and forms (callers that look into the values include <nlohmann/json.hpp>)
  // Top-level fields in the order the text has them.
  // The object type of nlohmann::ordered_json (checked where it is built).
  using JsonDict = nlohmann::ordered_map<std::string, nlohmann::ordered_json, std::less<>,
                                         std::allocator<std::pair<const std::string, nlohmann::ordered_json>>>;
  // Empty (logged) when the text is not a JSON object.
  static JsonDict JsonToDict(const std::string& json);
  // One field per top-level field that is not null; a form left without
  // fields gets "this post is null" = "0".
  static platform::WebForm JsonToWWWForm(const std::string& json);
  // A JSON value as form text: strings as they are, integers in decimal,
  // floats shortest round-trip, booleans "True"/"False", null "", arrays and
  // objects as compact JSON.
  static std::string JsonValueText(const nlohmann::ordered_json& value);

  // --- routines and curves
  // Ends once `condition` has held without a break for more than `delay`
  // seconds of unscaled time, checking once per frame (from the first call
  // on). At least one frame with the condition true is needed even for 0; a
  // false check starts the count again; the time scale does not matter.
  static engine::Routine WaitFor(std::function<bool()> condition, double delay);
  // Turns a flying object about z each frame so that its local up axis
  // follows its motion, for `flyingTime` seconds of scaled time. Ends early
  // when the object goes.
  static engine::Routine LookAtTarget(engine::GameObject* thrown, double flyingTime);
  // Quadratic Bezier point; t is clamped to [0, 1].
  static engine::Vec3 Bezier(float t, engine::Vec3 start, engine::Vec3 control, engine::Vec3 target);

  // Fisher-Yates from the end, drawing from the gameplay source; a null
  // list is left alone.
  template <class T>
  static void Shuffle(std::vector<T>* list) {
    if (list == nullptr) return;
    int n = static_cast<int>(list->size());
    while (n > 1) {
      const int k = engine::Random::Gameplay().Range(0, n);
      n -= 1;
      using std::swap;
      swap((*list)[static_cast<size_t>(k)], (*list)[static_cast<size_t>(n)]);
    }
  }

  // --- display switches; each does nothing for a null object. "Active
  // descendants" are those reached through children that are active
  // themselves; the object's own components always count.
  // Every sprite renderer of the object and all descendants, inactive included.
  static void EnableAllSpriteRenderer(engine::GameObject* object);
  // Sprite renderers of the object and its active descendants.
  static void DisableAllSpriteRenderer(engine::GameObject* object);
  static void SetLayers(engine::GameObject* object, int layer);
  // Each resettable animation on the object itself: reset, then enabled.
  static void ResetTweener(engine::GameObject* object);
  static void PlayChildrenParticleSystem(engine::GameObject* object);
  // Clear, simulate 0 s from the start, play.
  static void RestartChildrenParticleSystem(engine::GameObject* object);
  // More than one UI element under the point; false without an event system.
  static bool IsUGUIHit(engine::Vec2 screenPosition);
  static void StartVibrate();
  // The device's system version ("iPhone OS " and "iOS " removed) is at
  // least `version`, comparing up to three dot-separated integer parts;
  // missing or unparsable parts count 0.
  static bool IsEqualOrHighlIOSVersion(const std::string& version);

  // --- folder pack: a gzip stream of entries (name length as int32 LE, the
  // relative path as UTF-16LE units, data length as int32 LE, the bytes) for
  // every "*.vBugSlice" file of a folder tree, in path order.
  //
  // Reading stops when fewer than 4 bytes are left. An entry whose name is
  // empty, absolute, has a root or drive prefix, has a ".." part ("\" counts
  // as a separator) or would land outside the target folder (symbolic links
  // included) is skipped with a warning and the next entry read. A pack
  // that is not gzip, is cut short, or holds a negative length or a name
  // longer than kMaxPackNameUnits throws std::runtime_error; files of the
  // entries before stay written, a half-written one is removed. File system
  // failures throw std::filesystem::filesystem_error. Streams are closed
  // before anything is thrown out.
  static constexpr int32_t kMaxPackNameUnits = 4096;
  static void CompressDirectory(const std::string& inDir, const std::string& outPackFile);
  // Writes one entry for `dir`/`relativePath` to the (uncompressed) stream.
  static void CompressFile(const std::string& dir, const std::string& relativePath, std::ostream& zipStream);
  static void DecompressToDirectory(const std::string& packFile, const std::string& outDir);
  // Reads one entry from the (uncompressed) stream and writes it under
  // `dir`; false when fewer than 4 bytes were left.
  static bool DecompressFile(const std::string& dir, std::istream& zipStream);
};
