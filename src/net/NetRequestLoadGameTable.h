#pragma once
// The start-up and resume table sync's two requests, both "game_data".
#include <string>

#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketCheckTableVersion.h"
#include "net/ResPacketLoadGameTable.h"

class NetRequestLoadGameTable : public NetRequestBase {
 public:
  // The server's version of every table (data_info "", patch 1).
  static void RequestCheckTableVersion(NetReqCompleteHandler<ResPacketCheckTableVersion> callback);
  // The rows of the tables named in `tableList` (patch 0).
  static void Request(NetReqCompleteHandler<ResPacketLoadGameTable> callback, const std::string& tableList);
};
