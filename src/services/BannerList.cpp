/*
 * Turns the two parallel lists into a map on Awake and looks kinds up there.
 */
#include "services/BannerList.h"

#include "ui/KindTemplates.h"

void BannerList::Awake() { dicBannerList = KindTemplates<BannerType>::Pair(listBannerType, listBannerObject); }

const std::string* BannerList::GetBanner(BannerType type) const {
  return KindTemplates<BannerType>::Find(dicBannerList, type);
}
