/*
 * Collects device events in a queue and turns them, once per frame in BeginFrame, into the state
 * the getters read. Everything shares one InputState, so queued events stay invisible until the
 * next BeginFrame. Replayed events join the same path ahead of the device queue, and recording
 * writes down each event as it is taken up, so a recording can be fed back through Replay.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <utility>
#include <variant>

#include "engine/Time.h"

namespace engine {
namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct MouseMove { Vec2 position; };
struct MouseButton { int button; bool down; Vec2 position; };
struct Key { KeyCode key; bool down; };
struct TypedText { std::string text; };
struct Wheel { Vec2 delta; };
using Event = std::variant<MouseMove, MouseButton, Key, Touch, TypedText, Wheel>;

// Held flags, the pointer position and live touches carry over between frames; pressed, released,
// typed and wheel cover one frame and are cleared by BeginFrame.
struct InputState {
  std::vector<Event> queue;
  Vec2 mouse;
  Vec2 wheel;  // this frame's
  std::array<bool, kButtons> held{}, pressed{}, released{};
  std::array<bool, kKeys> keyHeld{}, keyPressed{}, keyReleased{};
  std::vector<Touch> touches;
  std::string typed;  // this frame's
  bool textInput = false;
  bool mobile = false;
  DeviceOrientation orientation = DeviceOrientation::Unknown;
  bool recording = false;
  std::vector<std::string> recorded;
  std::vector<std::pair<int64_t, Event>> replay;  // by frame
  size_t replayNext = 0;
};

// Created on first use and never deleted, so it stays valid while other static objects are
// destroyed.
InputState& S() {
  static InputState* s = new InputState;
  return *s;
}

// Kept outside InputState so that Reset, which replaces the whole state, does not lose it.
std::function<void(bool)>& TextInputHandler() {
  static auto* handler = new std::function<void(bool)>;
  return *handler;
}

void SetTextInput(bool active) {
  InputState& s = S();
  // The handler hears only real changes; asking twice for the same state calls it once.
  if (s.textInput == active) return;
  s.textInput = active;
  if (TextInputHandler()) TextInputHandler()(active);
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    // The unsigned cast keeps bytes from 0x80 up from giving a negative index. The byte 0xC3
    // becomes "c3".
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads pairs of digits in either case, so "c3" gives 12 * 16 + 3 = 195. Empty text, an odd length
// or a foreign character fails; in the last case the output may already hold the bytes before it.
bool FromHex(const std::string& hex, std::string& bytes) {
  if (hex.empty() || hex.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
// Maps None and anything outside the enum to -1, which callers treat as no key.
int KeyIndex(KeyCode k) {
  const int i = static_cast<int>(k);
  return i > 0 && i < kKeys ? i : -1;
}

// Floats as "%.9g" read back to the same bits.
std::string Text(const Event& e) {
  char line[128];
  if (const auto* m = std::get_if<MouseMove>(&e)) {
    std::snprintf(line, sizeof line, "mouse %.9g %.9g", m->position.x, m->position.y);
  } else if (const auto* b = std::get_if<MouseButton>(&e)) {
    std::snprintf(line, sizeof line, "button %d %d %.9g %.9g", b->button, b->down ? 1 : 0, b->position.x,
                  b->position.y);
  } else if (const auto* k = std::get_if<Key>(&e)) {
    std::snprintf(line, sizeof line, "key %d %d", static_cast<int>(k->key), k->down ? 1 : 0);
  } else if (const auto* typed = std::get_if<TypedText>(&e)) {
    // Returned directly, since typed text can be longer than the fixed line buffer.
    return "text " + Hex(typed->text);
  } else if (const auto* w = std::get_if<Wheel>(&e)) {
    std::snprintf(line, sizeof line, "wheel %.9g %.9g", w->delta.x, w->delta.y);
  } else {
    const auto& t = std::get<Touch>(e);
    std::snprintf(line, sizeof line, "touch %d %d %.9g %.9g", t.fingerId, static_cast<int>(t.phase), t.position.x,
                  t.position.y);
  }
  return line;
}

// Reads what Text writes, with the frame number in front. A line whose kind matches but whose
// values do not read falls through to the final false, because no later branch has that kind.
bool Parse(const std::string& line, int64_t& frame, Event& e) {
  std::istringstream in(line);
  std::string kind;
  if (!(in >> frame >> kind) || frame < 0) return false;
  int a = 0, b = 0;
  float x = 0, y = 0;
  if (kind == "mouse" && in >> x >> y) {
    e = MouseMove{{x, y}};
  } else if (kind == "button" && in >> a >> b >> x >> y && (b == 0 || b == 1)) {
    e = MouseButton{a, b == 1, {x, y}};
  } else if (kind == "key" && in >> a >> b && a > 0 && a < kKeys && (b == 0 || b == 1)) {
    e = Key{static_cast<KeyCode>(a), b == 1};
  } else if (kind == "touch" && in >> a >> b >> x >> y && b >= 0 && b <= static_cast<int>(TouchPhase::Canceled)) {
    e = Touch{a, {x, y}, static_cast<TouchPhase>(b)};
  } else if (std::string hex, bytes; kind == "text" && in >> hex && FromHex(hex, bytes)) {
    e = TypedText{bytes};
  } else if (kind == "wheel" && in >> x >> y) {
    e = Wheel{{x, y}};
  } else {
    return false;
  }
  std::string rest;
  // Anything left after the values makes the line invalid.
  return !(in >> rest);
}

}  // namespace

void Input::QueueMouseMove(Vec2 position) { S().queue.emplace_back(MouseMove{position}); }
void Input::QueueMouseButton(int button, bool down, Vec2 position) {
  S().queue.emplace_back(MouseButton{button, down, position});
}
void Input::QueueMouseWheel(Vec2 delta) {
  // A wheel event without movement is dropped, so it is not recorded either.
  if (delta.x != 0 || delta.y != 0) S().queue.emplace_back(Wheel{delta});
}
void Input::QueueKey(KeyCode key, bool down) { S().queue.emplace_back(Key{key, down}); }
void Input::QueueTouch(const Touch& touch) { S().queue.emplace_back(touch); }
void Input::QueueText(const std::string& text) {
  if (!text.empty()) S().queue.emplace_back(TypedText{text});
}

// Clears the one-frame flags, ages the touches, then applies replayed and queued events in order.
// Must run once per frame: a second call would wipe that frame's presses before the game reads
// them.
void Input::BeginFrame() {
  InputState& s = S();
  s.pressed.fill(false);
  s.released.fill(false);
  s.keyPressed.fill(false);
  s.keyReleased.fill(false);
  s.typed.clear();
  s.wheel = {};
  // Touches that ended last frame are gone; the others hold still until they move.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // Also makes Began mean "began in this call" for the touch handling below.
  for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;

  std::vector<Event> events;
  // Replayed events of this frame (or one gone by) come before the devices'.
  const int64_t frame = Time::FrameCount();
  // Relies on Replay having sorted by frame, and stops at the first event still ahead. At frame
  // 12, events for 10 and 12 are taken and one for 13 waits.
  for (; s.replayNext < s.replay.size() && s.replay[s.replayNext].first <= frame; ++s.replayNext)
    events.push_back(s.replay[s.replayNext].second);
  if (s.replayNext == s.replay.size()) {
    s.replay.clear();
    s.replayNext = 0;
  }
  events.insert(events.end(), s.queue.begin(), s.queue.end());
  s.queue.clear();
  for (const Event& e : events) {
    // Recorded before it is applied, with the current frame, so replayed events are recorded too,
    // as are those the code below ignores.
    if (s.recording) s.recorded.push_back(std::to_string(frame) + " " + Text(e));
    if (const auto* m = std::get_if<MouseMove>(&e)) {
      s.mouse = m->position;
    } else if (const auto* b = std::get_if<MouseButton>(&e)) {
      // The pointer moves even when the button number is out of range.
      s.mouse = b->position;
      if (!ValidButton(b->button)) continue;
      const auto i = static_cast<size_t>(b->button);
      // Only a change of the held state counts, so a repeated down is not a new press. Down and up
      // in one frame set both pressed and released and leave held false.
      if (b->down && !s.held[i]) s.pressed[i] = true;
      if (!b->down && s.held[i]) s.released[i] = true;
      s.held[i] = b->down;
    } else if (const auto* k = std::get_if<Key>(&e)) {
      const int idx = KeyIndex(k->key);
      if (idx < 0) continue;
      const auto i = static_cast<size_t>(idx);
      // The same rule as for buttons; a keyboard's auto-repeat therefore gives one key-down.
      if (k->down && !s.keyHeld[i]) s.keyPressed[i] = true;
      if (!k->down && s.keyHeld[i]) s.keyReleased[i] = true;
      s.keyHeld[i] = k->down;
    } else if (const auto* typed = std::get_if<TypedText>(&e)) {
      s.typed += typed->text;
    } else if (const auto* w = std::get_if<Wheel>(&e)) {
      s.wheel = s.wheel + w->delta;
    } else if (const auto* t = std::get_if<Touch>(&e)) {
      auto it = std::find_if(s.touches.begin(), s.touches.end(),
                             [&](const Touch& o) { return o.fingerId == t->fingerId; });
      // Only Began can add a finger; other phases for an unknown one are dropped. Began then Moved
      // in one frame keeps the new position but still reads Began, while Began then Ended reads
      // Ended and is removed at the next frame.
      if (it == s.touches.end()) {
        if (t->phase == TouchPhase::Began) s.touches.push_back(*t);
      } else {
        // A touch that began this frame keeps Began until the next frame unless it ends.
        const bool began = it->phase == TouchPhase::Began;
        *it = *t;
        if (began && t->phase == TouchPhase::Moved) it->phase = TouchPhase::Began;
      }
    }
  }
}

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().pressed[static_cast<size_t>(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().released[static_cast<size_t>(b)]; }
Vec2 Input::MousePosition() { return S().mouse; }
Vec2 Input::MouseScrollDelta() { return S().wheel; }

bool Input::GetKeyDown(KeyCode k) {
  const int i = KeyIndex(k);
  return i >= 0 && S().keyPressed[static_cast<size_t>(i)];
}
bool Input::GetKey(KeyCode k) {
  const int i = KeyIndex(k);
  return i >= 0 && S().keyHeld[static_cast<size_t>(i)];
}
bool Input::GetKeyUp(KeyCode k) {
  const int i = KeyIndex(k);
  return i >= 0 && S().keyReleased[static_cast<size_t>(i)];
}

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  // An index out of range gives a default Touch, whose phase is Began, so it can't be told from a
  // real one without TouchCount.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
// A reference into the shared state: its content changes at the next BeginFrame, so copy it to
// keep it.
const std::string& Input::InputString() { return S().typed; }

void Input::StartTextInput() { SetTextInput(true); }
void Input::StopTextInput() { SetTextInput(false); }
bool Input::TextInputActive() { return S().textInput; }
void Input::SetTextInputHandler(std::function<void(bool)> handler) {
  TextInputHandler() = std::move(handler);
  // A new window starts in the state the game is in.
  if (TextInputHandler()) TextInputHandler()(S().textInput);
}

bool Input::IsMobilePlatform() { return S().mobile; }
void Input::SetMobilePlatform(bool mobile) { S().mobile = mobile; }
DeviceOrientation Input::deviceOrientation() { return S().orientation; }
void Input::SetDeviceOrientation(DeviceOrientation orientation) { S().orientation = orientation; }

void Input::Reset() {
  // Comes before the state is replaced, so the handler is still told that text input ended.
  SetTextInput(false);
  // Drops held keys, touches, queued events, the recording and the replay, and also the mobile
  // flag and orientation.
  S() = InputState{};
}

void Input::StartRecording() {
  S().recording = true;
  S().recorded.clear();
}

std::vector<std::string> Input::StopRecording() {
  S().recording = false;
  // Moves the lines out; StartRecording clears the list before it is filled again.
  return std::move(S().recorded);
}

bool Input::Recording() { return S().recording; }

bool Input::Replay(const std::vector<std::string>& lines, std::string* error) {
  // Built aside, so a bad line leaves a replay already under way untouched; success replaces it.
  std::vector<std::pair<int64_t, Event>> events;
  for (const std::string& line : lines) {
    int64_t frame = 0;
    Event e;
    if (!Parse(line, frame, e)) {
      if (error != nullptr) *error = line;
      return false;
    }
    events.emplace_back(frame, e);
  }
  // Frames in order; events of one frame keep theirs.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  InputState& s = S();
  s.replay = std::move(events);
  s.replayNext = 0;
  return true;
}

// False as soon as BeginFrame has taken the last event, even though that frame is still running.
bool Input::Replaying() { return S().replayNext < S().replay.size(); }

}  // namespace engine
