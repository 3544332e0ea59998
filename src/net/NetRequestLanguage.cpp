/*
 * Copies the language code into a fresh request record and pushes it in a command that also
 * carries the callback.
 */
#include "net/NetRequestLanguage.h"

#include "net/ReqPacketLanguage.h"
#include "net/WebCommand.h"

void NetRequestLanguage::Request(const std::string& langCode, NetReqCompleteHandler<ResPacketLanguage> callback) {
  auto req = std::make_shared<ReqPacketLanguage>();
  req->lang = langCode;
  Push(WebCommand<ResPacketLanguage>::MakeForm("m_json_lang.php", req, std::move(callback), false));
}
