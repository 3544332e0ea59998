/*
 * Sends two requests to one path with one record type; data_info and patch tell them apart, and
 * each has its own answer type.
 */
#include "net/NetRequestLoadGameTable.h"

#include "net/ReqPacketLoadGameTable.h"
#include "net/WebCommand.h"

void NetRequestLoadGameTable::RequestCheckTableVersion(NetReqCompleteHandler<ResPacketCheckTableVersion> callback) {
  auto req = std::make_shared<ReqPacketLoadGameTable>();
  req->data_info = "";
  req->patch = 1;
  Push(WebCommand<ResPacketCheckTableVersion>::MakeForm("game_data", req, std::move(callback), false));
}

// The list goes out exactly as passed. The patch value and the answer type belong together and
// must change together.
void NetRequestLoadGameTable::Request(NetReqCompleteHandler<ResPacketLoadGameTable> callback,
                                      const std::string& tableList) {
  auto req = std::make_shared<ReqPacketLoadGameTable>();
  req->data_info = tableList;
  req->patch = 0;
  Push(WebCommand<ResPacketLoadGameTable>::MakeForm("game_data", req, std::move(callback), false));
}
