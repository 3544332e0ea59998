#pragma once
// The level editor's level-row load ("load_game", an editor command): every
// level's row, or one level's.
#include <cstdint>

#include <functional>

#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketLoadGameData.h"

class NetRequestLoadGameData : public NetRequestBase {
 public:
  static void Request(NetReqCompleteHandler<ResPacketLoadGameData> callback,
                      std::function<void()> onDropped = {});
  static void Request(int32_t reloadGid, NetReqCompleteHandler<ResPacketLoadGameData> callback,
                      std::function<void()> onDropped = {});
};
