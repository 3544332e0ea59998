#pragma once
// The level-start log ("game_start") of the level being played. It also
// records in the level record whether the player has ever paid and the coin
// balance at the start. The answer's game key is for the caller to keep in
// CurrentLevelCache::GameKey.
#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketLevelStartLog.h"

class NetRequestLevelStartLog : public NetRequestBase {
 public:
  static void RequestLevelStart(NetReqCompleteHandler<ResPacketLevelStartLog> callback);
};
