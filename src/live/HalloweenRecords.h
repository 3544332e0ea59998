#pragma once
// The Halloween event's two records as the slot machine and the sale take
// them from the registries; nullptr while a registry is not made yet.
#include <vector>

#include "data/CommonUserLocalData.h"
#include "data/PlayerDataManager.h"
#include "live/CommonServerDataTable.h"
#include "live/ServerDataHalloween.h"
#include "live/UserLocalHalloweenTime.h"
#include "net/PacketDataSpecEventReward.h"

inline ServerDataHalloween* HalloweenServer() { return CommonServerDataTable::Instance()->GetData<ServerDataHalloween>(); }

inline UserLocalHalloweenTime* HalloweenUser() {
  const CommonUserLocalData* users = PlayerDataManager::Instance()->commonUserLocalData.get();
  return users != nullptr ? users->GetData<UserLocalHalloweenTime>() : nullptr;
}

// The event's reward rows in table order; none before the first reward load.
inline const std::vector<PacketDataSpecEventReward>& HalloweenRewardRows() {
  static const std::vector<PacketDataSpecEventReward> none;
  const ServerDataHalloween* server = HalloweenServer();
  return server != nullptr && server->SpecEventReward ? *server->SpecEventReward : none;
}
