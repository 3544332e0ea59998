/*
 * Fills the goal banner with a row of goal pictures and, for a player who qualifies, an advert
 * offer of extra moves. Start first lets PopupGameMessage begin its slide, then sets up the offer
 * and the icons. Each icon is a copy of a template whose picture LoadSprite finds from the goal's
 * string and SetData shows. Earning the offer sets a flag that outlives the banner and, if the
 * banner is in its hold, sends it away early.
 */
#include "ui/PopupGameMessageStart.h"

#include <array>
#include <vector>

#include "board/MapData.h"
#include "board/MapDataCollectBlock.h"
#include "data/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteSet.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "foundation/LocalizingStringManager.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupWidgets.h"
#include "ui/UISceneLoading.h"

namespace {

using engine::GameObject;
using engine::Vec2;
namespace w = popupwidgets;

// The goal pictures, by goal kind: the piece's own picture on a badge.
constexpr std::array<const char*, static_cast<size_t>(CollectBlockType::Max)> kGoalSprites = {
    "goal/red",
    "goal/orange",
    "goal/yellow",
    "goal/green",
    "goal/blue",
    "goal/purple",
    "goal/rescue",
    "goal/bringdown",
    "goal/rockcandy",
    "goal/crow",
    "goal/rescue",
    "goal/crunky/1",
    "goal/jail",
    "goal/jelly",
    "goal/red/chameleon",
    "goal/pastrybag",
    "goal/magicalcrow",
    "goal/red/bomb",
    "goal/red/hbomb",
    "goal/red/vbomb",
    "goal/candy",
    "goal/rainbow",
    "goal/dig/1/collect",
    "goal/exit",
    "goal/dig/1/treasure/3",
    "goal/dig/1/treasure/2",
    "goal/dig/1/treasure/1",
    "goal/cracker",
    "goal/drink/blue/3",
    "goal/pocket",
    "goal/numberchoc/1",
};

constexpr float kIconGap = 120;
constexpr float kBannerHeight = 280;

}  // namespace

void CollectBlockOnlyIcon::SetData(int collectType, const std::string& sprite) {
  (void)collectType;
  // The type plays no part; the sprite alone decides the look. The height is fixed and the width
  // follows the picture, so an aspect of 1.5 gives an icon half as wide again as it is high.
  if (ImageTarget == nullptr) return;
  engine::RectTransform::Of(ImageTarget->gameObject())
      ->SetSizeDelta({kIconSize * engine::SpriteSet::Aspect(sprite), kIconSize});
  ImageTarget->sprite = sprite;
  // Full alpha brings out the picture, which the template leaves transparent.
  ImageTarget->SetColor({1, 1, 1, 1});
}

// Strips the path's prefix, reads the rest as a goal kind and uses that kind as the index into
// kGoalSprites. The table must therefore keep the order of CollectBlockType, with an entry for
// each kind below Max: a missing one would be a null pointer. A foreign prefix, a kind outside the
// table or a picture not in the sprite set gives nullopt.
std::optional<std::string> CollectBlockOnlyIcon::LoadSprite(const std::string& path) {
  const std::string prefix = PopupGameMessageStart::kIconPath;
  if (!path.starts_with(prefix)) return std::nullopt;
  const CollectBlockType type = MapDataCollectBlock::GetCollectBlockTypeFromString(path.substr(prefix.size()));
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(kGoalSprites.size())) return std::nullopt;
  const std::string sprite = kGoalSprites[static_cast<size_t>(index)];
  if (!engine::SpriteSet::Has(sprite)) return std::nullopt;
  return sprite;
}

void CollectBlockOnlyIcon::RegisterTemplate() {
  if (engine::Templates::IsRegistered(kTemplate)) return;
  engine::Templates::Register(kTemplate, [](GameObject& root) {
    root.SetLayer(PopupManager::kPopupLayer);
    engine::RectTransform::Of(&root)->SetSizeDelta({kIconSize, kIconSize});
    auto* icon = root.AddComponent<CollectBlockOnlyIcon>();
    // No picture until SetData gives one.
    icon->ImageTarget = w::Icon("ImageTarget", &root, {0, 0}, {kIconSize, kIconSize}, "");
    icon->ImageTarget->SetColor({1, 1, 1, 0});
  });
}

void PopupGameMessageStart::Start() {
  PopupGameMessage::Start();
  // Shared by all banners, so it is cleared here to keep an earlier level's reward from counting
  // again.
  GetMoveCountByAD = false;
  if (GameObject* offer = ObjAddMoveCountByAD.Get()) {
    offer->SetActive(false);
    if (ShowsOffer()) {
      // The show routine has already started, but it reads this value only after the slide-in, so
      // the longer hold still counts: 4 seconds instead of the default 2.
      tweenValueShowingTime += 2;
      offer->SetActive(true);
      const engine::Vec3 own = offer->LocalPosition();
      // The offer waits at -22 and moves to its own place once the panel has arrived; the delay
      // matches the show routine's wait for the veil plus the slide-in.
      offer->SetLocalPosition({0, -22, 0});
      engine::Tweens::LocalMoveY(offer, own.y, 0.5)
          .SetEase(engine::Ease::InOutBack)
          .SetDelay(tweenValueInTime + UISceneLoading::FadeOutDefaultTimes)
          .SetUpdate(true);
    }
  }
  MakeGoalIcons();
}

bool PopupGameMessageStart::ShowsOffer() const {
  const PlayerDataManager* profile = engine::SceneManager::FindObjectOfType<PlayerDataManager>();
  const MapData* level = MapData::Main();
  if (profile == nullptr || level == nullptr) return false;
  // All four must hold: a failed try, no payment, level 300 or later, and the player's current
  // level. With CurrentLevelNo at 320, level 320 can show the offer but a replay of 310 cannot.
  return profile->lastLevelStreakFailCount >= 1 && profile->PayCount == 0 && level->gid >= 300 &&
         level->gid == profile->CurrentLevelNo;
}

void PopupGameMessageStart::MakeGoalIcons() {
  GameObject* list = TargetList.Get();
  const MapData* level = MapData::Main();
  if (list == nullptr || level == nullptr) return;
  std::vector<GameObject*> made;
  for (const MapDataCollectBlock& goal : level->collectBlocks) {
    if (goal.blockType.empty()) continue;
    GameObject* copy = engine::Templates::Instantiate(PrefabCollect, list);
    if (copy == nullptr) continue;
    auto* icon = copy->GetComponent<CollectBlockOnlyIcon>();
    if (icon == nullptr) {
      // A copy without the icon component is removed and takes no place in the row.
      GameObject::Destroy(copy);
      continue;
    }
    // Added before the kind is checked, so a goal with no known picture keeps its place as a
    // transparent icon.
    made.push_back(copy);
    const CollectBlockType type = goal.GetCollectBlockType();
    if (type == CollectBlockType::Null) continue;
    if (const auto sprite = CollectBlockOnlyIcon::LoadSprite(kIconPath + goal.blockType))
      icon->SetData(static_cast<int>(type), *sprite);
  }
  // In a row, centred.
  const float left = -kIconGap * static_cast<float>(made.size() - 1) / 2;
  // Three icons sit at -120, 0 and 120, two at -60 and 60.
  for (size_t i = 0; i < made.size(); ++i)
    engine::RectTransform::Of(made[i])->SetAnchoredPosition({left + kIconGap * static_cast<float>(i), 0});
}

void PopupGameMessageStart::OnPressButtonAddMoveCountByAD() {
  const engine::WeakRef<PopupGameMessageStart> self(this);
  AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool earned) {
    if (!earned) return;
    // Set before the banner is looked up: the reward counts even if the banner closed while the
    // advert ran.
    GetMoveCountByAD = true;
    AppEventManager::Instance()->SendAppEventAdCompleteSimple(AdAccessedBy::PreMoveBooster);
    PopupGameMessageStart* banner = self.Get();
    if (banner == nullptr || !banner->isShowing) return;
    // Without this stop the show routine would reach the end of its hold and start a second
    // slide-out.
    banner->CoroutineShowTween.Stop();
    // The hold is over: the slide-out's close then ends the banner at once.
    banner->isShowing = false;
    banner->StartRoutine(banner->HideTween());
  });
}

void PopupGameMessageStart::BuildView(GameObject& root) {
  CollectBlockOnlyIcon::RegisterTemplate();
  root.SetLayer(PopupManager::kPopupLayer);
  engine::RectTransform* rect = engine::RectTransform::Of(&root);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  auto* banner = root.AddComponent<PopupGameMessageStart>();
  // Slides, not scales.
  banner->ShowOpenCloseTweenEffect = false;
  const engine::WeakRef<PopupGameMessageStart> self(banner);

  GameObject* view = w::Box("MainView", &root, {0, 0}, {0, kBannerHeight});
  engine::RectTransform::Of(view)->SetAnchors({0, 0.5f}, {1, 0.5f});
  banner->ObjectMainView = view;

  GameObject* bg = w::Box("Background", view, {0, 0}, {0, 0});
  engine::RectTransform* bgRect = engine::RectTransform::Of(bg);
  bgRect->SetAnchors({0, 0}, {1, 1});
  // With stretched anchors, 200 extra means 100 past each side, the same offsets
  // PopupGameMessage::Update wants on a portrait screen.
  bgRect->SetSizeDelta({200, 0});
  bg->AddComponent<engine::Image>("ui/panel")->raycastTarget = false;
  banner->BGRectTransform = bgRect;

  // A tap on the panel cuts its hold short.
  GameObject* tap = w::Box("ButtonClose", view, {0, 0}, {0, 0});
  engine::RectTransform::Of(tap)->SetAnchors({0, 0}, {1, 1});
  tap->AddComponent<engine::Image>("ui/white")->SetColor({1, 1, 1, 0});
  tap->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (PopupGameMessageStart* live = self.Get()) live->OnEventClose();
  });

  GameObject* title = w::Box("Title", view, {0, 95}, {640, 70});
  w::Label("TextTitle", title, LocalizingStringManager::Instance()->GetLangValue("POPUP_GOAL_BANNER_TITLE"), 44,
           w::kInk);
  GameObject* targets = w::Box("TargetList", view, {0, -15}, {640, CollectBlockOnlyIcon::kIconSize});
  banner->TargetList = targets;

  // The offer's centre is at -280 / 2 - 50 = -190, just below the panel; Start reads this place as
  // the end of its move.
  engine::Button* offer =
      w::PressButton("ButtonAddMoveByAD", view, {0, -kBannerHeight / 2 - 50}, {300, 90}, "green",
                     LocalizingStringManager::Instance()->GetLangValue("POPUP_GAME_MESSAGE_ADD_MOVES"), 36, [self] {
                       if (PopupGameMessageStart* live = self.Get()) live->OnPressButtonAddMoveCountByAD();
                     });
  banner->ObjAddMoveCountByAD = offer->gameObject();
}
