// The BI reporter's progress steps at a won level: step k at level 2k - 1
// of the first ones, nothing at the others.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/AppState.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Engine.h"
#include "engine/StoreTestSupport.h"
#include "support/EngineFixture.h"

namespace {

class BiProgressTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Prepare();
  }
  // A fresh install with the game's wiring, offline.
  void Prepare() {
    ResetAppState(data.Path());
    GameWiring::Install();
    GameWiring::InstallOffline();
    GameScene::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  storetest::TempFolder data;
};

TEST_F(BiProgressTest, AWinAtLevelThreeSendsStepTwoAndAtLevelFourNothing) {
  struct Case {
    int32_t level;
    std::vector<int32_t> steps;
  };
  for (const Case& c : {Case{3, {2}}, Case{4, {}}}) {
    SCOPED_TRACE(c.level);
    Prepare();
    PlayerDataManager* profile = PlayerDataManager::Instance();
    engine::Engine::Step();  // its start, which sends the first start's step
    std::vector<int32_t> steps;
    PlayerDataManager::hooks.biReportProgress = [&steps](int32_t step) { steps.push_back(step); };
    profile->CurrentLevelNo = c.level;
    const LevelBot::Outcome o = LevelBot::Play(c.level, 1, 50 * 600, LevelBot::Choice::Goals);
    ASSERT_TRUE(o.won);
    EXPECT_GT(o.moves, 0);
    EXPECT_EQ(steps, c.steps);
  }
}

}  // namespace
