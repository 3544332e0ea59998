#include <gtest/gtest.h>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"
#include "engine/StoreTestSupport.h"

namespace {

int counter = 0;
int joinedLater = 0;

}  // namespace

TEST(ResetRegistryTest, EngineResetRunsEveryJoinedResetOnceAndANameJoinsOnce) {
  engine::ResetRegistry::Add("test counter", [] { counter = 0; });
  engine::ResetRegistry::Add("test counter", [] { counter = -1; });  // replaces, no second entry
  // A reset that makes another class join, as a singleton built on first use does.
  engine::ResetRegistry::Add("test joiner", [] {
    engine::ResetRegistry::Add("test joined later", [] { ++joinedLater; });
  });
  counter = 5;
  engine::Engine::Reset();
  EXPECT_EQ(counter, -1);
  int names = 0;
  for (const std::string& n : engine::ResetRegistry::Names()) names += n == "test counter";
  EXPECT_EQ(names, 1);
  engine::Engine::Reset();
  EXPECT_GE(joinedLater, 1);
}

TEST(ResetRegistryTest, EngineResetForgetsThePreferenceStoreInMemory) {
  storetest::TempFolder dir;
  engine::DataFolder::SetPath(dir.Path().string());
  engine::Prefs::SetInt("Coins", 7);
  engine::Engine::Reset();
  engine::DataFolder::SetPath(dir.Path().string());
  EXPECT_FALSE(engine::Prefs::HasKey("Coins"));  // never saved: gone with the process
  engine::Engine::Reset();
}
