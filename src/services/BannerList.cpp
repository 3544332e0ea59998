#include "services/BannerList.h"

#include "engine/Templates.h"

void BannerList::Awake() {
  dicBannerList.clear();
  for (size_t i = 0; i < listBannerType.size() && i < listBannerObject.size(); ++i)
    dicBannerList[listBannerType[i]] = listBannerObject[i];
}

const std::string* BannerList::GetBanner(BannerType type) const {
  auto it = dicBannerList.find(type);
  if (it == dicBannerList.end() || !engine::Templates::IsRegistered(it->second)) return nullptr;
  return &it->second;
}
