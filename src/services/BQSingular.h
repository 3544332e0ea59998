#pragma once
// The attribution reporter: advert impressions and store purchases go to
// the attribution service through the attribution SDK (platform::AttributionSdk).
// The SDK is started when the component starts, with the player's device id
// as its custom user id; the two reports are static and go to the SDK
// whether or not a component exists (the SDK keeps or drops them).
#include <string>

#include "engine/ResetRegistry.h"
#include "foundation/MonoSingleton.h"

class BQSingular : public MonoSingleton<BQSingular> {
 public:
  // What the purchase report names of the bought product, as the store lists it.
  struct PurchasedProduct {
    std::string productId;
    std::string isoCurrencyCode;
    std::string localizedPrice;  // the localised price as decimal text, "5.99"
    std::string localizedDescription;
  };

  void Start() override;
  void InitSingular();

  // "sng_ad_impression" with {"sng_ad_type": where} and false: "Rewarded"
  // when a rewarded video pays out, "Interstitial" when the unpaced
  // interstitial is shown.
  static void Send_AD_SingularEvent(const std::string& where);
  // The in-app purchase of the product (not restored), after every
  // successful purchase.
  static void Send_IAP_SingulatEvent(const PurchasedProduct& e);

  // Whether the SDK said it started, this run.
  static bool SdkStarted() { return started_; }
  static void ResetClassState() { started_ = false; }
  inline static const engine::ClassStateReset classStateReset{"BQSingular", &ResetClassState};

 private:
  inline static bool started_ = false;
};
