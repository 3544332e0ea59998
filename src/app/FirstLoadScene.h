#pragma once
// The first scene: the start-up. It loads the settings and the build
// record, stands up the app-lifetime managers (profile, table store,
// game-server link, reachability), starts the table sync without waiting
// for it, and hands over to the player's level.
#include "engine/Scene.h"
#include "ui/SceneClass.h"

class LocalizingStringManager;

class SceneFirstLoad : public SceneClass {
 public:
  // The fonts of the device's scripts into the text manager and the text
  // drawing's fall-backs.
  static void InstallFonts(LocalizingStringManager& texts);
  void Awake() override;
  void Start() override;
};

class FirstLoadScene {
 public:
  static constexpr const char* kName = "FirstLoad";
  static void Register();
  static void Build(engine::Scene& scene);
  // MapData::main for level `gid` (clamped to the levels there are). When
  // its rows do not read, the player is told (an alarm) and gets the level
  // as packed with the app, else the first level; false, MapData::main
  // unchanged, only when none of them reads.
  static bool PrepareLevel(int gid);
  // MapData::main for level `gid` only when its rows read, with no word to
  // the player and no other level in its place: a look ahead (the lobby's
  // tap) before the level is played through PrepareLevel.
  static bool ReadLevelIfItReads(int gid);
  // The same for the player's current level.
  static bool PrepareCurrentLevel();
};
