#include "foundation/PoolExtension.h"

#include "engine/Pools.h"
#include "engine/SpawnPool.h"

engine::SpawnPool& PoolExtension::PoolGameBlocks() { return engine::Pools::Get("Blocks"); }
engine::SpawnPool& PoolExtension::PoolGameEffect() { return engine::Pools::Get("GameEffect"); }
engine::SpawnPool& PoolExtension::PoolGamePlaying() { return engine::Pools::Get("GamePlaying"); }
bool PoolExtension::IsEnablePoolGameBlocks() { return engine::Pools::Has("Blocks"); }
bool PoolExtension::IsEnablePoolGameEffect() { return engine::Pools::Has("GameEffect"); }
