#pragma once
// The level editor's sub-board-row save and the deletion of every sub-board
// row of a level (both "save_map", editor commands).
#include <functional>
#include <memory>

#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ReqPacketClearAllMapData.h"
#include "net/ReqPacketSaveMapData.h"
#include "net/ResPacketSaveMapData.h"

class NetRequestSaveMapData : public NetRequestBase {
 public:
  static void Request(std::shared_ptr<ReqPacketSaveMapData> req, NetReqCompleteHandler<ResPacketSaveMapData> callback,
                      std::function<void()> onDropped = {});
  static void RequestClearAllMap(std::shared_ptr<ReqPacketClearAllMapData> req,
                                 NetReqCompleteHandler<ResPacketSaveMapData> callback,
                                 std::function<void()> onDropped = {});
};
