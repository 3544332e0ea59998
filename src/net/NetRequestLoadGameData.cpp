/*
 * Builds the two forms of the level-row load, which share a path and an answer type and differ
 * only in the request record.
 */
#include "net/NetRequestLoadGameData.h"

#include "net/ReqPacketLoadGameData.h"
#include "net/ReqPacketReloadGameData.h"
#include "net/WebCommand.h"

// Takes no level number. A command that ends without its callback runs onDropped instead, so a
// caller waiting for the load should handle both.
void NetRequestLoadGameData::Request(NetReqCompleteHandler<ResPacketLoadGameData> callback,
                                     std::function<void()> onDropped) {
  Push(WebCommand<ResPacketLoadGameData>::MakeFormForMapTool("load_game", std::make_shared<ReqPacketLoadGameData>(),
                                                             std::move(callback)),
       std::move(onDropped));
}

// Chosen when the first argument is a level number, which the reload record carries.
void NetRequestLoadGameData::Request(int32_t reloadGid, NetReqCompleteHandler<ResPacketLoadGameData> callback,
                                     std::function<void()> onDropped) {
  Push(WebCommand<ResPacketLoadGameData>::MakeFormForMapTool(
      "load_game", std::make_shared<ReqPacketReloadGameData>(reloadGid), std::move(callback)),
       std::move(onDropped));
}
