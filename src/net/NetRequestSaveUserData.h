#pragma once
// The dormant profile upload ("canvas/save"), the one command sent as a
// JSON body; nothing calls it.
#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketBase.h"

class NetRequestSaveUserData : public NetRequestBase {
 public:
  static void Request(NetReqCompleteHandler<ResPacketBase> callback);
};
