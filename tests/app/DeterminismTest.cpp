// The bot plays a few shipped levels, one of each goal family, from fixed
// seeds; after every turn (the board the bot chose its move on, and the
// move) and at the end of the game a digest of the game is taken and
// compared with the ones kept in determinism_digests.txt beside this file.
// A mismatch names the first turn that differs.
//
// When a rule change is meant to change play, rewrite the file with
//   GAME_UPDATE_DIGESTS=1 build/release/tests/app_tests --gtest_filter='Determinism*'
// and say in the commit why the games changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/GameDigest.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/InputReplay.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/CPanelGameUI.h"
#include "ui/PopupGameOver.h"
#include "engine/RectTransform.h"
#include "board/boosters/Booster.h"
#include "board/boosters/ButtonBooster.h"
#include "app/LevelBot.h"
#include "board/AnimationAssistant.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "board/BoardManager.h"
#include "level/MapData.h"
#include "board/Slot.h"
#include "board/SlotGenerator.h"
#include "board/pieces/Crunky.h"
#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/StoreTestSupport.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetworkManager.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"

namespace {

// Colours, jelly, jails, crunky, bring-down, rock candy, then the rail, the
// moving area, the rotating square, crows, the magical crow, the pastry bag,
// slimes and jam bottles (41 to 48); the two roads and a level played with
// hammers (51 to 53).
struct Game {
  int32_t gid;
  uint64_t seed;
  int hammers = 0;  // above 0: the bot is given these and uses them
};
constexpr Game kGames[] = {{6, 1},  {6, 2},  {12, 1}, {18, 1}, {22, 1}, {24, 2}, {29, 1}, {34, 1},
                           {41, 1}, {42, 1}, {43, 1}, {44, 1}, {45, 1}, {46, 1}, {47, 1}, {48, 1},
                           {51, 1}, {52, 1}, {53, 1, 4}};
constexpr int64_t kFrameCap = 50 * 600;
constexpr int32_t kCrunkyLevel = 22;
// The bot loses it from seed 1.
constexpr int32_t kLostLevel = 39;

// One game's record: the end digest and a short digest per turn.
struct Record {
  std::string end;
  std::vector<std::string> turns;
};

std::string Key(const Game& g) { return std::to_string(g.gid) + " " + std::to_string(g.seed); }

std::filesystem::path DigestFile() {
  return std::filesystem::path(GAME_TESTS_DIR) / "app" / "determinism_digests.txt";
}

// Lines of "gid seed end=HEX16 HEX8 HEX8 ...".
std::map<std::string, Record> ReadDigests() {
  std::map<std::string, Record> records;
  std::ifstream in(DigestFile());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string gid, seed, end;
    words >> gid >> seed >> end;
    Record r;
    if (end.rfind("end=", 0) == 0) r.end = end.substr(4);
    for (std::string turn; words >> turn;) r.turns.push_back(turn);
    records[gid + " " + seed] = r;
  }
  return records;
}

void WriteDigests(const std::map<std::string, Record>& records) {
  std::ofstream out(DigestFile());
  out << "# gid seed end=<end digest> <digest of each turn>; see DeterminismTest.cpp\n";
  for (const auto& [key, r] : records) {
    out << key << " end=" << r.end;
    for (const std::string& t : r.turns) out << ' ' << t;
    out << '\n';
  }
}

class DeterminismTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Fresh();
  }
  void Fresh() {
    ResetAppState(data.Path());
    GameWiring::Install();
    GameWiring::InstallOffline();
    GameScene::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
  }
  Record Play(const Game& g) {
    Record r;
    if (g.hammers > 0) PlayerDataManager::Instance()->UpdateBoosterData(BoosterType::Hammer, g.hammers);
    const LevelBot::Outcome o = LevelBot::Play(
        g.gid, g.seed, kFrameCap, LevelBot::Choice::Goals, true,
        [&r](const GameMain::Move& m) {
          const std::string move = "|move " + std::to_string(m.fromX) + "," + std::to_string(m.fromY) + "," +
                                   std::to_string(m.toX) + "," + std::to_string(m.toY);
          r.turns.push_back(GameDigest::Hex(GameDigest::Fnv1a64(GameDigest::StateText() + move)).substr(8));
        },
        g.hammers > 0);
    EXPECT_TRUE(o.won || o.lost) << "level " << g.gid << " seed " << g.seed << " was not decided";
    r.end = GameDigest::Hex(GameDigest::State());
    return r;
  }

  // Starts recording level `gid` from `seed` in the window the screen
  // stands for, with a bot that drags like a person.
  LevelBot* StartRecording(int32_t gid, uint64_t seed, int maxMoves) {
    engine::Input::StartRecording();
    InputReplay::StartLevel(gid, seed);
    LevelBot* bot = engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
    bot->choice = LevelBot::Choice::Goals;
    bot->SeedTieBreaks(seed);
    bot->byPointer = true;
    bot->maxMoves = maxMoves;
    return bot;
  }

  // What a recording and its replay gave.
  struct Replayed {
    InputReplay recorded, loaded;
    uint64_t played = 0, replayed = 0;
  };
  // Ends the recording, saves it as `name`, and replays the file from a
  // fresh start, without the bot, in the reference window.
  void SaveAndReplay(int32_t gid, uint64_t seed, const std::string& name, Replayed& out) {
    out.recorded = InputReplay::Made(gid, seed, engine::Time::FrameCount(), engine::Input::StopRecording());
    out.played = GameDigest::State();
    const std::string file = (data.Path() / name).string();
    ASSERT_TRUE(out.recorded.Save(file));
    Fresh();
    ASSERT_EQ(engine::Screen::Width(), engine::Screen::kDesignWidth);
    std::string error;
    ASSERT_TRUE(InputReplay::Load(file, out.loaded, error)) << error;
    ASSERT_TRUE(out.loaded.Play(out.replayed, error)) << error;
    EXPECT_EQ(engine::Time::FrameCount(), out.recorded.frames);
  }

  storetest::TempFolder data;
};

}  // namespace

// The game sees only the reference canvas: standing for a window of any
// size (the headless backend's screen) plays every game to the same digests.
struct Window {
  int width, height;
};

std::string WindowName(const testing::TestParamInfo<Window>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class DeterminismWindowTest : public DeterminismTest, public testing::WithParamInterface<Window> {};

TEST_P(DeterminismWindowTest, BotGamesMatchTheKeptDigestsTurnByTurn) {
  const char* update = std::getenv("GAME_UPDATE_DIGESTS");
  const Window window = GetParam();
  const bool reference = window.width == engine::Screen::kDesignWidth && window.height == engine::Screen::kDesignHeight;
  // The kept digests are written from the reference window alone.
  const bool rewrite = update != nullptr && std::string(update) == "1" && reference;
  const std::map<std::string, Record> kept = ReadDigests();
  std::map<std::string, Record> played;
  bool first = true;
  for (const Game& g : kGames) {
    if (!first) Fresh();
    first = false;
    engine::Screen::SetSize(window.width, window.height);
    const Record r = Play(g);
    played[Key(g)] = r;
    if (rewrite) continue;
    const auto it = kept.find(Key(g));
    if (it == kept.end()) {
      ADD_FAILURE() << "no kept digests for level " << g.gid << " seed " << g.seed
                    << " (GAME_UPDATE_DIGESTS=1 writes them)";
      continue;
    }
    const Record& want = it->second;
    size_t turn = 0;
    while (turn < r.turns.size() && turn < want.turns.size() && r.turns[turn] == want.turns[turn]) ++turn;
    if (turn < r.turns.size() || turn < want.turns.size())
      ADD_FAILURE() << "level " << g.gid << " seed " << g.seed << ": turn " << turn + 1
                    << " is the first that differs (" << r.turns.size() << " turns played, " << want.turns.size()
                    << " kept)";
    else
      EXPECT_EQ(r.end, want.end) << "level " << g.gid << " seed " << g.seed << ": every turn matches, the end differs";
  }
  if (rewrite) WriteDigests(played);
}

INSTANTIATE_TEST_SUITE_P(Windows, DeterminismWindowTest,
                         testing::Values(Window{720, 1280}, Window{538, 956}, Window{720, 1560}, Window{1280, 720}),
                         WindowName);

// The digest sees the whole board: a change to any one of these is a new digest.
TEST_F(DeterminismTest, TheDigestSeesHitPointsDropListPlacesAndBothRandomSources) {
  InputReplay::StartLevel(kCrunkyLevel, 1);
  ASSERT_GE(engine::Engine::StepUntil([] { return GameMain::main != nullptr && ControlAssistant::CanSwipe(); },
                                      kFrameCap),
            0);
  BoardManager* board = BoardManager::main;
  Crunky* crunky = nullptr;
  SlotGenerator* source = nullptr;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (Slot* cell = board->GetSlot(x, y)) {
        if (crunky == nullptr) crunky = dynamic_cast<Crunky*>(cell->GetBlock());
        if (source == nullptr) source = cell->gameObject()->GetComponent<SlotGenerator>();
      }
  ASSERT_NE(crunky, nullptr);
  ASSERT_NE(source, nullptr);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a crunky's hit points", [crunky] { crunky->level += 1; }},
      {"a refill source's place in its drop list", [source] { source->generatorDropIndex += 1; }},
      {"the gameplay source", [] { engine::Random::Gameplay().NextUInt(); }},
      {"the cosmetic source", [] { engine::Random::Cosmetic().NextUInt(); }},
  };
  for (const Case& c : cases) {
    const uint64_t before = GameDigest::State();
    c.change();
    EXPECT_NE(GameDigest::State(), before) << c.what;
  }
}

TEST(GameDigestTest, FnvOneAHoldsItsPublishedValues) {
  EXPECT_EQ(GameDigest::Fnv1a64(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(GameDigest::Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(GameDigest::Fnv1a64("foobar"), 0x85944171f73967e8ull);
}

// The bot's choice among equal moves is its own draw: making a move leaves
// the gameplay source where the game left it, so the game's draws do not
// hang on who (or what) moved.
TEST_F(DeterminismTest, TheBotsTieBreaksLeaveTheGameplaySourceAlone) {
  engine::Random::Gameplay().Seed(1);
  MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 1);
  engine::SceneManager::Load(GameScene::kName);
  LevelBot* bot = engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
  bot->choice = LevelBot::Choice::Goals;
  bot->SeedTieBreaks(1);
  bot->maxMoves = 0;  // watches until the board takes moves
  ASSERT_GE(engine::Engine::StepUntil(
                [] { return ControlAssistant::CanSwipe() && !AnimationAssistant::main->Swaping(); }, kFrameCap),
            0);
  bot->maxMoves = 1;
  engine::Random before = engine::Random::Gameplay();
  bot->Update();
  ASSERT_EQ(bot->movesMade, 1);
  EXPECT_EQ(engine::Random::Gameplay().NextUInt(), before.NextUInt());
}

// A short game whose moves go in as mouse drags is recorded at the input
// layer in a window, saved, and replayed from the file without the bot in
// the reference window: the same game. The drags land on the recording
// window's whole pixels, and the file keeps them as canvas points.
class RecordingWindowTest : public DeterminismTest, public testing::WithParamInterface<Window> {};

TEST_P(RecordingWindowTest, RecordedInputReplaysToTheSameDigest) {
  constexpr int32_t kGid = 6;
  constexpr uint64_t kSeed = 3;
  constexpr int kMoves = 4;
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  LevelBot* bot = StartRecording(kGid, kSeed, kMoves);
  // Until the last drag has made its move and the board takes moves again.
  const int32_t levelMoves = MapData::main->moveCount;
  ASSERT_GE(engine::Engine::StepUntil(
                [levelMoves] {
                  return GameMain::main != nullptr && GameMain::main->MoveCount() == levelMoves - kMoves &&
                         ControlAssistant::CanSwipe() && !AnimationAssistant::main->Swaping();
                },
                kFrameCap),
            0)
      << "the drags did not make " << kMoves << " moves";
  EXPECT_EQ(bot->movesMade, kMoves);
  Replayed r;
  SaveAndReplay(kGid, kSeed, "game.replay", r);
  if (HasFatalFailure()) return;
  EXPECT_EQ(r.recorded.events.size(), static_cast<size_t>(3 * kMoves));
  EXPECT_EQ(r.loaded.events, r.recorded.events);
  EXPECT_EQ(GameDigest::Hex(r.replayed), GameDigest::Hex(r.played));
}

INSTANTIATE_TEST_SUITE_P(Windows, RecordingWindowTest, testing::Values(Window{720, 1280}, Window{538, 956}),
                         WindowName);

// The continue popup of a loss lays out by the window's shape: its close
// button and where its panel comes to rest move in a landscape window. A
// recording that gives up there in a landscape window replays in a
// portrait one to the same end, as the replay lays the popup out for the
// window the file names.
TEST_F(DeterminismTest, AGiveUpTappedInALandscapeWindowReplaysInAPortraitOne) {
  constexpr int32_t kGid = kLostLevel;
  constexpr uint64_t kSeed = 1;
  engine::Screen::SetSize(1280, 720);
  StartRecording(kGid, kSeed, 1000);
  const auto continuePopup = [] {
    Popup* open = popuptest::Find(PopupType::PopupGameOver);
    if (open == nullptr) open = popuptest::Find(PopupType::PopupGameOverCollectInfo);
    return dynamic_cast<PopupGameOver*>(open);
  };
  ASSERT_GE(engine::Engine::StepUntil([&] { return continuePopup() != nullptr; }, kFrameCap), 0)
      << "level " << kGid << " was not lost";
  engine::Engine::StepFrames(2 * popuptest::kSettleFrames);  // its slide has ended
  engine::RectTransform* close = continuePopup()->PosButtonCancel.Get();
  ASSERT_NE(close, nullptr);
  const engine::Rect rect = close->ScreenRect();
  const engine::Vec2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
  engine::Input::QueueMouseButton(0, true, at);
  engine::Engine::Step();
  engine::Input::QueueMouseButton(0, false, at);
  engine::Engine::StepFrames(2 * popuptest::kSettleFrames);
  ASSERT_EQ(continuePopup(), nullptr) << "the give-up was not heard";
  ASSERT_NE(GameMain::main, nullptr);
  ASSERT_TRUE(GameMain::main->outOfGame);
  Replayed r;
  SaveAndReplay(kGid, kSeed, "giveup.replay", r);
  if (HasFatalFailure()) return;
  EXPECT_EQ(r.loaded.windowWidth, 1280);
  EXPECT_EQ(r.loaded.windowHeight, 720);
  EXPECT_EQ(continuePopup(), nullptr) << "the give-up missed the close button";
  ASSERT_NE(GameMain::main, nullptr);
  EXPECT_TRUE(GameMain::main->outOfGame);
  EXPECT_EQ(GameDigest::Hex(r.replayed), GameDigest::Hex(r.played));
}

// A file of the time before recordings named their window plays in the
// window at hand, as it did then.
TEST_F(DeterminismTest, ARecordingWithoutAWindowLineLaysOutForTheWindowAtHand) {
  InputReplay r = InputReplay::Made(6, 1, 0, {});
  r.windowWidth = r.windowHeight = 0;
  const std::string file = (data.Path() / "old.replay").string();
  ASSERT_TRUE(r.Save(file));
  InputReplay loaded;
  std::string error;
  ASSERT_TRUE(InputReplay::Load(file, loaded, error)) << error;
  EXPECT_EQ(loaded.windowWidth, 0);
  engine::Screen::SetSize(1280, 720);
  engine::Screen::HoldLayoutSize(720, 1280);
  uint64_t digest = 0;
  ASSERT_TRUE(loaded.Play(digest, error)) << error;
  EXPECT_EQ(engine::Screen::LayoutWidth(), 1280);
  EXPECT_EQ(engine::Screen::LayoutHeight(), 720);
}

TEST(InputReplayTest, AFileWithoutItsHeaderOrWithABadEventIsRefused) {
  storetest::TempFolder folder;
  const auto write = [&](const std::string& text) {
    const std::string path = (folder.Path() / "r.txt").string();
    std::ofstream(path) << text;
    return path;
  };
  const std::string header =
      "canvas 720 1280\nbuild " + InputReplay::ThisBuild() + "\ntables " + InputReplay::ThisTables() + "\n";
  InputReplay r;
  std::string error;
  EXPECT_FALSE(InputReplay::Load((folder.Path() / "none.txt").string(), r, error));
  EXPECT_FALSE(InputReplay::Load(write(header + "level 6\nseed 1\n4 mouse 1 2\n"), r, error)) << "no frames line";
  EXPECT_FALSE(InputReplay::Load(write("level 6\nseed 1\nframes 9\n4 mouse 1 2\n"), r, error)) << "no build line";
  EXPECT_NE(error.find("build"), std::string::npos) << error;
  ASSERT_TRUE(InputReplay::Load(write(header + "level 6\nseed 1\nframes 9\n4 mouse 1 2\n4 wiggle 3\n"), r, error));
  uint64_t digest = 0;
  EXPECT_FALSE(r.Play(digest, error));
  EXPECT_NE(error.find("wiggle"), std::string::npos) << error;
}

// A recording this build cannot play as it was played says why and plays nothing.
TEST(InputReplayTest, ARecordingOfAnotherCanvasBuildOrTablesIsRefusedWithTheReason) {
  struct Case {
    const char* what;
    void (*change)(InputReplay&);
    const char* said;
  };
  const Case cases[] = {
      {"canvas", [](InputReplay& r) { r.canvasWidth = 1080; }, "canvas of 1080x1280"},
      {"build", [](InputReplay& r) { r.build = "7-0123abcd"; }, "build 7-0123abcd"},
      {"tables", [](InputReplay& r) { r.tables = "game=3"; }, "tables game=3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputReplay r = InputReplay::Made(6, 1, 9, {"4 mouse 1 2"});
    std::string error;
    ASSERT_TRUE(r.Matches(error)) << error;
    c.change(r);
    EXPECT_FALSE(r.Matches(error));
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    uint64_t digest = 0;
    error.clear();
    EXPECT_FALSE(r.Play(digest, error));
    EXPECT_FALSE(engine::Input::Replaying()) << "nothing is queued";
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
  }
}

// A level started for a recording hears taps on the HUD as the app does: the
// hammer arms from its bar button.
TEST_F(DeterminismTest, ALevelStartedForARecordingAnswersTheBoosterBar) {
  InputReplay::StartLevel(53, 1);
  ASSERT_GE(engine::Engine::StepUntil(
                [] { return GameMain::main != nullptr && ControlAssistant::CanSwipe() && GameMain::main->CanIWait(); },
                kFrameCap),
            0);
  InGameUIOrientationPortrait* layout = CPanelGameUI::Instance()->varPortrait.Get();
  ASSERT_NE(layout, nullptr);
  engine::GameObject* hammer = layout->boosterUI.at(0).Get();
  ASSERT_NE(hammer, nullptr);
  auto* control = hammer->GetComponent<ButtonBooster>();
  ASSERT_NE(control, nullptr);
  // A press and release on the button, as a mouse gives them.
  const engine::Rect r = engine::RectTransform::Of(hammer)->ScreenRect();
  const engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::QueueMouseButton(0, true, at);
  engine::Input::QueueMouseButton(0, false, at);
  engine::Engine::StepFrames(10);
  EXPECT_TRUE(control->booster->onSelect);
}
