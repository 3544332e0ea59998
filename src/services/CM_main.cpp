/*
 * Asks a list service for titles to promote, takes the first one, and loads its banner and icon as
 * sprites. The request runs as a routine with three waits in a row: the list, the banner, the
 * icon. Results land in static fields, so the lobby can read them without holding the component. A
 * lobby that is on screen when the icon is in gets refreshed at the end.
 */
#include "services/CM_main.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ImageDecode.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteSet.h"
#include "foundation/GameSettingsFile.h"
#include "net/OutsideRequest.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {

using Bytes = std::optional<std::vector<uint8_t>>;

constexpr const char* kBannerSprite = "cm/banner";
constexpr const char* kIconSprite = "cm/icon";

// Gives "" for a missing key and for a value that is not a string, such as null, because
// get<std::string> would throw on those.
std::string Text(const nlohmann::json& item, const char* key) {
  const auto it = item.find(key);
  return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The picture as the sprite name, or false (logged) when it does not decode.
bool TakePicture(const Bytes& bytes, const char* sprite) {
  // No bytes means the download brought nothing, which ends here without the decode warning.
  if (!bytes) return false;
  std::string why;
  std::optional<engine::SpriteImage> image = engine::ImageDecode::Decode(*bytes, why);
  if (!image) {
    engine::Log::Warning("cross-promotion list image dropped: " + why);
    return false;
  }
  engine::SpriteSet::SetImage(sprite, std::move(*image));
  return true;
}

}  // namespace

// Host and path are joined as they are. The path brings its own leading slash, so the setting has
// to hold the host without a trailing one.
std::string CM_main::BannerURL() {
  const std::string host = GameSettingsFile::GetString(kServiceUrlSetting);
  return host.empty() ? std::string() : host + kListPath;
}

CM_main* CM_main::instance() {
  // Looks for a live component first, so repeated calls share one holder instead of adding another
  // to the persistent scene.
  if (CM_main* found = engine::SceneManager::FindObjectOfType<CM_main>()) return found;
  engine::GameObject* holder = engine::GameObject::CreateIn("CallBannerInofo", engine::SceneManager::Persistent());
  return holder->AddComponent<CM_main>();
}

void CM_main::ResetClassState() {
  isCrossPromotionSuceess = false;
  for (std::string* text :
       {&CM_LageBanner, &CM_SmallIcon, &TargetAppUrl, &TargetLargeBannerUrl, &TargetProjectCode, &TargetSmallIconUrl})
    text->clear();
}

void CM_main::callAppInfo(const std::string& projectNameCode, const std::string& displayForm,
                          const std::string& platform) {
  const std::string url = BannerURL();
  if (url.empty()) {
    engine::Log::Info("cross-promotion list off: no service address in the settings");
    isCrossPromotionSuceess = false;
    return;
  }
  platform::WebForm form;
  if (!projectNameCode.empty()) form.AddField("from", projectNameCode);
  if (!displayForm.empty()) form.AddField("display", displayForm);
  if (!platform.empty()) form.AddField("platform", platform);
  form.AddField("data", "json");
  StartRoutine(Ask(url, std::move(form)));
}

// Both parameters are taken by value: the routine goes on after callAppInfo has returned, when
// references to its locals would dangle.
engine::Routine CM_main::Ask(std::string url, platform::WebForm form) {
  auto list = OutsideRequest::PostForm(url, std::move(form), kRequestTimeout);
  auto listCame = [list] { return list->came; };
  co_await engine::WaitUntil{listCame};
  // With exceptions switched off, a body that is not JSON parses to a discarded value. That fails
  // the array test below just like the null used for a missing answer.
  const nlohmann::json answer = list->bytes ? nlohmann::json::parse(list->bytes->begin(), list->bytes->end(), nullptr, false)
                                            : nlohmann::json();
  // The tests run in this order because front() may only be called on an array that is not empty.
  // On a bad answer the Target fields keep their earlier values.
  if (!answer.is_array() || answer.empty() || !answer.front().is_object()) {
    isCrossPromotionSuceess = false;
    co_return;
  }
  const nlohmann::json& first = answer.front();
  TargetProjectCode = Text(first, "destination_app");
  TargetAppUrl = Text(first, "store_url");
  TargetSmallIconUrl = Text(first, "icon_url");
  TargetLargeBannerUrl = Text(first, "image_url");

  // The icon is asked for only after the banner has come or failed, and each request gets its own
  // time limit.
  auto banner = OutsideRequest::Get(TargetLargeBannerUrl, kRequestTimeout);
  auto bannerCame = [banner] { return banner->came; };
  co_await engine::WaitUntil{bannerCame};
  isCrossPromotionSuceess = TakePicture(banner->bytes, kBannerSprite);
  if (isCrossPromotionSuceess) CM_LageBanner = kBannerSprite;

  auto icon = OutsideRequest::Get(TargetSmallIconUrl, kRequestTimeout);
  auto iconCame = [icon] { return icon->came; };
  co_await engine::WaitUntil{iconCame};
  isCrossPromotionSuceess = TakePicture(icon->bytes, kIconSprite);
  if (!isCrossPromotionSuceess) co_return;
  CM_SmallIcon = kIconSprite;
  // The player may have changed scenes during the downloads, so the current scene is checked now
  // and not when the request began.
  if (SceneControlManager::CurrentSceneType != SceneType::Lobby) co_return;
  if (auto* lobby = dynamic_cast<SceneLobby*>(SceneControlManager::Instance()->CurrentScene.Get()))
    lobby->RefreshCrossPromotionIcon();
}
