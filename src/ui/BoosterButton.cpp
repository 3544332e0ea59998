#include "ui/BoosterButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/UIServer.h"

void BoosterButton::Awake() {
  engine::Button::Awake();
  onClick.AddListener([this] { OnClicked(); });
}

void BoosterButton::OnClicked() {
  if (type == 0) {
    if (UIServer::main != nullptr) UIServer::main->ShowPage(value);
  } else if (type == 1) {
    // No component of the game takes named messages: it goes unanswered, as
    // a message without a receiver does.
    engine::Log::Debug("BoosterButton: message " + value + " on " + gameObject()->Name() + " has no receiver");
  }
}
