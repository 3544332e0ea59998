#pragma once
// The tap on a level ball: opens the start popup for the ball's level when
// the player has reached it.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/ResetRegistry.h"
#include "foundation/HookState.h"

class UILevelBallButtonEvent : public engine::Component {
 public:
  int level = 1;  // parsed at the last tap

  void OnPressLevelBallButton();
  // The start popup's OK: plays `level`.
  void GameStart();
  // The same for a level chosen by a ball that may be gone meanwhile.
  static void PlayLevel(int level);

  // Make MapData::main the level's model; false when none was made. The
  // game fills them with the start-up's readers: the tap's look ahead says
  // nothing of a level that does not read, the play falls back to the
  // packed copy and tells the player. The defaults read the catalogue.
  struct Hooks {
    std::function<bool(int level)> readLevel;
    std::function<bool(int level)> prepareLevel;

    std::vector<HookState> States() const { return {HOOK_STATE(readLevel), HOOK_STATE(prepareLevel)}; }
  };
  inline static Hooks hooks;
  static bool ReadLevel(int level);
  static bool PrepareLevel(int level);

  static void ResetClassState() { hooks = {}; }
  inline static const engine::ClassStateReset classStateReset{"UILevelBallButtonEvent", &ResetClassState};
};
