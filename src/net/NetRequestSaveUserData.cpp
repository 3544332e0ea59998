/*
 * Takes the user data record as it stands at the call and pushes it through MakeCommand, not the
 * form builder.
 */
#include "net/NetRequestSaveUserData.h"

#include "net/NetCommonData.h"
#include "net/ReqPacketSaveUserData.h"
#include "net/WebCommand.h"

void NetRequestSaveUserData::Request(NetReqCompleteHandler<ResPacketBase> callback) {
  auto req = std::make_shared<ReqPacketSaveUserData>();
  req->user_data = NetCommonData::UserDataRecord();
  Push(WebCommand<ResPacketBase>::MakeCommand("canvas/save", req, std::move(callback)));
}
