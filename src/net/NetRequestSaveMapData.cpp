/*
 * Sends two kinds of editor record, rows to save and a request to clear, to one path and reads
 * both answers as the same type.
 */
#include "net/NetRequestSaveMapData.h"

#include "net/WebCommand.h"

void NetRequestSaveMapData::Request(std::shared_ptr<ReqPacketSaveMapData> req,
                                    NetReqCompleteHandler<ResPacketSaveMapData> callback,
                                    std::function<void()> onDropped) {
  Push(WebCommand<ResPacketSaveMapData>::MakeFormForMapTool("save_map", std::move(req), std::move(callback)),
       std::move(onDropped));
}

// Path and answer type match those of a save, so only the record tells the server to clear.
void NetRequestSaveMapData::RequestClearAllMap(std::shared_ptr<ReqPacketClearAllMapData> req,
                                               NetReqCompleteHandler<ResPacketSaveMapData> callback,
                                               std::function<void()> onDropped) {
  Push(WebCommand<ResPacketSaveMapData>::MakeFormForMapTool("save_map", std::move(req), std::move(callback)),
       std::move(onDropped));
}
