/*
 * Lays out a form from small box and label helpers, then ties it to static settings that outlive
 * the screen object. Each change to a field is parsed straight into its static, with 0 standing
 * for text that does not read, so OnPressTestStart needs nothing but range tests before it starts
 * the load. The listeners reach the component through a weak reference, and Start hands the banner
 * to a static reference for use after this screen. ResetClassState puts the shared values and the
 * hook back to their defaults.
 */
#include "app/SceneLevelTestToolStart.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "app/SceneLevelTestTool.h"
#include "data/GameDataLoadManager.h"
#include "foundation/LocalizingStringManager.h"
#include "data/ServerDataTable.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Clock.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "ui/UIManager.h"

namespace {

// A decimal number with surrounding white space and a leading sign; 0 for
// anything else, an infinity or not-a-number included.
float ParseDecimal(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // A lone "+" becomes empty here, and the test below turns that into 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // from_chars takes "-" only
  float value = 0;
  // from_chars stops at the first character it cannot use, so "3x" gives 3 with ptr at the "x";
  // comparing ptr with the end is what refuses it. A number too large for a float, such as "1e99",
  // comes back as an error in ec, while "inf" parses and needs the isfinite test.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

// The shortest text that reads back as the value ("3", "0.5").
std::string FormatDecimal(float value) {
  char buffer[32];
  // Without a precision, to_chars picks the shortest form that round-trips. It writes no
  // terminating zero, so the string is built from the range up to end.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kInk{0.18f, 0.12f, 0.28f, 1};

// Takes a fixed size and an offset from the anchor, which stays at its default; Label stretches
// its anchors over the parent instead.
GameObject* Box(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(at);
  return go;
}

// A text filling its parent's rectangle.
std::string Text(const char* key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

engine::Text* Label(const std::string& name, GameObject* parent, const std::string& value, int size, Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  GameObject* go = GameObject::Create(name, parent);
  engine::RectTransform* rect = engine::RectTransform::Of(go);
  // With the anchors on opposite corners the size delta is relative to the parent: -24 makes a
  // label 236 wide in a box of 260.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({-24, 0});  // a margin inside the box
  auto* text = go->AddComponent<engine::Text>(value);
  text->fontSize = size;
  text->alignment = alignment;
  text->SetColor(color);
  // The label covers its whole box, so as a raycast target it could take the press meant for the
  // button or field under it.
  text->raycastTarget = false;
  return text;
}

// A caption on the left and a field on the right of one row.
engine::InputField* Field(const std::string& name, GameObject* parent, const std::string& caption, float y) {
  // With centred pivots the caption spans -280 to -20 and the field -10 to 270, which leaves a gap
  // of 10 and fits the 660 wide panel.
  Label(name + "Caption", Box(name + "Row", parent, {-150, y}, {260, 90}), caption, 34, Color{1, 1, 1, 1},
        engine::TextAnchor::MiddleLeft);
  GameObject* box = Box(name, parent, {130, y}, {280, 90});
  box->AddComponent<engine::Image>("ui/white")->SetColor({0.97f, 0.95f, 1, 1});
  auto* field = box->AddComponent<engine::InputField>();
  field->textComponent = Label("Text", box, "", 40, kInk, engine::TextAnchor::MiddleLeft);
  field->placeholder = Label("Placeholder", box, Text("LEVEL_TEST_NUMBER"), 36, Color{0.6f, 0.58f, 0.66f, 1},
                             engine::TextAnchor::MiddleLeft);
  return field;
}

}  // namespace

void SceneLevelTestToolStart::Register() { engine::SceneManager::Register(kName, Build); }

void SceneLevelTestToolStart::Build(engine::Scene&) { BuildView(); }

SceneLevelTestToolStart* SceneLevelTestToolStart::BuildView() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  // The orthographic size is half the visible height, so the view spans kDesignHeight units from
  // top to bottom.
  camera->orthographicSize = engine::Screen::kDesignHeight / 2.0f;
  camera->backgroundColor = {0.2f, 0.17f, 0.32f, 1};
  // An event system that is already current is used again rather than joined by a second one.
  if (engine::EventSystem::Current() == nullptr)
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  GameObject* root = GameObject::Create("SceneLevelTestToolStart");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::CanvasScaler>();
  engine::RectTransform::Of(root);
  auto* tool = root->AddComponent<SceneLevelTestToolStart>();
  root->AddComponent<SceneLevelTestTool>();

  Label("Title", Box("TitleBox", root, {0, 420}, {640, 100}), "<b>" + Text("LEVEL_TEST_TITLE") + "</b>", 60, Color{1, 0.85f, 0.35f, 1});
  Box("Panel", root, {0, 30}, {660, 520})->AddComponent<engine::Image>("ui/panel/dark");
  tool->InputStartLevel = Field("InputStartLevel", root, Text("LEVEL_TEST_START_LEVEL"), 190);
  tool->InputEndLevel = Field("InputEndLevel", root, Text("LEVEL_TEST_END_LEVEL"), 50);
  tool->InputTimeScale = Field("InputTimeScale", root, Text("LEVEL_TEST_TIME_SCALE"), -90);
  // A listener may be called after the component is destroyed; a raw pointer would dangle then, so
  // each one tests this reference first.
  const engine::WeakRef<SceneLevelTestToolStart> self = tool;
  tool->InputStartLevel->onValueChanged.AddListener([self](const std::string& text) {
    if (self.Get() != nullptr) self->OnValueChangedInputStartLevel(text);
  });
  tool->InputEndLevel->onValueChanged.AddListener([self](const std::string& text) {
    if (self.Get() != nullptr) self->OnValueChangedInputEndLevel(text);
  });
  tool->InputTimeScale->onValueChanged.AddListener([self](const std::string& text) {
    if (self.Get() != nullptr) self->OnValueChangedInputTimeScale(text);
  });
  // The listeners are already attached, so the values go in silently; a notifying setter would
  // send them back through the handlers. With the defaults the fields read "1", "100" and "3".
  tool->InputStartLevel->SetTextWithoutNotify(std::to_string(TestStartLevel));
  tool->InputEndLevel->SetTextWithoutNotify(std::to_string(TestEndLevel));
  tool->InputTimeScale->SetTextWithoutNotify(FormatDecimal(TestTimeScale));

  GameObject* start = Box("ButtonTestStart", root, {0, -350}, {360, 110});
  start->AddComponent<engine::Image>("ui/button/green");
  start->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (self.Get() != nullptr) self->OnPressTestStart();
  });
  Label("Label", start, "<b>" + Text("LEVEL_TEST_BUTTON_START") + "</b>", 48, Color{1, 1, 1, 1});

  GameObject* banner = Box("ObjDoingLevelTestText", root, {0, 560}, {720, 80});
  banner->AddComponent<engine::Image>("ui/white")->SetColor({0.85f, 0.2f, 0.3f, 0.9f});
  Label("Text", banner, "<b>" + Text("LEVEL_TEST_RUNNING") + "</b>", 38, Color{1, 1, 1, 1});
  banner->SetActive(false);
  // Start copies this reference to the static one, so it has to be set by then.
  tool->ObjDoingLevelTestText = banner;
  return tool;
}

SceneLevelTestToolStart::Hooks SceneLevelTestToolStart::hooks;

// Repeats the initial values of the header, so a changed default must be changed in both places.
// Assigning {} to hooks brings back the default veil function, not an empty one.
void SceneLevelTestToolStart::ResetClassState() {
  TestStartLevel = 1;
  TestEndLevel = 100;
  TestTimeScale = 3;
  TestPlayCount = 1;
  TestStartUnixTime = 0;
  staticObjDoingLevelTestText.Reset();
  hooks = {};
}

void SceneLevelTestToolStart::ShowUiLoading() { UIManager::Instance()->ShowLoading(); }

// The play count begins again at 1 with each new screen, while the level range and time scale keep
// what was last typed.
void SceneLevelTestToolStart::Start() {
  TestPlayCount = 1;
  staticObjDoingLevelTestText = ObjDoingLevelTestText;
}

// The last good number is not kept: unreadable text replaces it, and the press is then refused
// until the field is corrected.
void SceneLevelTestToolStart::OnValueChangedInputStartLevel(const std::string& recvString) {
  TestStartLevel = ServerDataTable::ParseInt(recvString).value_or(0);
}

// A 0 stored here is refused as well, since it lies below every first level that the press
// accepts.
void SceneLevelTestToolStart::OnValueChangedInputEndLevel(const std::string& recvString) {
  TestEndLevel = ServerDataTable::ParseInt(recvString).value_or(0);
}

void SceneLevelTestToolStart::OnValueChangedInputTimeScale(const std::string& recvString) {
  TestTimeScale = ParseDecimal(recvString);
}

void SceneLevelTestToolStart::OnPressTestStart() {
  // Equal first and last levels pass, so 5 and 5 is a run of one level. Written as !(x > 0), the
  // last test would refuse not-a-number too, which x <= 0 would let through.
  if (TestStartLevel <= 0 || TestEndLevel < TestStartLevel || !(TestTimeScale > 0)) return;
  TestStartUnixTime = Utils::ConvertToTimestampDouble(engine::Clock::Now());
  if (GameObject* banner = ObjDoingLevelTestText.Get()) banner->SetActive(true);
  // An empty hook skips the veil; calling an empty std::function would throw. The veil is asked
  // for before the load begins.
  if (hooks.showLoading) hooks.showLoading();
  GameDataLoadManager::Instance()->StartLoadData();
}
