#pragma once
// The cross-promotion of the maker's other titles. At start-up the client
// asks the service whether promotion is on and which images to show, keeps
// the images in a small cache in the data folder, hands them to the views
// that registered for them and opens the promoted title's page when a view
// is tapped.
//
// What comes from the service is checked before use: image file names must
// be plain names (letters, digits, dot, dash, underscore; no ".."), and so
// must the names of the stored cache record before a file is deleted; the
// images live in a folder of their own, so no name reaches another file of
// the data folder; an image over the decoder's caps or one that does not
// decode is dropped and logged; only http and https pages open.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

enum class QXXPMSource : int32_t { Icon = 0, Banner = 1, Popup = 2 };
// "icon", "banner", "front_popup"; "" for any other value.
std::string QXXPMSourceWord(QXXPMSource source);

struct QXCPData_DataVersion {
  int32_t table_version = 0;
};

struct QXCPData_ImageInfo {
  int32_t app_id = 0;
  std::string url;
  std::string icon_name;
  std::string front_popup_name;
  std::string banner_name;
};

struct QXCPData {
  int32_t show_on = 0;
  QXCPData_DataVersion data_version;
  std::string xpm_url;
  QXCPData_ImageInfo xpm_image_info;

  // Nothing when the text is not a JSON object; fields of the wrong type
  // keep their empty value.
  static std::optional<QXCPData> Read(const std::string& text);
};

// The cached image files per kind, oldest first, stored as JSON in the
// preference "LocalImageFiles".
struct LocalImageFiles {
  std::vector<std::string> listIcon;
  std::vector<std::string> listPopup;
  std::vector<std::string> listBanner;

  static LocalImageFiles Read(const std::string& text);
  std::string ToJson() const;
  std::vector<std::string>* ListOf(QXXPMSource source);
};

class IQXCrossPromotionObserver {
 public:
  virtual ~IQXCrossPromotionObserver() = default;
  virtual void SetImage() = 0;
};

class QXCrossPromotion : public MonoSingleton<QXCrossPromotion> {
 public:
  static constexpr const char* kServiceUrlSetting = "CrossPromotionURL";
  static constexpr const char* kInfoPath = "/xpm/get_xpm_info";
  static constexpr const char* kLocalImageFilesKey = "LocalImageFiles";
  // The cache's folder in the data folder.
  static constexpr const char* kCacheFolder = "CrossPromotion";
  static constexpr size_t kMaxFilesPerKind = 10;
  // Seconds the info request and each image may take.
  static constexpr double kRequestTimeout = 10.0;
  // Seconds the start waits for the network's first reading.
  static constexpr double kReachabilityWait = 10.0;

  std::string APP_KEY;
  bool IsEnable = false;
  bool IsCompleted = false;
  QXCPData data;
  // Sprite names of the loaded images; "" while a kind has none.
  std::string textureIcon;
  std::string textureBanner;
  std::string texturePopup;
  std::vector<IQXCrossPromotionObserver*> listObserver;
  std::vector<QXXPMSource> listEnableSource{QXXPMSource::Icon, QXXPMSource::Popup};

  QXCrossPromotion();
  ~QXCrossPromotion() override;

  // The info request; then the images. Without an app id, a service
  // address or a network, promotion is off (completed at once).
  void LoadData();
  void AddObserver(IQXCrossPromotionObserver* observer);
  // A view that goes leaves the list.
  void RemoveObserver(IQXCrossPromotionObserver* observer);
  // Throws std::out_of_range for a value that is not a kind.
  const std::string& GetTexture(QXXPMSource source) const;
  void OnPressBanner(QXXPMSource source);
  void Update() override;

  // Letters, digits, '.', '-', '_', not empty, no "..".
  static bool IsPlainFileName(const std::string& name);
  // The cache path of an image file, in the data folder.
  static std::string CachePath(const std::string& name);

 private:
  engine::Routine Fetch();
  engine::Routine LoadImages();
  engine::Routine Download(QXXPMSource source, std::string name);
  // A cached image of that name, as the kind's texture; false when there is none that reads.
  bool ReadCached(QXXPMSource source, const std::string& name);
  std::string* TextureOf(QXXPMSource source);
  const std::string* NameOf(QXXPMSource source) const;
  bool loadStarted_ = false;
};

// A view that shows one kind's image while promotion is on; a tap on it
// opens the promoted page.
class QXCrossPromotionImage : public engine::Component, public IQXCrossPromotionObserver {
 public:
  QXXPMSource Source = QXXPMSource::Icon;
  // Shown only while promotion is on.
  engine::GameObject* toggledObject = nullptr;
  engine::Image* TargetImage = nullptr;

  void Start() override;
  void OnDestroy() override;
  void SetImage() override;
  void OnPressDownloadButton();
};
