#include "net/NetRequestLevelStartLog.h"

#include "board/MapData.h"
#include "net/NetCommonData.h"
#include "net/ReqPacketLevelStartLog.h"
#include "net/WebCommand.h"
#include "services/CurrentLevelCache.h"

void NetRequestLevelStartLog::RequestLevelStart(NetReqCompleteHandler<ResPacketLevelStartLog> callback) {
  const int32_t coin = NetCommonData::Coin();
  CurrentLevelCache::HadPaidBefore = NetCommonData::IsPayUser();
  CurrentLevelCache::InitialCoin = coin;
  auto req = std::make_shared<ReqPacketLevelStartLog>();
  if (const MapData* level = MapData::Main()) {
    req->gid = level->gid;
    req->initial_move_count = level->moveCount;
  }
  req->initial_coin = coin;
  Push(WebCommand<ResPacketLevelStartLog>::MakeForm("game_start", req, std::move(callback), false));
}
