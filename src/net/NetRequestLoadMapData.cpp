/*
 * Builds the two forms of the sub-board-row load, which share a path and an answer type and differ
 * only in the request record.
 */
#include "net/NetRequestLoadMapData.h"

#include "net/ReqPacketLoadMapData.h"
#include "net/ReqPacketReloadMapData.h"
#include "net/WebCommand.h"

// Takes no level number. When the command ends without its callback, onDropped runs instead, so a
// waiting caller should handle both.
void NetRequestLoadMapData::Request(NetReqCompleteHandler<ResPacketLoadMapData> callback,
                                    std::function<void()> onDropped) {
  Push(WebCommand<ResPacketLoadMapData>::MakeFormForMapTool("load_map", std::make_shared<ReqPacketLoadMapData>(),
                                                            std::move(callback)),
       std::move(onDropped));
}

// Chosen when the first argument is a level number, which the reload record carries.
void NetRequestLoadMapData::Request(int32_t reloadGid, NetReqCompleteHandler<ResPacketLoadMapData> callback,
                                    std::function<void()> onDropped) {
  Push(WebCommand<ResPacketLoadMapData>::MakeFormForMapTool(
      "load_map", std::make_shared<ReqPacketReloadMapData>(reloadGid), std::move(callback)),
       std::move(onDropped));
}
