/*
 * Forwards the player's id, advert impressions and purchases to the attribution SDK. Start leads
 * to InitSingular, whose callback records the outcome in the class-wide started_; the two senders
 * do not look at that flag.
 */
#include "services/BQSingular.h"

#include <map>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "platform/AttributionSdk.h"

void BQSingular::Start() { InitSingular(); }

void BQSingular::InitSingular() {
  platform::IAttributionSdk& sdk = platform::AttributionSdk::Get();
  // Set ahead of Initialize so that the SDK already has the id when it starts.
  sdk.SetCustomUserId(PlayerDataManager::GetDeviceID());
  sdk.Initialize([](bool started) {
    // A second or stray answer changes nothing: the first start holds.
    if (started_) return;
    // A false answer leaves the flag clear, so a later true is still taken.
    started_ = started;
    if (started)
      engine::Log::Info("attribution: the SDK started");
    else
      engine::Log::Warning("attribution: the SDK did not start");
  });
}

void BQSingular::Send_AD_SingularEvent(const std::string& where) {
  const std::map<std::string, std::string> type = {{"sng_ad_type", where}};
  platform::AttributionSdk::Get().Event("sng_ad_impression", {type, false});
}

void BQSingular::Send_IAP_SingulatEvent(const PurchasedProduct& e) {
  const std::map<std::string, std::string> attributes = {{"sng_currency", e.isoCurrencyCode},
                                                         {"sng_revenue", e.localizedPrice},
                                                         {"sng_quantity", "1"},
                                                         {"sng_content_id", e.productId},
                                                         {"sng_description", e.localizedDescription}};
  // The price goes in as the store's text, both here and as sng_revenue, with a fixed quantity of
  // 1.
  platform::AttributionSdk::Get().InAppPurchase({e.productId, e.isoCurrencyCode, e.localizedPrice}, attributes,
                                                false);
}
