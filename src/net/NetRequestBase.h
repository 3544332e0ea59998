#pragma once
// Common base of the request builders (static operations only). A builder
// makes the request record and the command, raises IsConnecting and pushes.
// Every callback must accept nothing (an unreadable answer) and must not
// count on being called at all (offline, failed or refused requests).
#include <functional>
#include <memory>

#include "net/NetworkManager.h"
#include "net/WebCommandBase.h"

class NetRequestBase {
 protected:
  static void Push(std::unique_ptr<WebCommandBase> command) {
    NetworkManager* manager = NetworkManager::Instance();
    manager->IsConnecting = true;
    manager->PushWebCommand(std::move(command));
  }
  // The same, telling `onDropped` when the command ends without its callback
  // (WebCommandBase::OnDropped).
  static void Push(std::unique_ptr<WebCommandBase> command, std::function<void()> onDropped) {
    if (command) command->OnDropped = std::move(onDropped);
    Push(std::move(command));
  }
};
