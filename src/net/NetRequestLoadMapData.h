#pragma once
// The level editor's sub-board-row load ("load_map", an editor command):
// every sub-board row, or one level's.
#include <cstdint>

#include <functional>

#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketLoadMapData.h"

class NetRequestLoadMapData : public NetRequestBase {
 public:
  static void Request(NetReqCompleteHandler<ResPacketLoadMapData> callback,
                      std::function<void()> onDropped = {});
  static void Request(int32_t reloadGid, NetReqCompleteHandler<ResPacketLoadMapData> callback,
                      std::function<void()> onDropped = {});
};
