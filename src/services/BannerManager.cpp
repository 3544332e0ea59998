/*
 * Registers the banner templates, then creates banners on request and counts the open ones. Awake
 * registers, Start fetches the table early, and Open looks the kind up in the table, instantiates
 * its template and raises the count. A banner lowers the count itself through Close when it ends.
 */
#include "services/BannerManager.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Templates.h"
#include "services/Banner.h"
#include "services/BannerUpdateNotification.h"
#include "ui/PopupManager.h"

namespace {

constexpr const char* kUpdateTemplate = "Banner/BannerUpdate";

}  // namespace

void BannerManager::RegisterTemplates() {
  // A template registered earlier under the same name is kept, so it takes precedence over this
  // one.
  if (!engine::Templates::IsRegistered(kUpdateTemplate))
    engine::Templates::Register(kUpdateTemplate, BannerUpdateNotification::BuildView);
  if (!engine::Templates::IsRegistered(kTableTemplate))
    engine::Templates::Register(kTableTemplate, [](engine::GameObject& root) {
      auto* list = root.AddComponent<BannerList>();
      list->listBannerType = {BannerType::BannerUpdate};
      list->listBannerObject = {kUpdateTemplate};
    });
}

void BannerManager::Awake() {
  engine::GameObject* self = gameObject();
  // A child object lives and dies with its parent, so just a root is kept across scene loads.
  if (self->Parent() == nullptr) engine::GameObject::DontDestroyOnLoad(self);
  RegisterTemplates();
}

void BannerManager::Start() { Table(); }

BannerList* BannerManager::Table() {
  // The weak reference empties when the list is destroyed, and the next call then builds a new
  // table under this object.
  if (BannerList* list = m_BannerList.Get()) return list;
  if (engine::GameObject* table = engine::Templates::Instantiate(tableTemplate, gameObject()))
    m_BannerList = table->GetComponent<BannerList>();
  return m_BannerList.Get();
}

Banner* BannerManager::Open(BannerType type) {
  BannerList* list = Table();
  const std::string* name = list != nullptr ? list->GetBanner(type) : nullptr;
  if (name == nullptr) {
    engine::Log::Warning("banner: no template for kind " + std::to_string(static_cast<int>(type)) + "; none opened");
    return nullptr;
  }
  engine::GameObject* parent = ParentPopupGroup.Get();
  if (parent == nullptr) parent = PopupManager::Instance()->ParentPopupGroup;
  engine::GameObject* view = engine::Templates::Instantiate(*name, parent);
  Banner* banner = view != nullptr ? view->GetComponent<Banner>() : nullptr;
  if (banner == nullptr) {
    // The view was already placed under the parent, so it has to be removed; the count has not
    // been raised yet.
    if (view != nullptr) engine::GameObject::Destroy(view);
    engine::Log::Warning("banner: the template " + *name + " holds no banner; none opened");
    return nullptr;
  }
  ++OpenedBannerCount;
  // Over every popup open now.
  view->SetAsLastSibling();
  view->SetLocalPosition({0, 0, 0});
  return banner;
}

// Lowers the count without a floor, so it must be called once for each successful Open.
void BannerManager::Close() { --OpenedBannerCount; }
