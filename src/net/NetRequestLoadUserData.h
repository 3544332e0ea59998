#pragma once
// The dormant profile download ("canvas/load"); nothing calls it.
#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketLoadUserData.h"

class NetRequestLoadUserData : public NetRequestBase {
 public:
  static void Request(NetReqCompleteHandler<ResPacketLoadUserData> callback);
};
