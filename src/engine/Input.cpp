#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <variant>

namespace engine {
namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct MouseMove { Vec2 position; };
struct MouseButton { int button; bool down; Vec2 position; };
struct Key { KeyCode key; bool down; };
using Event = std::variant<MouseMove, MouseButton, Key, Touch>;

struct InputState {
  std::vector<Event> queue;
  Vec2 mouse;
  std::array<bool, kButtons> held{}, pressed{}, released{};
  std::array<bool, kKeys> keyHeld{}, keyPressed{}, keyReleased{};
  std::vector<Touch> touches;
  bool mobile = false;
};

InputState& S() {
  static InputState* s = new InputState;
  return *s;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
int KeyIndex(KeyCode k) {
  const int i = static_cast<int>(k);
  return i > 0 && i < kKeys ? i : -1;
}

}  // namespace

void Input::QueueMouseMove(Vec2 position) { S().queue.emplace_back(MouseMove{position}); }
void Input::QueueMouseButton(int button, bool down, Vec2 position) {
  S().queue.emplace_back(MouseButton{button, down, position});
}
void Input::QueueKey(KeyCode key, bool down) { S().queue.emplace_back(Key{key, down}); }
void Input::QueueTouch(const Touch& touch) { S().queue.emplace_back(touch); }

void Input::BeginFrame() {
  InputState& s = S();
  s.pressed.fill(false);
  s.released.fill(false);
  s.keyPressed.fill(false);
  s.keyReleased.fill(false);
  // Touches that ended last frame are gone; the others hold still until they move.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;

  std::vector<Event> events = std::move(s.queue);
  s.queue.clear();
  for (const Event& e : events) {
    if (const auto* m = std::get_if<MouseMove>(&e)) {
      s.mouse = m->position;
    } else if (const auto* b = std::get_if<MouseButton>(&e)) {
      s.mouse = b->position;
      if (!ValidButton(b->button)) continue;
      const auto i = static_cast<size_t>(b->button);
      if (b->down && !s.held[i]) s.pressed[i] = true;
      if (!b->down && s.held[i]) s.released[i] = true;
      s.held[i] = b->down;
    } else if (const auto* k = std::get_if<Key>(&e)) {
      const int idx = KeyIndex(k->key);
      if (idx < 0) continue;
      const auto i = static_cast<size_t>(idx);
      if (k->down && !s.keyHeld[i]) s.keyPressed[i] = true;
      if (!k->down && s.keyHeld[i]) s.keyReleased[i] = true;
      s.keyHeld[i] = k->down;
    } else if (const auto* t = std::get_if<Touch>(&e)) {
      auto it = std::find_if(s.touches.begin(), s.touches.end(),
                             [&](const Touch& o) { return o.fingerId == t->fingerId; });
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
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool Input::IsMobilePlatform() { return S().mobile; }
void Input::SetMobilePlatform(bool mobile) { S().mobile = mobile; }

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
