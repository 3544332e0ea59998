#pragma once
// The goal banner: the sliding message at a level's start with the level's
// goal icons, and for a player stuck on a late level an offer of three more
// moves for a rewarded advert.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ResetRegistry.h"
#include "ui/PopupGameMessage.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One goal icon of the banner.
class CollectBlockOnlyIcon : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup/CollectBlockOnlyIcon";
  // The icon's size in canvas units for a square sprite.
  static constexpr float kIconSize = 100;

  engine::Image* ImageTarget = nullptr;

  void SetData(int collectType, const std::string& sprite);

  // The sprite at a goal icon's resource path ("UI/CollectIcon/" and a goal
  // code); nothing when the path names no goal picture.
  static std::optional<std::string> LoadSprite(const std::string& path);
  static void RegisterTemplate();
};

class PopupGameMessageStart : public PopupGameMessage {
 public:
  static constexpr const char* kIconPath = "UI/CollectIcon/";

  std::string PrefabCollect = CollectBlockOnlyIcon::kTemplate;
  engine::WeakRef<engine::GameObject> TargetList;
  engine::Text* TextTreasureCountForDailyBonusLevel = nullptr;
  engine::WeakRef<engine::GameObject> ObjAddMoveCountByAD;

  // The extra-moves advert paid out; read by the board once the banner closed.
  inline static bool GetMoveCountByAD = false;

  void Start() override;
  void OnPressButtonAddMoveCountByAD();

  // The view of the kind's template.
  static void BuildView(engine::GameObject& root);

  static void ResetForTests() { GetMoveCountByAD = false; }
  inline static const engine::ClassStateReset classStateReset{"PopupGameMessageStart", &ResetForTests};

 private:
  bool ShowsOffer() const;
  void MakeGoalIcons();
};
