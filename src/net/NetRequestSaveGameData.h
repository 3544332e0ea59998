/*
 * Takes a filled row record and reports back through the callback, or through onDropped when the
 * command ends without calling it.
 */
#pragma once
// The level editor's level-row save ("save_game", an editor command).
#include <functional>
#include <memory>

#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ReqPacketSaveGameData.h"
#include "net/ResPacketSaveGameData.h"

class NetRequestSaveGameData : public NetRequestBase {
 public:
  // An omitted onDropped is an empty function, which is skipped.
  static void Request(std::shared_ptr<ReqPacketSaveGameData> req,
                      NetReqCompleteHandler<ResPacketSaveGameData> callback,
                      std::function<void()> onDropped = {});
};
