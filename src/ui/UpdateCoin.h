#pragma once
// A coin counter label: shows the player's coins after every update, but
// keeps the value it shows while UIManager::holdOnUpdateCoin is set (a coin
// flight lands the new balance).
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Text.h"

class UpdateCoin : public engine::Component {
 public:
  engine::WeakRef<engine::Text> text;

  void Awake() override;
  void LateUpdate() override;

 private:
  bool written_ = false;
  int32_t writtenCoin_ = 0;
  std::string writtenText_;
};
