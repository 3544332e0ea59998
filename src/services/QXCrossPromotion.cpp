/*
 * Runs promotion as a chain of routines stepped by the frame: LoadData starts Fetch, which reads
 * the service's answer and, when promotion is on, starts LoadImages, which fills each enabled kind
 * from the disk cache or through Download. The routines report through IsEnable and IsCompleted,
 * and Update calls the registered views once both are set. The views then pull their sprite name
 * with GetTexture. Each way out of Fetch must set IsCompleted or hand over to LoadImages, which
 * sets it at its end.
 */
#include "services/QXCrossPromotion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ImageDecode.h"
#include "engine/Log.h"
#include "engine/OutsideText.h"
#include "engine/Prefs.h"
#include "engine/SpriteSet.h"
#include "engine/Time.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/IRVManager.h"
#include "foundation/ZorbleGameSettings.h"
#include "net/NetworkManager.h"
#include "net/OutsideRequest.h"
#include "platform/ReachabilityStatus.h"
#include "platform/SystemBrowser.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {

// The sprite names the loaded images draw under.
std::string SpriteName(QXXPMSource source) { return "qxcp/" + QXXPMSourceWord(source); }

// Copies a value only when its JSON type fits: show_on sent as "1" or 1.0 is not a JSON integer,
// so the field keeps its 0 and promotion stays off.
template <class T>
void Take(const nlohmann::json& from, const char* key, T& into) {
  const auto it = from.find(key);
  if (it == from.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) into = it->get<std::string>();
  } else {
    if (it->is_number_integer()) into = it->get<T>();
  }
}

// Entries that are not strings are skipped and the order is kept, as the order tells the files'
// age: ["a.png", 5, "b.png"] gives a.png, b.png.
std::vector<std::string> Names(const nlohmann::json& from, const char* key) {
  std::vector<std::string> names;
  const auto it = from.find(key);
  if (it == from.end() || !it->is_array()) return names;
  for (const auto& entry : *it)
    if (entry.is_string()) names.push_back(entry.get<std::string>());
  return names;
}

}  // namespace

std::string QXXPMSourceWord(QXXPMSource source) {
  switch (source) {
    case QXXPMSource::Icon: return "icon";
    case QXXPMSource::Banner: return "banner";
    case QXXPMSource::Popup: return "front_popup";
  }
  return "";
}

std::optional<QXCPData> QXCPData::Read(const std::string& text) {
  // With exceptions turned off, malformed text parses to a discarded value, which is not an object
  // and so takes the same way out as a wrong top-level type.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  QXCPData data;
  Take(json, "show_on", data.show_on);
  Take(json, "xpm_url", data.xpm_url);
  if (const auto it = json.find("data_version"); it != json.end() && it->is_object())
    Take(*it, "table_version", data.data_version.table_version);
  if (const auto it = json.find("xpm_image_info"); it != json.end() && it->is_object()) {
    QXCPData_ImageInfo& info = data.xpm_image_info;
    Take(*it, "app_id", info.app_id);
    Take(*it, "url", info.url);
    Take(*it, "icon_name", info.icon_name);
    Take(*it, "front_popup_name", info.front_popup_name);
    Take(*it, "banner_name", info.banner_name);
  }
  return data;
}

LocalImageFiles LocalImageFiles::Read(const std::string& text) {
  LocalImageFiles files;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return files;
  files.listIcon = Names(json, "listIcon");
  files.listPopup = Names(json, "listPopup");
  files.listBanner = Names(json, "listBanner");
  return files;
}

std::string LocalImageFiles::ToJson() const {
  // Keys in this order, as stored before.
  nlohmann::ordered_json json;
  // The ordered type keeps the order of insertion; the plain json type would sort the keys and put
  // listBanner first.
  json["listIcon"] = listIcon;
  json["listPopup"] = listPopup;
  json["listBanner"] = listBanner;
  return json.dump();
}

// Points into this object, so a change made through the pointer is what ToJson writes.
std::vector<std::string>* LocalImageFiles::ListOf(QXXPMSource source) {
  switch (source) {
    case QXXPMSource::Icon: return &listIcon;
    case QXXPMSource::Banner: return &listBanner;
    case QXXPMSource::Popup: return &listPopup;
  }
  return nullptr;
}

QXCrossPromotion::QXCrossPromotion() : APP_KEY(ZorbleGameSettings::QXCrossPromotionAppID()) {}

QXCrossPromotion::~QXCrossPromotion() {
  // The pictures go with the client that loaded them.
  for (const std::string* texture : {&textureIcon, &textureBanner, &texturePopup})
    if (!texture->empty()) engine::SpriteSet::SetImage(*texture, {});
}

bool QXCrossPromotion::IsPlainFileName(const std::string& name) {
  // ".." is refused anywhere in the name: "a..b.png" fails, "a.b.png" passes.
  if (name.empty() || name.size() > 255 || name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast is needed because isalnum is undefined for a negative char, which a non-ASCII byte
    // can be.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
  });
}

// Checks nothing itself; the callers here run IsPlainFileName on the name first.
std::string QXCrossPromotion::CachePath(const std::string& name) { return std::string(kCacheFolder) + "/" + name; }

void QXCrossPromotion::LoadData() {
  // The flag is not cleared again, so one client loads once, however the load ends.
  if (loadStarted_) return;
  loadStarted_ = true;
  StartRoutine(Fetch());
}

void QXCrossPromotion::AddObserver(IQXCrossPromotionObserver* observer) {
  // Null and repeated registrations are ignored. The list holds bare pointers and owns no view,
  // which is why a view has to take itself off.
  if (observer == nullptr) return;
  if (std::find(listObserver.begin(), listObserver.end(), observer) == listObserver.end())
    listObserver.push_back(observer);
}

void QXCrossPromotion::RemoveObserver(IQXCrossPromotionObserver* observer) {
  // Finds nothing for a view that Update has already served, as that emptied the list.
  std::erase(listObserver, observer);
}

std::string* QXCrossPromotion::TextureOf(QXXPMSource source) {
  switch (source) {
    case QXXPMSource::Icon: return &textureIcon;
    case QXXPMSource::Banner: return &textureBanner;
    case QXXPMSource::Popup: return &texturePopup;
  }
  return nullptr;
}

const std::string& QXCrossPromotion::GetTexture(QXXPMSource source) const {
  // The const_cast only lets this share TextureOf's switch; nothing is written through the
  // pointer.
  const std::string* texture = const_cast<QXCrossPromotion*>(this)->TextureOf(source);
  if (texture == nullptr) throw std::out_of_range("no cross-promotion image kind " + std::to_string(static_cast<int>(source)));
  return *texture;
}

const std::string* QXCrossPromotion::NameOf(QXXPMSource source) const {
  switch (source) {
    case QXXPMSource::Icon: return &data.xpm_image_info.icon_name;
    case QXXPMSource::Banner: return &data.xpm_image_info.banner_name;
    case QXXPMSource::Popup: return &data.xpm_image_info.front_popup_name;
  }
  return nullptr;
}

void QXCrossPromotion::OnPressBanner(QXXPMSource source) {
  // Empty until Fetch has read an answer, so an early tap does nothing.
  if (data.xpm_url.empty()) return;
  const std::string word = QXXPMSourceWord(source);
  // The opener refuses anything but an http or https page.
  platform::SystemBrowser::OpenURL(data.xpm_url + "&psid=" + APP_KEY + "&psn=" + APP_KEY + "&pssid=" + word +
                                   "&pssn=" + word + "&kw=" + word);
}

void QXCrossPromotion::Update() {
  // While promotion is off or still loading, the views stay in the list uncalled. Each
  // registration is answered once; a view that registers after the load is served by the next
  // Update.
  if (!IsEnable || !IsCompleted || listObserver.empty()) return;
  // A view's SetImage may register or drop views: the list is emptied first.
  std::vector<IQXCrossPromotionObserver*> views;
  views.swap(listObserver);
  for (IQXCrossPromotionObserver* view : views) view->SetImage();
}

engine::Routine QXCrossPromotion::Fetch() {
  const double deadline = engine::Time::UnscaledTime() + kReachabilityWait;
  // Before the first reading the device would pass for offline, and the check below would then end
  // the load for good. The deadline keeps a monitor that never reads from holding the routine.
  auto readOrLate = [deadline] {
    return IRVManager::IsFirstReadingTaken() || engine::Time::UnscaledTime() >= deadline;
  };
  co_await engine::WaitUntil{readOrLate};
  const std::string service = GameSettingsFile::GetString(kServiceUrlSetting);
  if (APP_KEY.empty() || service.empty()) {
    engine::Log::Info(std::string("cross-promotion off: no ") + (APP_KEY.empty() ? "app id" : "service address") +
                      " in the settings");
    IsCompleted = true;
    co_return;
  }
  if (NetworkManager::CurrentNetStatus() == static_cast<int>(platform::ReachabilityStatus::Offline)) {
    IsCompleted = true;
    co_return;
  }
  platform::WebForm form;
  form.AddField("app_key", APP_KEY);
  form.AddField("device", "aos");
  form.AddField("country_code", engine::Prefs::GetString("CountryCode"));
  auto pending = OutsideRequest::PostForm(service + kInfoPath, std::move(form), kRequestTimeout);
  auto came = [pending] { return pending->came; };
  co_await engine::WaitUntil{came};
  // Without bytes, `data` and IsEnable keep their defaults, so a failed request ends with
  // promotion off, just like an answer that does not read.
  if (pending->bytes) {
    const std::string text(pending->bytes->begin(), pending->bytes->end());
    if (std::optional<QXCPData> answer = QXCPData::Read(text)) {
      data = std::move(*answer);
      // Exactly 1 turns promotion on; 0, 2 or an absent field leaves it off.
      IsEnable = data.show_on == 1;
    } else {
      engine::Log::Info("cross-promotion answer does not read: " + engine::OutsideText(text));
    }
  }
  if (IsEnable) {
    // IsCompleted stays false here, so the views are not called before the images have been tried.
    StartRoutine(LoadImages());
    co_return;
  }
  IsCompleted = true;
}

bool QXCrossPromotion::ReadCached(QXXPMSource source, const std::string& name) {
  // No name was given for this kind, so there is nothing to log; Download later leaves it for the
  // same reason.
  if (name.empty()) return false;
  if (!IsPlainFileName(name)) {
    engine::Log::Warning("cross-promotion image name refused: " + engine::OutsideText(name));
    return false;
  }
  std::optional<std::string> bytes = engine::DataFolder::ReadFile(CachePath(name));
  if (!bytes) return false;
  std::string why;
  std::optional<engine::SpriteImage> image = engine::ImageDecode::Decode({bytes->begin(), bytes->end()}, why);
  // A file that does not decode counts as a miss: the kind is downloaded again, and a good
  // download overwrites the file under the same name.
  if (!image) {
    engine::Log::Warning("cached cross-promotion image dropped: " + why);
    return false;
  }
  *TextureOf(source) = SpriteName(source);
  engine::SpriteSet::SetImage(SpriteName(source), std::move(*image));
  return true;
}

engine::Routine QXCrossPromotion::LoadImages() {
  std::vector<QXXPMSource> missing;
  for (QXXPMSource source : {QXXPMSource::Icon, QXXPMSource::Banner, QXXPMSource::Popup}) {
    // By default the list holds Icon and Popup, so a banner is neither read nor downloaded unless
    // its kind is added.
    if (std::find(listEnableSource.begin(), listEnableSource.end(), source) == listEnableSource.end()) continue;
    if (!ReadCached(source, *NameOf(source))) missing.push_back(source);
  }
  // One after another, because Download reads the cache record before its request and writes it
  // back afterwards: two at once would overwrite each other's entries. If both default kinds run
  // into the 10-second limit, the views wait about 20 seconds.
  for (QXXPMSource source : missing) co_await Download(source, *NameOf(source));
  // Set even when a download failed; that kind's texture name is then still empty and its view
  // shows no picture.
  IsCompleted = true;
}

// The name is taken by value so that the coroutine owns its copy across the wait.
engine::Routine QXCrossPromotion::Download(QXXPMSource source, std::string name) {
  // The cache read has logged a name that is not plain.
  if (!IsPlainFileName(name)) co_return;
  LocalImageFiles files = LocalImageFiles::Read(engine::Prefs::GetString(kLocalImageFilesKey));
  // No slash is put between the two, so the folder address must bring its own.
  auto pending = OutsideRequest::Get(data.xpm_image_info.url + name, kRequestTimeout);
  auto came = [pending] { return pending->came; };
  co_await engine::WaitUntil{came};
  if (!pending->bytes) co_return;
  std::string why;
  std::optional<engine::SpriteImage> image = engine::ImageDecode::Decode(*pending->bytes, why);
  if (!image) {
    engine::Log::Warning("cross-promotion image dropped: " + why);
    co_return;
  }
  *TextureOf(source) = SpriteName(source);
  engine::SpriteSet::SetImage(SpriteName(source), std::move(*image));
  const std::string path = CachePath(name);
  const std::string_view bytes(reinterpret_cast<const char*>(pending->bytes->data()), pending->bytes->size());
  // The picture is already in use by now, so a failed write costs only the cached copy. Leaving
  // before the record changes keeps it from naming a file that was not written.
  if (!engine::DataFolder::WriteFileAtomic(path, bytes)) {
    engine::Log::Warning("cross-promotion image not cached: cannot write " + path);
    co_return;
  }
  // The kind comes from the fixed three in LoadImages, so ListOf gives no null here.
  std::vector<std::string>& list = *files.ListOf(source);
  // A name cached again moves to the end, so its file is not taken for an older one's.
  std::erase(list, name);
  // Names stored by an older run are checked before any file goes.
  std::erase_if(list, [](const std::string& stored) {
    if (IsPlainFileName(stored)) return false;
    engine::Log::Warning("cross-promotion cache record: name refused: " + engine::OutsideText(stored));
    return true;
  });
  // Stops one below the limit to leave room for the new name: with 10 others stored, the oldest
  // goes and the push brings the list back to 10. The loop also trims a longer record, deleting
  // three files when 12 are stored.
  while (list.size() >= kMaxFilesPerKind) {
    engine::DataFolder::DeleteFile(CachePath(list.front()));
    list.erase(list.begin());
  }
  list.push_back(name);
  engine::Prefs::SetString(kLocalImageFilesKey, files.ToJson());
  engine::Prefs::Save();
}

void QXCrossPromotionImage::Start() {
  QXCrossPromotion* client = QXCrossPromotion::Instance();
  // Usually hides the object at first, as IsEnable is false until the answer is read; SetImage
  // shows it later.
  if (toggledObject != nullptr) toggledObject->SetActive(client->IsEnable);
  client->AddObserver(this);
}

void QXCrossPromotionImage::OnDestroy() {
  // Existing can give null when the client is already gone, and then there is no list to leave.
  if (QXCrossPromotion* client = QXCrossPromotion::Existing()) client->RemoveObserver(this);
}

void QXCrossPromotionImage::SetImage() {
  QXCrossPromotion* client = QXCrossPromotion::Instance();
  if (toggledObject != nullptr) toggledObject->SetActive(true);
  if (TargetImage != nullptr) {
    const std::string& texture = client->GetTexture(Source);
    // A kind without an image shows nothing rather than a stand-in.
    TargetImage->sprite = texture;
    TargetImage->SetEnabled(!texture.empty());
  }
  if (Source != QXXPMSource::Banner) return;
  // The lobby is told only while it is the current scene and fully loaded.
  if (SceneControlManager::CurrentSceneType != SceneType::Lobby || SceneControlManager::IsLoadingScene) return;
  SceneControlManager* scenes = SceneControlManager::Instance();
  // The cast gives null for a scene of another type, and the call is skipped.
  if (auto* lobby = dynamic_cast<SceneLobby*>(scenes->CurrentScene.Get())) lobby->CompletedQXCrossProtmotion();
}

void QXCrossPromotionImage::OnPressDownloadButton() { QXCrossPromotion::Instance()->OnPressBanner(Source); }
