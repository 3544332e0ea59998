/*
 * Copies the coin balance into the label beside it, caching the formatted text between frames.
 */
#include "ui/UpdateCoin.h"

#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "foundation/Utils.h"
#include "ui/UIManager.h"

void UpdateCoin::Awake() { text = gameObject()->GetComponent<engine::Text>(); }

void UpdateCoin::LateUpdate() {
  engine::Text* label = text.Get();
  if (label == nullptr || UIManager::holdOnUpdateCoin) return;
  // Written out again only when the balance changed.
  const int32_t coin = PlayerDataManager::Instance()->Coin();
  // The flag forces the first write, since a balance of 0 would equal the initial writtenCoin_.
  if (!written_ || coin != writtenCoin_) {
    writtenText_ = Utils::GetCurrencyNumberString(coin);
    writtenCoin_ = coin;
    written_ = true;
  }
  if (label->text != writtenText_) label->text = writtenText_;
}
