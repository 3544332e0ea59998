/*
 * Pushes a plain base record, as this request has no fields of its own to fill in.
 */
#include "net/NetRequestLoadUserData.h"

#include "net/WebCommand.h"

void NetRequestLoadUserData::Request(NetReqCompleteHandler<ResPacketLoadUserData> callback) {
  Push(WebCommand<ResPacketLoadUserData>::MakeForm("canvas/load", std::make_shared<ReqPacketBase>(),
                                                   std::move(callback), false));
}
