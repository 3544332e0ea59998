#pragma once
// The start screen of a level test run: the developer types the first and
// last level and a time scale, and the start button begins an ordinary
// start-up (loading veil, table sync) with those values kept class-wide.
// Build makes the screen in code: the three fields show the current values
// and send every change to the input handlers, which take the text as it
// stands; the start button calls OnPressTestStart; the banner shows only
// once a run has started.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "foundation/HookState.h"

class SceneLevelTestToolStart : public engine::Component {
 public:
  inline static int32_t TestStartLevel = 1;
  inline static int32_t TestEndLevel = 100;
  inline static float TestTimeScale = 3;
  inline static int32_t TestPlayCount = 1;
  inline static float TestStartUnixTime = 0;
  // The banner of the running test, kept past this screen.
  inline static engine::WeakRef<engine::GameObject> staticObjDoingLevelTestText;

  // A test seam over the modal loading veil, so a test sees that the veil
  // was asked for: by default (and again after the reset) the UI root's.
  struct Hooks {
    std::function<void()> showLoading = &SceneLevelTestToolStart::ShowUiLoading;

    std::vector<HookState> States() const { return {HOOK_STATE(showLoading)}; }
  };
  static Hooks hooks;
  static void ShowUiLoading();

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"SceneLevelTestToolStart", &ResetClassState};

  // The scene kind's name, so the scene changer finds it once registered.
  static constexpr const char* kName = "LevelTestTool";
  static void Register();
  static void Build(engine::Scene& scene);
  // The screen with its camera, canvas and event system; its controller.
  static SceneLevelTestToolStart* BuildView();

  engine::WeakRef<engine::InputField> InputStartLevel;
  engine::WeakRef<engine::InputField> InputEndLevel;
  engine::WeakRef<engine::InputField> InputTimeScale;
  engine::WeakRef<engine::GameObject> ObjDoingLevelTestText;

  void Start() override;

  // A text that does not read as a number stores 0.
  void OnValueChangedInputStartLevel(const std::string& recvString);
  void OnValueChangedInputEndLevel(const std::string& recvString);
  void OnValueChangedInputTimeScale(const std::string& recvString);

  // Starts the run when the first level is above 0, the last not below it
  // and the time scale above 0, and shows the banner; else does nothing.
  void OnPressTestStart();
};
