#include "net/NetRequestSaveGameData.h"

#include "net/WebCommand.h"

void NetRequestSaveGameData::Request(std::shared_ptr<ReqPacketSaveGameData> req,
                                     NetReqCompleteHandler<ResPacketSaveGameData> callback) {
  Push(WebCommand<ResPacketSaveGameData>::MakeFormForMapTool("save_game", std::move(req), std::move(callback)));
}
