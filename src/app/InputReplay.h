#pragma once
// A recorded game: the level, the gameplay seed, the frames it ran and the
// input events of engine::Input's recording. Played again from a fresh
// start it is the same game, to the digest. The file is text:
//   level GID
//   seed SEED
//   frames N
//   FRAME EVENT      one line per event, as engine::Input writes them
#include <cstdint>
#include <string>
#include <vector>

struct InputReplay {
  int32_t gid = 0;
  uint64_t seed = 0;
  int64_t frames = 0;
  std::vector<std::string> events;

  bool Save(const std::string& path) const;
  // false, with the reason in `error`, when the file is missing or does not read.
  static bool Load(const std::string& path, InputReplay& out, std::string& error);

  // Starts level `gid` as a recording does: the gameplay source seeded,
  // the game scene built. Needs GameScene registered and the tables loaded.
  static void StartLevel(int32_t gid, uint64_t seed);
  // From a fresh engine: starts the level, queues the events at their
  // frames and steps until `frames` frames have run; `digest` is then the
  // game's. false, with the line in `error`, when an event does not read.
  bool Play(uint64_t& digest, std::string& error) const;
};
