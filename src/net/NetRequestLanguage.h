#pragma once
// The dormant language table request ("m_json_lang.php"); a refused answer
// reaches no callback. Nothing calls it.
#include <string>

#include "net/NetReqCompleteHandler.h"
#include "net/NetRequestBase.h"
#include "net/ResPacketLanguage.h"

class NetRequestLanguage : public NetRequestBase {
 public:
  static void Request(const std::string& langCode, NetReqCompleteHandler<ResPacketLanguage> callback);
};
