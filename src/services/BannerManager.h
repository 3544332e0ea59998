#pragma once
// Opens slide-in banners by kind from the banner table, under the popup
// layer, where they run by themselves. Lives for the run.
#include <cstdint>

#include "engine/Object.h"
#include "foundation/MonoSingleton.h"
#include "services/BannerList.h"
#include "services/BannerType.h"

namespace engine {
class GameObject;
}
class Banner;

class BannerManager : public MonoSingleton<BannerManager> {
 public:
  static constexpr const char* kTableTemplate = "BannerManager/BannerList";

  engine::WeakRef<BannerList> m_BannerList;
  // Where banners are placed; the popup layer's group when not set.
  engine::WeakRef<engine::GameObject> ParentPopupGroup;
  int32_t OpenedBannerCount = 0;
  // The template holding the BannerList.
  const char* tableTemplate = kTableTemplate;

  // The banner of the kind, placed and running; nullptr, with nothing
  // opened or counted, for a kind without a template.
  Banner* Open(BannerType type);
  void Close();

  // The banner views and the table, each unless already registered.
  static void RegisterTemplates();

  void Awake() override;
  void Start() override;

 private:
  BannerList* Table();
};
