// The level editor against the development server, in this process: its
// screen built as the editor build builds it, driven by taps through the
// event system, every request answered by the server's own rows.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DevServer.h"
#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "board/GameMain.h"
#include "data/PlayerDataManager.h"
#include "editor/MapToolManager.h"
#include "editor/MapToolMainMenu.h"
#include "editor/MapToolMessages.h"
#include "editor/MapToolOptionMenu.h"
#include "editor/MapToolTopMenu.h"
#include "engine/DataFolder.h"
#include "engine/Dropdown.h"
#include "engine/EventTrigger.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/StoreTestSupport.h"
#include "engine/TextFonts.h"
#include "engine/Toggle.h"
#include "foundation/LocalizingStringManager.h"
#include "level/LevelRowMaker.h"
#include "net/EditorKey.h"
#include "net/NetTestBase.h"
#include "platform/SocialSdk.h"
#include "support/PopupProbe.h"
#include "ui/PopupCommon.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneMapTool.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;

constexpr int kMaxFrames = 4000;

class MapToolTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::DataFolder::SetPath(data.Path().string());
    // A case of a table starts on a fresh server.
    std::filesystem::remove_all(data.Path() / EditorKey::kFolder);
    saves = 0;
    refuseSave = offlineAfterSave = wrongKeyAfterSave = 0;
    offline = false;
    pushed = 0;
    requests.clear();
    devserver::DevServer::Options options;
    options.dataFolder = data.Path() / EditorKey::kFolder;
    options.seedFolder = GAME_TABLE_SOURCE_DIR;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex);
      requests.push_back(line);
      logged.notify_all();
    };
    dev = std::make_unique<devserver::DevServer>(options);
    dev->Store().insideSave = [this] {
      const int save = ++saves;
      if (save == refuseSave) throw std::runtime_error("refused for the test");
      if (save == offlineAfterSave) offline = true;
      if (save == wrongKeyAfterSave) std::ofstream(devserver::DevServer::KeyPath(data.Path() / EditorKey::kFolder)) << "wrong";
    };
    dev->Start();
    UseServerAddress(dev->BaseUrl());
    GameWiring::Install();
    // Asked once per command pushed: those not dropped reach the server.
    NetworkManager::hooks.currentNetStatus = [this] {
      if (!offline) ++pushed;
      return static_cast<int>(offline ? platform::ReachabilityStatus::Offline : platform::ReachabilityStatus::NetVerified);
    };
    engine::Screen::SetSize(SceneMapTool::kCanvasWidth, SceneMapTool::kCanvasHeight);
    popuptest::EnsureEventSystem();
    // The fonts, as the editor build's start installs them.
    SceneFirstLoad::InstallFonts(*LocalizingStringManager::Instance());
    PlayerDataManager::Instance();
    UIManager::Instance();
    PopupManager::Instance();
    GameScene::Register();
    SceneMapTool::Register();
  }
  void TearDown() override {
    platform::HttpClient::AbortAll();
    dev.reset();
    NetTest::TearDown();
    engine::DataFolder::ResetForTests();
  }

  // Opens the editor as its build does and waits for its load at start.
  void OpenEditor() {
    engine::SceneManager::Load(SceneMapTool::kName);
    engine::Engine::Step();  // its first frame sends the load
    Settle();
    ASSERT_NE(Manager(), nullptr);
    ASSERT_TRUE(Manager()->loaded);
  }
  static MapToolManager* Manager() { return MapToolManager::Existing(); }
  static MapToolTopMenu* Top() { return Manager()->topMenu; }
  static MapData& Level() { return *MapData::main; }

  // Steps until the veil is down (faded out) and nothing is in flight.
  void Settle() {
    ASSERT_GE(nettest::StepFramesUntil(
                  [] {
                    const UIManager* ui = UIManager::Live();
                    const UIModalLoading* veil = ui != nullptr ? ui->modalLoading.Get() : nullptr;
                    const bool down = ui == nullptr || (!ui->IsModalLoading && (veil == nullptr || !veil->gameObject()->ActiveSelf()));
                    return down && platform::HttpClient::ActiveCount() == 0;
                  },
                  kMaxFrames),
              0);
    nettest::StepNetFrames(2);
    // The server logs a request just after answering it, on its own thread.
    std::unique_lock lock(mutex);
    EXPECT_TRUE(logged.wait_for(lock, std::chrono::duration<double>(nettest::kNetPatienceSeconds), [this] { return requests.size() >= pushed; }));
  }

  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex);
    return requests;
  }
  // The server logs each request after its answer, so two in a row may be
  // logged the other way round: what was sent is counted, not ordered.
  static std::map<std::string, int> Counted(const std::vector<std::string>& lines) {
    std::map<std::string, int> counts;
    for (const std::string& line : lines) ++counts[line];
    return counts;
  }
  std::vector<std::string> RequestsSince(size_t from) {
    const std::vector<std::string> all = Requests();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }

  // Chooses the picker's entry as a designer does: open it, scroll the
  // wheel until the entry is in view, tap it.
  static void Choose(engine::Dropdown* picker, int index) {
    popuptest::Tap(picker->gameObject());
    for (int turn = 0; turn < 60; ++turn) {
      GameObject* list = picker->List();
      ASSERT_NE(list, nullptr);
      GameObject* item = popuptest::FindDeep(list, "Item " + std::to_string(index));
      GameObject* view = popuptest::FindDeep(list, "Viewport");
      ASSERT_NE(item, nullptr);
      const engine::Rect r = engine::RectTransform::Of(item)->ScreenRect();
      const float middle = r.y + r.height / 2;
      if (view == nullptr) {
        popuptest::TapAt({r.x + r.width / 2, middle});
        return;
      }
      const engine::Rect v = engine::RectTransform::Of(view)->ScreenRect();
      if (r.y >= v.y - 1 && r.y + r.height <= v.y + v.height + 1) {
        popuptest::TapAt({r.x + r.width / 2, middle});
        return;
      }
      engine::Input::QueueMouseMove({v.x + v.width / 2, v.y + v.height / 2});
      engine::Input::QueueMouseWheel({0, middle > v.y + v.height / 2 ? 1.0f : -1.0f});
      engine::Engine::Step();
    }
    FAIL() << "entry " << index << " never came into view";
  }
  static void Press(const char* button) { popuptest::Tap(popuptest::FindDeep(Manager()->gameObject(), button)); }
  // The message of the open common popup of the kind, "" when none.
  static std::string PopupMessage(PopupType type) {
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    Popup* popup = popuptest::Find(type);
    if (popup == nullptr) return "";
    const auto* common = popup->gameObject()->GetComponent<PopupCommon>();
    return common != nullptr && common->TextMessage != nullptr ? common->TextMessage->text : "";
  }
  static std::string MessageLine() { return Manager()->TextMessageLog->text; }

  // A Score level of three sub-boards on the server, board n with colour n in its corner.
  void PutThreeBoardLevel(int32_t gid) {
    MapData model;
    model.gid = gid;
    for (int i = 0; i < 2; ++i) model.AddNewSubMap();
    PacketGameLevelData row = LevelRowMaker::LevelRow(model);
    ASSERT_FALSE(dev->Store().SaveLevel(row, true));
    for (int n = 1; n <= 3; ++n) {
      MapBoardData board;
      board.chips.At(0, 0) = n;
      int32_t mid = 0;
      ASSERT_FALSE(dev->Store().SaveMap(LevelRowMaker::MapRow(gid, 0, GoalTarget::Score, board), mid));
    }
  }

  storetest::TempFolder data;
  std::unique_ptr<devserver::DevServer> dev;
  std::mutex mutex;
  std::vector<std::string> requests;
  std::atomic<int> saves{0};
  std::atomic<int> refuseSave{0}, offlineAfterSave{0}, wrongKeyAfterSave{0};
  std::atomic<bool> offline{false};
  std::atomic<size_t> pushed{0};
  std::condition_variable logged;
};

// The episode list names each episode's levels; the level list marks a
// level with no goal assigned.
TEST_F(MapToolTest, EpisodeAndLevelLabels) {
  EXPECT_EQ(MapToolTopMenu::EpisodeLabel(1), "1 (1~45)");
  EXPECT_EQ(MapToolTopMenu::EpisodeLabel(2), "2 (46~90)");
  EXPECT_EQ(MapToolTopMenu::EpisodeLabel(4), "4 (136~180)");
  LevelCatalogue rows;
  PacketGameLevelData unassigned;
  unassigned.gid = 7;
  unassigned.game_mode = -1;
  PacketGameLevelData score;
  score.gid = 8;
  rows.ReceiveServerGameData({unassigned, score});
  EXPECT_EQ(MapToolTopMenu::LevelLabel(rows, 7), "LEVEL 7 X");
  EXPECT_EQ(MapToolTopMenu::LevelLabel(rows, 8), "LEVEL 8");
  EXPECT_EQ(MapToolTopMenu::LevelLabel(rows, 9), "LEVEL 9");

  // Loaded: the first entry of episode 1 is level 1, entry 44 of episode 2 level 90.
  OpenEditor();
  engine::Dropdown* episodes = Top()->DropDownEpisode.Get();
  engine::Dropdown* levels = Top()->DropDownLevel.Get();
  EXPECT_EQ(episodes->options, (std::vector<std::string>{"1 (1~45)", "2 (46~90)"}));
  ASSERT_EQ(levels->options.size(), 45u);
  EXPECT_EQ(levels->options.front(), "LEVEL 1");
  EXPECT_EQ(Level().gid, 1);
  Choose(episodes, 1);
  EXPECT_EQ(levels->options[44], "LEVEL 90");
  EXPECT_EQ(Level().gid, 46);
  Choose(levels, 44);
  EXPECT_EQ(Level().gid, 90);
  EXPECT_TRUE(Level().isNewLevel) << "the server has no level 90";
}

// The fixed messages draw with the fonts the editor has.
TEST_F(MapToolTest, EveryFixedMessageDraws) {
  OpenEditor();
  for (const char* message :
       {MapToolMessages::kNoSuchEpisode, MapToolMessages::kCopiedFormat, MapToolMessages::kPastedFormat,
        MapToolMessages::kSaveAsk, MapToolMessages::kNewEpisodeAsk, MapToolMessages::kNoBackTile})
    EXPECT_EQ(engine::TextFonts::Undrawable(message, ""), std::u32string()) << message;
}

TEST_F(MapToolTest, TheResetSetsTheEditorDefaults) {
  OpenEditor();
  MapData& level = Level();
  level.target = GoalTarget::Jelly;
  level.moveCount = level.orgMoveCount = 9;
  level.scorePoint = {1, 2, 3};
  level.AddNewSubMap();
  Manager()->MapDataReset();
  EXPECT_EQ(level.target, GoalTarget::Score);
  EXPECT_EQ(level.moveCount, 30);
  EXPECT_EQ(level.orgMoveCount, 30);
  EXPECT_EQ(level.reducingMoveCount, 0);
  EXPECT_EQ(level.scorePoint, (std::array<int, 3>{1000, 3000, 5000}));
  EXPECT_EQ(level.dropBringDownProb, (std::array<int, 3>{33, 33, 34}));
  EXPECT_EQ(level.collectBlocks[0], MapDataCollectBlock("O2.1", 555));
  for (size_t i = 1; i < level.collectBlocks.size(); ++i) EXPECT_EQ(level.collectBlocks[i], MapDataCollectBlock());
  ASSERT_EQ(level.SubMapCount(), 1);
  EXPECT_EQ(level.currentBoardDataIndex, 0);
  const MapBoardData& board = level.CurrentMapBoardData();
  ASSERT_EQ(board.dicGeneratorDropBlock.size(), 9u);
  for (int x = 0; x < 9; ++x) EXPECT_TRUE(board.dicGeneratorDropBlock.contains(BoardPosition(x, 8))) << x;
  EXPECT_EQ(Top()->DropDownMoveCount->Value(), 29);
}

// With three episodes on the server, a new episode inserts levels 136 to
// 180 one request at a time, then loads everything again.
TEST_F(MapToolTest, ANewEpisodeAfterThree) {
  PutThreeBoardLevel(100);
  OpenEditor();
  ASSERT_EQ(Top()->DropDownEpisode->options.size(), 3u);
  const size_t before = Requests().size();
  Press("ButtonNewEpisode");
  ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonYesNo, "ButtonOK"));
  Settle();

  EXPECT_EQ(Counted(RequestsSince(before)), (std::map<std::string, int>{{"POST /save_game 200", 45},
                                                                         {"POST /save_map 200", 45},
                                                                         {"POST /load_game 200", 1},
                                                                         {"POST /load_map 200", 1}}));
  const LevelCatalogue& rows = Manager()->catalogue;
  for (int32_t gid = 136; gid <= 180; ++gid) {
    ASSERT_TRUE(rows.HasLevel(gid)) << gid;
    EXPECT_EQ(rows.dicServerGameData.at(gid).game_mode, -1);
    ASSERT_EQ(rows.dicArrayServerMapData.at(gid).size(), 1u);
    EXPECT_TRUE(rows.dicArrayServerMapData.at(gid).front().has_value());
  }
  EXPECT_FALSE(rows.HasLevel(135));
  EXPECT_FALSE(rows.HasLevel(181));
  EXPECT_EQ(Top()->DropDownEpisode->options.back(), "4 (136~180)");
}

// A Score level of three server boards saved with its second shown keeps
// only that one: the update, the clear-all, one insert, the reload.
TEST_F(MapToolTest, SavingAScoreLevelOfThreeBoardsKeepsTheShownOne) {
  PutThreeBoardLevel(61);
  OpenEditor();
  Choose(Top()->DropDownEpisode.Get(), 1);
  Choose(Top()->DropDownLevel.Get(), 15);
  ASSERT_EQ(Level().gid, 61);
  ASSERT_EQ(Level().SubMapCount(), 3);
  Level().currentBoardDataIndex = 1;
  const size_t before = Requests().size();
  Press("ButtonSaveMobile");
  EXPECT_EQ(PopupMessage(PopupType::PopupCommonYesNo), "[Mobile] Save ?");
  ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonYesNo, "ButtonOK"));
  Settle();

  EXPECT_EQ(Counted(RequestsSince(before)), (std::map<std::string, int>{{"POST /save_game 200", 1},
                                                                         {"POST /save_map 200", 2},
                                                                         {"POST /load_game 200", 1},
                                                                         {"POST /load_map 200", 1}}));
  EXPECT_EQ(MessageLine(), "MapData Saved");
  ASSERT_EQ(Level().SubMapCount(), 1);
  EXPECT_FALSE(Level().listBoardData[0]->isNewMap);
  EXPECT_EQ(Level().receivedServerMapCount, 1);
  const auto& stored = Manager()->catalogue.dicArrayServerMapData.at(61);
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_TRUE(stored[0].has_value());
  EXPECT_EQ(MapBoardData(*stored[0]).chips.At(0, 0), 2);
  EXPECT_EQ(dev->Store().Maps(61).size(), 1u);
}

// A failure at any step ends the save there: the veil goes, the alarm says
// why, and what was not confirmed stays to be saved again.
TEST_F(MapToolTest, ASaveStopsAtItsFirstFailedStep) {
  struct Case {
    const char* what;
    int refuse, offlineAfter, wrongKeyAfter;
    size_t sent;
    const char* message;
    bool newMarksLeft;
  };
  const Case cases[] = {
      {"save_game refused", 1, 0, 0, 1, "Save game data error", true},
      {"clear-all refused", 2, 0, 0, 2, "Clear map data error", true},
      {"save_map refused", 3, 0, 0, 3, "Save map data error", true},
      {"save_game dropped", 0, -1, 0, 0, "No answer from the server (Network)", true},
      {"clear-all dropped", 0, 1, 0, 1, "No answer from the server (Network)", true},
      {"reload dropped", 0, 3, 0, 3, "No answer from the server (Network)", false},
      {"reload refused", 0, 0, 3, 4, "Reload game data error (Network)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    PutThreeBoardLevel(61);
    OpenEditor();
    Choose(Top()->DropDownEpisode.Get(), 1);
    Choose(Top()->DropDownLevel.Get(), 15);
    Level().currentBoardDataIndex = 1;
    saves = 0;
    refuseSave = c.refuse;
    offlineAfterSave = c.offlineAfter;
    wrongKeyAfterSave = c.wrongKeyAfter;
    if (c.offlineAfter < 0) offline = true;
    const size_t before = Requests().size();
    Press("ButtonSaveMobile");
    ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonYesNo, "ButtonOK"));
    Settle();
    EXPECT_EQ(RequestsSince(before).size(), c.sent);
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading);
    const std::string message = PopupMessage(PopupType::PopupCommonAlarm);
    EXPECT_TRUE(message.starts_with(c.message)) << message;
    EXPECT_NE(MessageLine(), "MapData Saved");
    EXPECT_EQ(Level().listBoardData[0]->isNewMap, c.newMarksLeft);
  }
}

// A failed load leaves the editor "not loaded": save, play and a new
// episode are off until a retry loads every level.
TEST_F(MapToolTest, AFailedLoadOffersARetry) {
  offline = true;
  engine::SceneManager::Load(SceneMapTool::kName);
  engine::Engine::Step();
  Settle();
  EXPECT_FALSE(Manager()->loaded);
  EXPECT_FALSE(Top()->ButtonSaveMobile->Interactable());
  EXPECT_FALSE(Top()->ButtonPlay->Interactable());
  EXPECT_FALSE(Top()->ButtonNewEpisode->Interactable());
  EXPECT_EQ(MessageLine(), "Levels not loaded");
  offline = false;
  ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonYesNo, "ButtonOK"));
  Settle();
  EXPECT_TRUE(Manager()->loaded);
  EXPECT_TRUE(Top()->ButtonNewEpisode->Interactable());
  EXPECT_EQ(Top()->DropDownEpisode->options.size(), 2u);
}

// Each mode entry sets the goal; only NotAssign turns save and play off;
// the move entry sets both counts; scores take what is typed.
TEST_F(MapToolTest, TheModeMoveAndScoreEntries) {
  OpenEditor();
  const auto shownPanel = [] {
    std::string shown;
    for (const auto* panel : {&Top()->ModeSubMenuBringDown, &Top()->ModeSubMenuPennivale, &Top()->ModeSubMenuRescueVS,
                              &Top()->ModeSubMenuBonus, &Top()->ModeSubMenuDigging})
      if (panel->Get()->ActiveSelf()) shown += panel->Get()->Name();
    return shown;
  };
  struct Case {
    int entry;
    GoalTarget target;
    const char* panel;
  };
  for (const Case& c : {Case{0, GoalTarget::NotAssign, ""}, Case{1, GoalTarget::Score, ""},
                        Case{2, GoalTarget::BringDown, "ModeSubMenuBringDown"},
                        Case{3, GoalTarget::Pennivale, "ModeSubMenuPennivale"},
                        Case{7, GoalTarget::BonusRoulette, "ModeSubMenuBonus"},
                        Case{8, GoalTarget::BonusScore, "ModeSubMenuBonus"},
                        Case{10, GoalTarget::Digging, "ModeSubMenuDigging"},
                        Case{11, GoalTarget::CollectCracker, "ModeSubMenuBringDown"}}) {
    SCOPED_TRACE(c.entry);
    Choose(Top()->DropDownGameMode.Get(), c.entry);
    EXPECT_EQ(Level().target, c.target);
    EXPECT_EQ(shownPanel(), c.panel);
    EXPECT_EQ(Top()->ButtonSaveMobile->Interactable(), c.target != GoalTarget::NotAssign);
    EXPECT_EQ(Top()->ButtonPlay->Interactable(), c.target != GoalTarget::NotAssign);
  }

  Choose(Top()->DropDownMoveCount.Get(), 11);
  EXPECT_EQ(Level().moveCount, 12);
  EXPECT_EQ(Level().orgMoveCount, 12);

  // Each key writes what the field holds; emptied, it leaves the last value.
  engine::InputField* score = Top()->InputTextScore[1].Get();
  const std::string shown = score->GetText();
  ASSERT_EQ(shown, std::to_string(Level().scorePoint[1]));
  popuptest::Tap(score->gameObject());
  for (size_t i = 0; i < shown.size(); ++i) {
    engine::Input::QueueKey(engine::KeyCode::Backspace, true);
    engine::Engine::Step();
    engine::Input::QueueKey(engine::KeyCode::Backspace, false);
    engine::Engine::Step();
  }
  EXPECT_EQ(score->GetText(), "");
  EXPECT_EQ(Level().scorePoint[1], shown[0] - '0');
  engine::Input::QueueText("4x2");
  engine::Engine::Step();
  EXPECT_EQ(Level().scorePoint[1], 42);
}

// A road level needs a back tile on every sub-board; a test play of any
// other level starts from a copy and comes back to the level as it was,
// sending nothing of the play anywhere.
TEST_F(MapToolTest, ATestPlayIsRefusedWithoutBackTilesAndComesBackToTheLevelAsItWas) {
  OpenEditor();
  Choose(Top()->DropDownLevel.Get(), 2);
  ASSERT_EQ(Level().gid, 3);
  MapData* edited = MapData::main.get();
  const GoalTarget target = edited->target;
  edited->target = GoalTarget::Pennivale;
  edited->AddNewSubMap();
  edited->AddNewSubMap();
  edited->listBoardData[0]->rockCandyTile.At(1, 1) = 1;
  edited->listBoardData[2]->rockCandyTile.At(4, 4) = 1;
  Press("ButtonPlay");
  EXPECT_EQ(PopupMessage(PopupType::PopupCommonAlarm), "0 BackTile");
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::MapTool);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupCommonAlarm, "ButtonOK"));

  // Level 3 as the server has it, with the designer's edit of its moves.
  Choose(Top()->DropDownLevel.Get(), 1);
  Choose(Top()->DropDownLevel.Get(), 2);
  edited = MapData::main.get();
  ASSERT_EQ(edited->target, target);
  Choose(Top()->DropDownMoveCount.Get(), 11);
  const PacketGameLevelData levelRow = LevelRowMaker::LevelRow(*edited);
  std::vector<PacketGameMapData> boardRows;
  for (const auto& board : edited->listBoardData)
    boardRows.push_back(LevelRowMaker::MapRow(edited->gid, 1, edited->target, *board));
  const int shown = edited->currentBoardDataIndex;
  platform::SocialSdk::ClearLoggedEvents();
  const int32_t currentLevel = PlayerDataManager::Instance()->CurrentLevelNo;
  const size_t before = Requests().size();

  Press("ButtonPlay");
  ASSERT_GE(engine::Engine::StepUntil([] { return GameMain::main != nullptr && GameMain::main->isPlaying; }, 600), 0);
  EXPECT_EQ(SceneControlManager::CurrentSceneType, SceneType::Game);
  EXPECT_NE(MapData::main.get(), edited) << "the game plays a copy";
  EXPECT_EQ(GameMain::main->MoveCount(), 12);
  engine::Engine::StepFrames(100);
  GameMain::main->ForceQuitProgress(false);
  ASSERT_GE(engine::Engine::StepUntil(
                [] { return SceneControlManager::CurrentSceneType == SceneType::MapTool && !SceneControlManager::IsLoadingScene; },
                600),
            0);

  EXPECT_EQ(MapData::main.get(), edited);
  EXPECT_EQ(LevelRowMaker::LevelRow(*edited), levelRow);
  for (size_t i = 0; i < boardRows.size(); ++i)
    EXPECT_EQ(LevelRowMaker::MapRow(edited->gid, 1, edited->target, *edited->listBoardData[i]), boardRows[i]) << i;
  EXPECT_EQ(edited->currentBoardDataIndex, shown);
  EXPECT_EQ(engine::Screen::CanvasWidth(), SceneMapTool::kCanvasWidth);
  EXPECT_TRUE(platform::SocialSdk::LoggedEvents().empty());
  EXPECT_EQ(PlayerDataManager::Instance()->CurrentLevelNo, currentLevel);
  EXPECT_EQ(RequestsSince(before), std::vector<std::string>{}) << "no level log";
}

// The save question is drawn over the board's cells, not under them.
TEST_F(MapToolTest, TheSaveQuestionIsDrawnOverTheBoard) {
  OpenEditor();
  Press("ButtonSaveMobile");
  engine::Engine::StepFrames(30);
  struct Order : engine::DrawList {
    int draws = 0, lastCell = -1, question = -1;
    void BeginCamera(const engine::Rect&, bool, engine::Color) override {}
    void Sprite(const engine::SpriteDraw& d) override {
      if (d.sprite.starts_with("cell/")) lastCell = draws;
      ++draws;
    }
    void Polyline(const std::vector<engine::Vec2>&, float, engine::Color) override {}
    void Text(const engine::TextDraw& d) override {
      if (d.text == "[Mobile] Save ?") question = draws;
      ++draws;
    }
    void FillRect(const engine::Rect&, engine::Color) override {}
  } order;
  engine::RenderPipeline::Render(order);
  ASSERT_GE(order.question, 0);
  ASSERT_GE(order.lastCell, 0);
  EXPECT_GT(order.question, order.lastCell);
}

}  // namespace

namespace {

// Copy keeps a level's number; paste rebuilds the edited level from the
// copied one's rows, under its own number, and nothing reaches the server.
TEST_F(MapToolTest, PasteRebuildsTheEditedLevelFromTheCopiedOne) {
  OpenEditor();
  Choose(Top()->DropDownLevel.Get(), 2);
  const PacketGameLevelData three = Manager()->catalogue.dicServerGameData.at(3);
  Press("ButtonLevelCopy");
  EXPECT_EQ(MessageLine(), "3 레벨을 클립보드에 복사하였습니다.");
  Choose(Top()->DropDownLevel.Get(), 4);
  ASSERT_EQ(Level().gid, 5);
  const PacketGameLevelData five = Manager()->catalogue.dicServerGameData.at(5);
  const size_t before = Requests().size();
  Press("ButtonLevelPaste");
  EXPECT_EQ(MessageLine(), "3 레벨의 맵을 현재 맵에 복사하였습니다.");
  EXPECT_EQ(Level().gid, 5);
  EXPECT_EQ(Level().moveCount, three.move_count);
  EXPECT_EQ(LevelRowMaker::LevelRow(Level()).collect_data, three.collect_data);
  EXPECT_EQ(Manager()->catalogue.dicServerGameData.at(5), five);
  EXPECT_EQ(Requests().size(), before);
}

// The palette key shows its picture on the badge; a key without one clears
// the selection; a locked direction key takes its "L" and a red badge.
TEST_F(MapToolTest, ThePaletteSelection) {
  using MenuType = MapToolMainMenu::MenuType;
  OpenEditor();
  MapToolManager* editor = Manager();
  editor->dicSpriteBlockList = {{"N1", "chip/red"}, {"Up", "ui/arrow"}};
  editor->OnSelectItem(MenuType::Block, "N1");
  EXPECT_EQ(editor->SelectedSpriteKey, "N1");
  EXPECT_EQ(editor->SelectedMenuType, MenuType::Block);
  EXPECT_TRUE(editor->ObjSelectedItemInfo->ActiveSelf());
  EXPECT_EQ(editor->ImageSelectedItemInfo->sprite, "chip/red");
  editor->OnSelectItem(MenuType::Obstacle, "O99");
  EXPECT_EQ(editor->SelectedSpriteKey, "");
  EXPECT_FALSE(editor->ObjSelectedItemInfo->ActiveSelf());

  GameObject* group = GameObject::Create("GroupDirectionLock");
  auto* lock = group->AddComponent<engine::Toggle>();
  GameObject* up = GameObject::Create("Up", group);
  for (const bool locked : {true, false}) {
    lock->SetIsOnWithoutNotify(locked);
    editor->OnSelectItem(MenuType::Direction, up);
    EXPECT_EQ(editor->SelectedSpriteKey, locked ? "UpL" : "Up");
    EXPECT_EQ(editor->ImageSelectedItemInfo->GetColor(), locked ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
  }
}

// A message fades out over four seconds; shown again, it starts over.
TEST_F(MapToolTest, AMessageFadesOverFourSecondsAndStartsOverWhenShownAgain) {
  OpenEditor();
  MapToolManager* editor = Manager();
  const auto alpha = [editor] { return editor->TextMessageLog->GetColor().a; };
  editor->SetMessageLog("one");
  engine::Engine::StepFrames(100);  // two seconds
  EXPECT_NEAR(alpha(), 0.5f, 0.03f);
  editor->SetMessageLog("two");
  engine::Engine::StepFrames(2);
  EXPECT_GT(alpha(), 0.98f);
  EXPECT_EQ(editor->TextMessageLog->text, "two");
  engine::Engine::StepFrames(210);
  EXPECT_LT(alpha(), 0.02f);
}

}  // namespace

// Tucked away, the option panel's handle covers no palette item of any tab.
TEST_F(MapToolTest, TheTuckedOptionPanelCoversNoPaletteItem) {
  OpenEditor();
  MapToolManager* editor = Manager();
  engine::Toggle* handle = editor->optionMenu->ToggleShowButton.Get();
  ASSERT_NE(handle, nullptr);
  handle->SetIsOn(false);
  engine::Engine::StepFrames(60);  // the slide is over
  const auto* tabs = editor->ObjBlockList->GetComponent<MapToolMainMenu>();
  ASSERT_NE(tabs, nullptr);
  int items = 0;
  for (const auto& palette : tabs->palettes) {
    GameObject* panel = palette.Get();
    ASSERT_NE(panel, nullptr);
    editor->OnSelectMainMenuTab(panel);
    engine::Engine::Step();
    for (auto* item : panel->GetComponentsInChildren<engine::EventTrigger>(false)) {
      ++items;
      EXPECT_FALSE(popuptest::Overlap(item->gameObject(), handle->gameObject())) << item->gameObject()->Name();
    }
  }
  EXPECT_GT(items, 50);
}
