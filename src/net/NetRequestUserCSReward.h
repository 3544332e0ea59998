#pragma once
// The player's customer-service reward notices: the list ("get_user_notice";
// a refused answer reaches no callback) and the mark that one was read
// ("read_user_notice"; its answer, when one comes, reaches `answered`).
#include <cstdint>

#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketUserCSReward.h"

class NetRequestUserCSReward : public NetRequestBase {
 public:
  static void Request(NetReqCompleteHandler<ResPacketUserCSReward> callback);
  static void RequestRewarded(int32_t nid, NetReqCompleteHandler<ResPacketBase> answered = nullptr);
};
