// Plays shipped levels headless from many seeds, each play a fresh game, and
// prints each level's win rate for the two level bots, as a level is tuned:
//   level_sweep [--levels A-B] [--seeds A-B] [--bot first|goals|both] [--moves N] [--spent] [--hammers N]
//               [--scores]
// "first" plays the first legal move it finds, "goals" the move that serves
// the goals best (with a person's reaction). A line per level:
//   level <gid> first <won>/<plays> goals <won>/<plays> left <mean moves left in the goal bot's wins>
// Plays are decided when the goals have landed or the moves have run out
// (the end bonus is not played). Deterministic: the same seeds print the
// same table.
// --moves N gives every level N moves in place of its own, and --spent adds
// per bot the moves each won play spent, sorted ("-" for a loss): played
// once with a generous N, it tells the win rate of every smaller budget,
// the one number a level's moves are tuned by. --hammers N puts N hammers in
// stock, and both bots hammer a goal piece when no swap serves the goals
// (the level won with the hammer). --scores plays each won level through
// its end bonus and adds the 10th, 50th and 90th percentile of the scores
// it ended with, which the star scores are set from.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "board/GameMain.h"
#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/LocalizingStringManager.h"

namespace {

// Ten minutes of play at 50 frames a second: far beyond any level's moves.
constexpr int64_t kFrameCap = 50 * 600;

struct Range {
  int from = 0, to = 0;
};

bool ReadRange(const std::string& text, Range& range) {
  const size_t dash = text.find('-');
  try {
    range.from = std::stoi(text.substr(0, dash));
    range.to = dash == std::string::npos ? range.from : std::stoi(text.substr(dash + 1));
  } catch (const std::exception&) {
    return false;
  }
  return range.from >= 1 && range.to >= range.from;
}

// A fresh install with the shipped tables, as the app has at start.
void FreshGame(const std::filesystem::path& data, int moves, int hammers) {
  engine::Engine::Reset();
  engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
  engine::DataFolder::SetPath(data.string());
  engine::DataFolder::DeleteFile("prefs.json");
  engine::DataFolder::DeleteFile("prefs.json.bak");
  GameWiring::Install();
  GameWiring::InstallOffline();
  GameScene::Register();
  ServerDataTable::Instance()->LoadTableFromLocalFile();
  LocalizingStringManager::Instance();
  if (hammers > 0) PlayerDataManager::Instance()->UpdateBoosterData(BoosterType::Hammer, hammers);
  if (moves > 0)
    for (auto& [gid, row] : ServerDataTable::Instance()->Catalogue().dicServerGameData) row.move_count = moves;
}

struct Tally {
  int plays = 0, won = 0;
  int64_t movesLeft = 0;  // summed over the wins
  std::vector<int> spent;  // per won play
  std::vector<int32_t> scores;  // per won play, through the end bonus when asked
};

struct Options {
  int moves = 0, hammers = 0;
  bool scores = false;
};

Tally Sweep(const std::filesystem::path& data, int gid, Range seeds, LevelBot::Choice choice, const Options& opt) {
  Tally tally;
  for (int seed = seeds.from; seed <= seeds.to; ++seed) {
    FreshGame(data, opt.moves, opt.hammers);
    const int32_t budget = ServerDataTable::Instance()->Catalogue().dicServerGameData[gid].move_count;
    const LevelBot::Outcome o = LevelBot::Play(gid, static_cast<uint64_t>(seed), kFrameCap, choice, opt.scores, {},
                                               opt.hammers > 0);
    tally.plays += 1;
    if (o.won) {
      tally.won += 1;
      if (const GameMain* game = GameMain::main) {
        // After its end bonus a level has no moves left to count.
        if (!opt.scores) {
          tally.movesLeft += game->MoveCount();
          tally.spent.push_back(budget - game->MoveCount());
        }
        tally.scores.push_back(game->Score());
      }
    }
  }
  std::sort(tally.spent.begin(), tally.spent.end());
  std::sort(tally.scores.begin(), tally.scores.end());
  return tally;
}

void PrintScores(const Tally& t) {
  if (t.scores.empty()) return;
  const auto at = [&](size_t percent) { return t.scores[(t.scores.size() - 1) * percent / 100]; };
  std::printf(" scores %d %d %d", at(10), at(50), at(90));
}

void PrintSpent(const Tally& t) {
  std::printf(" [");
  for (const int n : t.spent) std::printf(" %d", n);
  for (int i = t.won; i < t.plays; ++i) std::printf(" -");
  std::printf(" ]");
}

}  // namespace

int main(int argc, char** argv) {
  Range levels{1, 0}, seeds{1, 30};
  std::string bot = "both";
  Options opt;
  bool spent = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--levels" && hasValue && ReadRange(argv[i + 1], levels)) {
      ++i;
    } else if (arg == "--seeds" && hasValue && ReadRange(argv[i + 1], seeds)) {
      ++i;
    } else if (arg == "--bot" && hasValue) {
      bot = argv[++i];
    } else if (arg == "--moves" && hasValue) {
      opt.moves = std::atoi(argv[++i]);
    } else if (arg == "--hammers" && hasValue) {
      opt.hammers = std::atoi(argv[++i]);
    } else if (arg == "--scores") {
      opt.scores = true;
    } else if (arg == "--spent") {
      spent = true;
    } else {
      std::cerr << "usage: level_sweep [--levels A-B] [--seeds A-B] [--bot first|goals|both] [--moves N] [--spent] [--hammers N] [--scores]\n";
      return 1;
    }
  }
  if (bot != "first" && bot != "goals" && bot != "both") {
    std::cerr << "level_sweep: --bot is first, goals or both\n";
    return 1;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("level-sweep-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  FreshGame(data, opt.moves, opt.hammers);
  if (levels.to == 0) levels.to = ServerDataTable::MAX_LEVEL;
  for (int gid = levels.from; gid <= levels.to; ++gid) {
    std::printf("level %d", gid);
    if (bot != "goals") {
      const Tally t = Sweep(data, gid, seeds, LevelBot::Choice::First, opt);
      std::printf(" first %d/%d", t.won, t.plays);
      if (spent) PrintSpent(t);
    }
    if (bot != "first") {
      const Tally t = Sweep(data, gid, seeds, LevelBot::Choice::Goals, opt);
      std::printf(" goals %d/%d left %.1f", t.won, t.plays,
                  t.won > 0 ? static_cast<double>(t.movesLeft) / t.won : 0.0);
      if (spent) PrintSpent(t);
      if (opt.scores) PrintScores(t);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  engine::Engine::Reset();
  std::filesystem::remove_all(data);
  return 0;
}
