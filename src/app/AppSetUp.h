#pragma once
// What the app stands up before its first screen and keeps for the whole
// run: the UI's input dispatcher, the profile, the table store, the text
// sheets with the device's fonts, the game-server link, the UI root, the
// reachability monitor, the social link (which starts the social SDK) and
// analytics. The first scene makes them as it wakes; the level
// bench makes them the same way, so that a level costs there what it costs
// in the app.
#include "platform/InternetReachabilityVerifier.h"

class AppSetUp {
 public:
  // Once, before anything else: a write past the file size limit fails as
  // on a full disk (the store keeps its old file and tries again) instead of
  // the signal killing the game.
  static void SetUpProcess();
  // Once a run, after the hooks are installed.
  static void MakeLasting();
  // The reachability monitor's options from the settings: a loopback game
  // server counts as a network that is present.
  static platform::InternetReachabilityVerifier::Options ReachabilityOptions();
};
