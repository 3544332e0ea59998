#pragma once
// A fresh install: Engine::Reset forgets the class-wide state of the whole
// game (tables, profile, sync, level catalogue, transport, the recording
// neighbours, the preference store in memory), and the store's file and
// its last good copy go from the test's own data folder (a lost file is
// restored from that copy).
#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Engine.h"

// `dataFolder` is the test's own data folder: the store's file there goes
// too, so that nothing a case saved reaches the next one.
inline void ResetAppState(const std::filesystem::path& dataFolder) {
  engine::Engine::Reset();
  engine::DataFolder::SetPath(dataFolder.string());
  engine::DataFolder::DeleteFile("prefs.json");
  engine::DataFolder::DeleteFile("prefs.json.bak");
}
