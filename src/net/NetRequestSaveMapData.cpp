#include "net/NetRequestSaveMapData.h"

#include "net/WebCommand.h"

void NetRequestSaveMapData::Request(std::shared_ptr<ReqPacketSaveMapData> req,
                                    NetReqCompleteHandler<ResPacketSaveMapData> callback) {
  Push(WebCommand<ResPacketSaveMapData>::MakeFormForMapTool("save_map", std::move(req), std::move(callback)));
}

void NetRequestSaveMapData::RequestClearAllMap(std::shared_ptr<ReqPacketClearAllMapData> req,
                                               NetReqCompleteHandler<ResPacketSaveMapData> callback) {
  Push(WebCommand<ResPacketSaveMapData>::MakeFormForMapTool("save_map", std::move(req), std::move(callback)));
}
