#pragma once
// The list-based cross-promotion client: asks the maker's list service for
// the titles to promote and downloads the first one's large banner and small
// icon (sprite names once loaded). Nothing in the game starts its request,
// so its lobby button and popup stay hidden in play.
#include <string>

#include "engine/Component.h"
#include "engine/ResetRegistry.h"
#include "engine/Routine.h"
#include "platform/WebForm.h"

class CM_main : public engine::Component {
 public:
  static constexpr const char* kServiceUrlSetting = "CrossPromotionListURL";
  static constexpr const char* kListPath = "/mobile_xpromo/list.php";
  static constexpr double kRequestTimeout = 10.0;

  inline static bool isCrossPromotionSuceess = false;
  inline static std::string CM_LageBanner;
  inline static std::string CM_SmallIcon;
  inline static std::string TargetAppUrl;
  inline static std::string TargetLargeBannerUrl;
  inline static std::string TargetProjectCode;
  inline static std::string TargetSmallIconUrl;

  // The list endpoint: the setting's host and the list path; "" without one.
  static std::string BannerURL();
  // The one in the scenes, else a new one on a lasting "CallBannerInofo".
  static CM_main* instance();

  // A form post of "from", "display", "platform" (each left out when
  // empty) and "data" = "json".
  void callAppInfo(const std::string& projectNameCode, const std::string& displayForm, const std::string& platform);

  static void ResetClassState();
  inline static const engine::ClassStateReset classStateReset{"CM_main", &ResetClassState};

 private:
  engine::Routine Ask(std::string url, platform::WebForm form);
};
