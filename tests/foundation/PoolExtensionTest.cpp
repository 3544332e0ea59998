/*
 * Checks that PoolExtension finds spawn pools by their names, and that asking for an absent one
 * either answers false or throws, depending on the method.
 */
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/SpawnPool.h"
#include "foundation/PoolExtension.h"
#include "support/EngineFixture.h"

using PoolExtensionTest = EngineTest;

TEST_F(PoolExtensionTest, AccessorsFindTheNamedPoolsAndMissingOnesThrow) {
  EXPECT_FALSE(PoolExtension::IsEnablePoolGameBlocks());
  EXPECT_FALSE(PoolExtension::IsEnablePoolGameEffect());
  EXPECT_THROW(PoolExtension::PoolGamePlaying(), std::out_of_range);

  engine::GameObject* home = engine::GameObject::Create("Pools");
  auto* blocks = home->AddComponent<engine::SpawnPool>("Blocks");
  auto* effects = home->AddComponent<engine::SpawnPool>("GameEffect");
  auto* playing = home->AddComponent<engine::SpawnPool>("GamePlaying");
  EXPECT_TRUE(PoolExtension::IsEnablePoolGameBlocks());
  EXPECT_TRUE(PoolExtension::IsEnablePoolGameEffect());
  // Addresses are compared because the accessors return references, which must lead to the very
  // component that was added, not to a copy.
  EXPECT_EQ(&PoolExtension::PoolGameBlocks(), blocks);
  EXPECT_EQ(&PoolExtension::PoolGameEffect(), effects);
  EXPECT_EQ(&PoolExtension::PoolGamePlaying(), playing);
}
