/*
 * Pushes a plain base record with an empty handler.
 */
#include "net/NetRequestResume.h"

#include "net/WebCommand.h"

void NetRequestResume::Request() {
  Push(WebCommand<ResPacketBase>::MakeForm("resume", std::make_shared<ReqPacketBase>(), nullptr, false));
}
