#include "app/FirstLoadScene.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppSetUp.h"
#include "app/PackedLevelCopy.h"
#include "level/BoardFixtureCheck.h"
#include "level/MapData.h"
#include "data/GameDataLoadManager.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "foundation/LocalizingStringManager.h"
#include "services/PopupQXGoogleFamiliesPolicy.h"
#include "services/QXCrossPromotion.h"
#include "engine/Text.h"
#include "engine/TextFonts.h"
#include "ui/PopupCommon.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"

namespace {

// The fonts of the scripts DejaVu cannot draw (DejaVu has Latin, Cyrillic
// and Arabic), from the Debian font packages the setup script installs; a
// font that is not there stays unset, and those texts keep the default font.
std::string FontIfPresent(const char* path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) ? path : "";
}

}  // namespace

void SceneFirstLoad::InstallFonts(LocalizingStringManager& texts) {
  texts.FontJapanese = FontIfPresent("/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf");
  texts.FontKorean = FontIfPresent("/usr/share/fonts/truetype/alee/Eunjin.ttf");
  texts.FontChinese = FontIfPresent("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  texts.FontThai = FontIfPresent("/usr/share/fonts/opentype/tlwg/Loma.otf");
  engine::TextFonts::SetFallbacks(texts.FallbackFonts());
}

void SceneFirstLoad::Awake() {
  SceneClass::Awake();
  AppSetUp::MakeLasting();
}

void SceneFirstLoad::Start() {
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  GlobalSetting::LoadConfigData();
  SceneControlManager::Instance()->CurrentScene = this;
  SceneControlManager::CurrentSceneType = SceneType::FirstLoad;
  QXCrossPromotion::Instance()->LoadData();
  UIManager::Instance()->HideCoinCurrentMenuLayer();
  // The age question runs beside the start-up and never holds it up.
  PopupQXGoogleFamiliesPolicy::Create([] { engine::Log::Debug("age gate: passed"); });
  GameDataLoadManager::Instance()->StartLoadData();
  GameDataLoadManager::Instance()->MoveToLobbyScene();
}

void FirstLoadScene::Register() { engine::SceneManager::Register(kName, Build); }

void FirstLoadScene::Build(engine::Scene&) { engine::GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>(); }

bool FirstLoadScene::PrepareCurrentLevel() { return PrepareLevel(PlayerDataManager::Instance()->CurrentLevelNo); }

namespace {

// The game's own alarm for a level whose board data is gone.
constexpr const char* kAlarmTitleKey = "POPUP_ERROR_TITLE";
constexpr const char* kAlarmTextKey = "POPUP_MAP_DATA_LOST";

LevelCatalogue& Catalogue() { return ServerDataTable::Instance()->Catalogue(); }

// Level `gid` from the catalogue, when its rows build a board; else nothing,
// with the reason in `why`.
std::unique_ptr<MapData> ReadLevel(int gid, std::string& why) {
  auto level = Catalogue().ReadLevel(gid, why);
  if (level == nullptr) return nullptr;
  // The board build refuses these; found here, the start-up can still choose another level.
  for (int i = 0; i < level->SubMapCount(); ++i)
    if (const auto fault = BoardFixtureCheck::Find(*level->listBoardData[static_cast<size_t>(i)])) {
      why = "sub-board " + std::to_string(i) + " " + fault->field + " " + fault->position + ": " + fault->detail;
      return nullptr;
    }
  return level;
}

void TellPlayer() {
  PopupManager* popups = PopupManager::Instance();
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  const std::string text = texts->GetLangValue(kAlarmTextKey);
  for (Popup* open : popups->OpenedPopups()) {
    const auto* alarm = dynamic_cast<const PopupCommon*>(open);
    if (alarm != nullptr && open->m_PopupType == PopupType::PopupCommonAlarm && alarm->TextMessage != nullptr &&
        alarm->TextMessage->text == text)
      return;
  }
  popups->OpenCommonPopup(PopupType::PopupCommonAlarm, texts->GetLangValue(kAlarmTitleKey), text);
}

}  // namespace

bool FirstLoadScene::ReadLevelIfItReads(int gid) {
  std::string why;
  auto level = ReadLevel(gid, why);
  if (level == nullptr) {
    engine::Log::Debug("level " + std::to_string(gid) + " does not read yet: " + why);
    return false;
  }
  MapData::main = std::move(level);
  return true;
}

bool FirstLoadScene::PrepareLevel(int wanted) {
  // With no level in the catalogue the packed copies serve, up to the limit.
  const int known = Catalogue().HighestLevel();
  const int last = known > 0 ? std::min(ServerDataTable::MAX_LEVEL, known) : ServerDataTable::MAX_LEVEL;
  const int gid = std::clamp(wanted, 1, std::max(1, last));
  std::string why;
  if (auto level = ReadLevel(gid, why)) {
    MapData::main = std::move(level);
    return true;
  }
  engine::Log::Error("level " + std::to_string(gid) + " does not read: " + why);
  TellPlayer();
  // Else the cached rows pass for current and the player is told at every start.
  ServerDataTable::ForgetLevelPairVersions();
  // The player's level as shipped, else the first level as cached, else as shipped.
  struct Try {
    int gid;
    bool packed;
  };
  const Try tries[] = {{gid, true}, {1, false}, {1, true}};
  for (const Try& next : tries) {
    if (next.gid == gid && &next != &tries[0]) continue;  // already tried
    if (next.packed && !PackedLevelCopy::Take(Catalogue(), next.gid)) continue;
    if (auto level = ReadLevel(next.gid, why)) {
      MapData::main = std::move(level);
      return true;
    }
    engine::Log::Error("level " + std::to_string(next.gid) + (next.packed ? " (packed)" : "") +
                       " does not read: " + why);
  }
  return false;
}
