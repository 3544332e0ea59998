#pragma once
// The start screen of a level test run: the developer types the first and
// last level and a time scale, and the start button begins an ordinary
// start-up (loading veil, table sync) with those values kept class-wide.
// The engine has no text input widget yet, so the input handlers take the
// typed text as it stands.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"

class SceneLevelTestToolStart : public engine::Component {
 public:
  inline static int32_t TestStartLevel = 1;
  inline static int32_t TestEndLevel = 100;
  inline static float TestTimeScale = 3;
  inline static int32_t TestPlayCount = 1;
  inline static float TestStartUnixTime = 0;
  // The banner of the running test, kept past this screen.
  inline static engine::WeakRef<engine::GameObject> staticObjDoingLevelTestText;

  // Shows the modal loading veil. There is no veil on screen yet, so unset
  // it shows nothing; tests set it to see that the veil was asked for.
  inline static std::function<void()> showLoading;

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"SceneLevelTestToolStart", &ResetClassState};

  engine::WeakRef<engine::GameObject> ObjDoingLevelTestText;

  void Start() override;

  // A text that does not read as a number stores 0.
  void OnValueChangedInputStartLevel(const std::string& recvString);
  void OnValueChangedInputEndLevel(const std::string& recvString);
  void OnValueChangedInputTimeScale(const std::string& recvString);

  // Starts the run when the first level is above 0, the last not below it
  // and the time scale above 0; else does nothing.
  void OnPressTestStart();
};
