/*
 * Sends both clear-rate logs through one private helper, so the start and the end differ only in
 * their path.
 */
#include "net/NetRequestLevelClearRateLog.h"

#include "net/NetCommonData.h"
#include "net/ReqPacketLevelClearRateLog.h"
#include "net/WebCommand.h"

// The used-move count is read at the call, for a start log as well as for an end log.
void NetRequestLevelClearRateLog::Send(const std::string& path, int32_t gid) {
  auto req = std::make_shared<ReqPacketLevelClearRateLog>();
  req->gid = gid;
  req->used_move = NetCommonData::GetLevelEndFigures().usedMoveCount;
  Push(WebCommand<ResPacketBase>::MakeForm(path, req, nullptr, false));
}

void NetRequestLevelClearRateLog::RequestLevelStart(int32_t gid) { Send("game_start", gid); }
void NetRequestLevelClearRateLog::RequestLevelClear(int32_t gid) { Send("game_end", gid); }
