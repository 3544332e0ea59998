/*
 * Asks for the notice list with a plain base record, and marks a single notice as read by its id.
 */
#include "net/NetRequestUserCSReward.h"

#include <string>
#include <utility>

#include "net/ReqPackageUserCSRewarded.h"
#include "net/WebCommand.h"

void NetRequestUserCSReward::Request(NetReqCompleteHandler<ResPacketUserCSReward> callback) {
  Push(WebCommand<ResPacketUserCSReward>::MakeForm("get_user_notice", std::make_shared<ReqPacketBase>(),
                                                   std::move(callback), false));
}

void NetRequestUserCSReward::RequestRewarded(int32_t nid, NetReqCompleteHandler<ResPacketBase> answered) {
  auto req = std::make_shared<ReqPackageUserCSRewarded>();
  // The record holds the id as text, so 42 is sent as "42".
  req->nid = std::to_string(nid);
  Push(WebCommand<ResPacketBase>::MakeForm("read_user_notice", req, std::move(answered), false));
}
