#pragma once
// Banner kinds to view templates: two parallel lists, by engine template name.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/BannerType.h"

class BannerList : public engine::Component {
 public:
  std::vector<BannerType> listBannerType;
  std::vector<std::string> listBannerObject;
  std::map<BannerType, std::string> dicBannerList;

  // Pairs the two lists index by index; an entry without its pair is left out.
  void Awake() override;
  // The kind's template name, or nullptr when it has none.
  const std::string* GetBanner(BannerType type) const;
};
