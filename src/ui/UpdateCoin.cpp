#include "ui/UpdateCoin.h"

#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "foundation/Utils.h"
#include "ui/UIManager.h"

void UpdateCoin::Awake() { text = gameObject()->GetComponent<engine::Text>(); }

void UpdateCoin::LateUpdate() {
  engine::Text* label = text.Get();
  if (label == nullptr || UIManager::holdOnUpdateCoin) return;
  std::string shown = Utils::GetCurrencyNumberString(PlayerDataManager::Instance()->Coin());
  if (label->text != shown) label->text = std::move(shown);
}
