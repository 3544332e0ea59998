#pragma once
// A recorded game: the level, the gameplay seed, the frames it ran and the
// input events of engine::Input's recording, in points of the reference
// canvas, so it plays back the same in any window. Played again from a
// fresh start by the same build on the same tables it is the same game, to
// the digest; another build or other tables may play another game, so such
// a file is refused. The file is text:
//   canvas W H       the reference canvas the points are on
//   build ID         the build's number and commit (ThisBuild)
//   tables VERSIONS  the table versions in use (ThisTables)
//   window W H       the window's size the layouts that follow its shape
//                    saw (engine::Screen::LayoutWidth); older files lack it
//   level GID
//   seed SEED
//   frames N
//   FRAME EVENT      one line per event, as engine::Input writes them
#include <cstdint>
#include <string>
#include <vector>

struct InputReplay {
  int canvasWidth = 0, canvasHeight = 0;
  int windowWidth = 0, windowHeight = 0;  // 0: not recorded
  std::string build;
  std::string tables;
  int32_t gid = 0;
  uint64_t seed = 0;
  int64_t frames = 0;
  std::vector<std::string> events;

  // A recording of this build, on the reference canvas and the tables in use.
  static InputReplay Made(int32_t gid, uint64_t seed, int64_t frames, std::vector<std::string> events);
  // "NUMBER-COMMIT" from the build's packed texts.
  static std::string ThisBuild();
  // "name=version ..." of the stored table version list, "packed" without one.
  static std::string ThisTables();

  bool Save(const std::string& path) const;
  // false, with the reason in `error`, when the file is missing or does not read.
  static bool Load(const std::string& path, InputReplay& out, std::string& error);
  // false, saying what differs in `error`, when this build cannot play the
  // recording as it was played: another canvas, build or tables.
  bool Matches(std::string& error) const;

  // Starts level `gid` as a recording does: the gameplay source seeded,
  // the game scene built. Needs GameScene registered and the tables loaded.
  static void StartLevel(int32_t gid, uint64_t seed);
  // From a fresh engine: starts the level, queues the events at their
  // frames and steps until `frames` frames have run; `digest` is then the
  // game's. false, with the reason in `error`, when the recording does not
  // match this build (Matches) or an event does not read. The layouts that
  // follow the window's shape see the recorded window's (HoldWindow).
  bool Play(uint64_t& digest, std::string& error) const;
  // Holds the recorded window's size for those layouts; a file without one
  // leaves them to the window, as before.
  void HoldWindow() const;
};
