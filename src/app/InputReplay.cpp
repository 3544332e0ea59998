/*
 * Turns a played game into a text file and plays it back to a digest. Made stamps the level, seed,
 * frames and events with the canvas, window, build and tables in use, Save and Load carry them
 * through the file, and Play drives the engine from them. Play depends on its order: the stamps
 * are compared before anything is queued, and the input and window size are set before StartLevel,
 * so the first step already sees both.
 */
#include "app/InputReplay.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "app/GameDigest.h"
#include "app/GameScene.h"
#include "level/MapData.h"
#include "data/ServerDataTable.h"
#include "data/LocalDataManager.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "foundation/BuildNumber.h"

InputReplay InputReplay::Made(int32_t gid, uint64_t seed, int64_t frames, std::vector<std::string> events) {
  InputReplay r;
  r.canvasWidth = engine::Screen::kDesignWidth;
  r.canvasHeight = engine::Screen::kDesignHeight;
  r.windowWidth = engine::Screen::LayoutWidth();
  r.windowHeight = engine::Screen::LayoutHeight();
  r.build = ThisBuild();
  r.tables = ThisTables();
  r.gid = gid;
  r.seed = seed;
  r.frames = frames;
  r.events = std::move(events);
  return r;
}

std::string InputReplay::ThisBuild() {
  const std::string number = BuildNumber::GetJenkinsBuildVersion(), commit = BuildNumber::GetGitLashHash();
  // Each half has its own fallback, so with neither text the stamp is "0-nogit"; Load refuses an
  // empty build value.
  return (number.empty() ? "0" : number) + "-" + (commit.empty() ? "nogit" : commit);
}

std::string InputReplay::ThisTables() {
  std::string out;
  if (const auto stored = LocalDataManager::GetTableVersion(); stored && stored->m_DATA_VERSION)
    for (const PacketDataTableVersion& row : *stored->m_DATA_VERSION) {
      // Rows keep their stored order, as in "a=3 b=7", and Matches compares the whole string, so
      // the same versions in another order count as different tables.
      if (!out.empty()) out += ' ';
      out += row.table_name + "=" + std::to_string(row.table_version);
    }
  return out.empty() ? "packed" : out;
}

bool InputReplay::Matches(std::string& error) const {
  // The window's size is not compared, since Play holds the recorded one.
  if (canvasWidth != engine::Screen::kDesignWidth || canvasHeight != engine::Screen::kDesignHeight) {
    error = "recorded on a canvas of " + std::to_string(canvasWidth) + "x" + std::to_string(canvasHeight) +
            ", this build's is " + std::to_string(engine::Screen::kDesignWidth) + "x" +
            std::to_string(engine::Screen::kDesignHeight);
    return false;
  }
  if (build != ThisBuild()) {
    error = "recorded by build " + build + ", this is build " + ThisBuild() + "; another build may play another game";
    return false;
  }
  if (tables != ThisTables()) {
    error = "recorded on tables " + tables + ", these are " + ThisTables() + "; other tables may play another game";
    return false;
  }
  return true;
}

bool InputReplay::Save(const std::string& path) const {
  std::ofstream out(path);
  out << "canvas " << canvasWidth << ' ' << canvasHeight << "\nbuild " << build << "\ntables " << tables << '\n';
  // A size of 0 is left out, because Load refuses a window line that is not positive.
  if (windowWidth > 0 && windowHeight > 0) out << "window " << windowWidth << ' ' << windowHeight << '\n';
  out << "level " << gid << "\nseed " << seed << "\nframes " << frames << '\n';
  for (const std::string& e : events) out << e << '\n';
  // A stream that failed to open or to write stays failed, so this one test covers the lines above
  // too.
  return static_cast<bool>(out.flush());
}

bool InputReplay::Load(const std::string& path, InputReplay& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  // Filled apart from `out`, which stays untouched when the file is refused.
  InputReplay r;
  // Flags, not field values, tell what was read, as 0 is accepted for the level, seed and frames.
  bool canvas = false, build = false, tables = false, level = false, seed = false, frames = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string first;
    words >> first;
    // The rest of the line, without the space after the word.
    const auto rest = [&line, &first] { return line.size() > first.size() ? line.substr(first.size() + 1) : ""; };
    if (first == "canvas") {
      canvas = static_cast<bool>(words >> r.canvasWidth >> r.canvasHeight);
    } else if (first == "build") {
      r.build = rest();
      build = !r.build.empty();
    } else if (first == "tables") {
      // The value has spaces between tables, so the remainder of the line is taken: "tables a=3
      // b=7" gives "a=3 b=7", where >> would stop at "a=3".
      r.tables = rest();
      tables = !r.tables.empty();
    } else if (first == "window") {
      if (!(words >> r.windowWidth >> r.windowHeight) || r.windowWidth <= 0 || r.windowHeight <= 0) {
        error = path + ": its window line does not read";
        return false;
      }
    } else if (first == "level") {
      level = static_cast<bool>(words >> r.gid);
    } else if (first == "seed") {
      seed = static_cast<bool>(words >> r.seed);
    } else if (first == "frames") {
      frames = static_cast<bool>(words >> r.frames);
    } else {
      // Any other first word makes the line an event, kept whole and unjudged until Play hands it
      // to engine::Input.
      r.events.push_back(line);
    }
  }
  if (!canvas || !build || !tables) {
    error = path + " lacks its canvas, build or tables line: it was recorded before recordings named them";
    return false;
  }
  if (!level || !seed || !frames || r.frames < 0) {
    error = path + " lacks its level, seed or frames line";
    return false;
  }
  out = std::move(r);
  return true;
}

void InputReplay::StartLevel(int32_t gid, uint64_t seed) {
  // Seeded first, so gameplay draws made while the level is built already come from this seed.
  engine::Random::Gameplay().Seed(seed);
  // Taps on the HUD's buttons (a booster) are heard as in the app.
  if (engine::EventSystem::Current() == nullptr)
    engine::GameObject::CreateIn("EventSystem", engine::SceneManager::Persistent())
        ->AddComponent<engine::EventSystem>();
  MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), gid);
  engine::SceneManager::Load(GameScene::kName);
}

bool InputReplay::Play(uint64_t& digest, std::string& error) const {
  if (!Matches(error)) return false;
  std::string bad;
  if (!engine::Input::Replay(events, &bad)) {
    error = "an input line does not read: " + bad;
    return false;
  }
  HoldWindow();
  // The loop below tests the engine's own total, not a count from here: with `frames` at 600 and
  // 100 already run, only 500 would be stepped.
  StartLevel(gid, seed);
  while (engine::Time::FrameCount() < frames) engine::Engine::Step();
  digest = GameDigest::State();
  return true;
}

void InputReplay::HoldWindow() const { engine::Screen::HoldLayoutSize(windowWidth, windowHeight); }
