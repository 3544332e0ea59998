#include "net/NetRequestLoadGameData.h"

#include "net/ReqPacketLoadGameData.h"
#include "net/ReqPacketReloadGameData.h"
#include "net/WebCommand.h"

void NetRequestLoadGameData::Request(NetReqCompleteHandler<ResPacketLoadGameData> callback) {
  Push(WebCommand<ResPacketLoadGameData>::MakeFormForMapTool("load_game", std::make_shared<ReqPacketLoadGameData>(),
                                                             std::move(callback)));
}

void NetRequestLoadGameData::Request(int32_t reloadGid, NetReqCompleteHandler<ResPacketLoadGameData> callback) {
  Push(WebCommand<ResPacketLoadGameData>::MakeFormForMapTool(
      "load_game", std::make_shared<ReqPacketReloadGameData>(reloadGid), std::move(callback)));
}
