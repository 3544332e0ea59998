/*
 * Records the pay status and the coin balance in the level cache, then pushes the start log with
 * the caller's callback.
 */
#include "net/NetRequestLevelStartLog.h"

#include "net/CurrentLevelCache.h"
#include "net/NetCommonData.h"
#include "net/ReqPacketLevelStartLog.h"
#include "net/WebCommand.h"

void NetRequestLevelStartLog::RequestLevelStart(NetReqCompleteHandler<ResPacketLevelStartLog> callback) {
  // Read once, so the cached balance and the one sent are the same number.
  const int32_t coin = NetCommonData::Coin();
  CurrentLevelCache::HadPaidBefore = NetCommonData::IsPayUser();
  CurrentLevelCache::InitialCoin = coin;
  auto req = std::make_shared<ReqPacketLevelStartLog>();
  // Without a playing level both fields keep the record's defaults and the log is still sent.
  if (const std::optional<NetCommonData::PlayingLevel> level = NetCommonData::GetPlayingLevel()) {
    req->gid = level->gid;
    req->initial_move_count = level->moveCount;
  }
  req->initial_coin = coin;
  Push(WebCommand<ResPacketLevelStartLog>::MakeForm("game_start", req, std::move(callback), false));
}
