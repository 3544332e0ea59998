/*
 * Wraps a record that the caller has already filled in an editor command; its contents are neither
 * checked nor changed here.
 */
#include "net/NetRequestSaveGameData.h"

#include "net/WebCommand.h"

void NetRequestSaveGameData::Request(std::shared_ptr<ReqPacketSaveGameData> req,
                                     NetReqCompleteHandler<ResPacketSaveGameData> callback,
                                     std::function<void()> onDropped) {
  Push(WebCommand<ResPacketSaveGameData>::MakeFormForMapTool("save_game", std::move(req), std::move(callback)),
       std::move(onDropped));
}
