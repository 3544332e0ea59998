#include "app/GameScene.h"

#include <any>
#include <map>
#include <memory>
#include <string>

#include "app/FirstLoadScene.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/LevelScene.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PixelPerfectCamera.h"
#include "engine/Pools.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/SpawnPool.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "foundation/LocalizingStringManager.h"
#include "services/AdNetworkManager.h"
#include "ui/CPanelGameUI.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIOptionButton.h"

using engine::GameObject;

namespace {

std::string Text(const char* key, const LocalizingStringManager::Values& values = {}) {
  return LocalizingStringManager::Instance()->GetLangValue(key, values);
}

engine::TextRenderer* Label(const std::string& name, engine::Vec3 at, float size) {
  GameObject* go = GameObject::Create(name);
  go->SetPosition(at);
  auto* text = go->AddComponent<engine::TextRenderer>("");
  text->fontSize = size;
  text->SetColor({1, 1, 1, 1});
  text->shadowColor = {0.1f, 0.05f, 0.2f, 0.6f};
  text->SetSortingLayerName("UI");
  text->SetSortingOrder(5);
  return text;
}

// Moves, score and goals as plain text, from what the HUD was told to show.
class HudView : public engine::Component {
 public:
  void Awake() override {
    moves_ = Label("Moves", {-200, 560, 0}, 40);
    score_ = Label("Score", {200, 560, 0}, 40);
    goals_ = Label("Goals", {0, 480, 0}, 30);
  }
  void LateUpdate() override {
    CPanelGameUI* hud = CPanelGameUI::Instance();
    if (hud == nullptr) return;
    // Each line is written when what it shows changes.
    if (!written_ || hud->shownMoveCount != moves_shown_) {
      moves_shown_ = hud->shownMoveCount;
      moves_->SetText(Text("HUD_MOVES", {{"COUNT", std::to_string(moves_shown_)}}));
    }
    if (!written_ || hud->shownTargetScore != score_shown_) {
      score_shown_ = hud->shownTargetScore;
      score_->SetText(Text("HUD_SCORE", {{"COUNT", std::to_string(score_shown_)}}));
    }
    if (!written_ || hud->shownCollect != goals_shown_) {
      goals_shown_ = hud->shownCollect;
      std::string goals;
      for (const auto& [type, count] : goals_shown_) {
        if (!goals.empty()) goals += "   ";
        goals += Text("HUD_GOAL_COUNT", {{"GOAL", CollectName(type)}, {"COUNT", std::to_string(count)}});
      }
      goals_->SetText(goals);
    }
    written_ = true;
  }

 private:
  static std::string CollectName(CollectBlockType type) {
    static const char* const kColours[6] = {"HUD_GOAL_RED",   "HUD_GOAL_ORANGE", "HUD_GOAL_YELLOW",
                                            "HUD_GOAL_GREEN", "HUD_GOAL_BLUE",   "HUD_GOAL_PURPLE"};
    const int i = static_cast<int>(type);
    if (i >= 0 && i < 6) return Text(kColours[i]);
    return Text("HUD_GOAL", {{"NUMBER", std::to_string(i)}});
  }
  engine::TextRenderer* moves_ = nullptr;
  engine::TextRenderer* score_ = nullptr;
  engine::TextRenderer* goals_ = nullptr;
  bool written_ = false;
  int32_t moves_shown_ = 0, score_shown_ = 0;
  std::map<CollectBlockType, int32_t> goals_shown_;
};

void StartMainLevel() {
  if (MapData::main == nullptr && !FirstLoadScene::PrepareCurrentLevel()) return;
  GameMain* game = GameMain::main;
  if (game == nullptr) return;
  if (SceneControlManager::OldSceneType == SceneType::MapTool) {
    // A test play from the editor: its level model, at the editor's camera scale.
    game->StartProto(std::unique_ptr<MapData>{});
    if (engine::Camera* camera = engine::Camera::Main())
      if (auto* pixels = camera->gameObject()->GetComponent<engine::PixelPerfectCamera>();
          pixels != nullptr && pixels->targetResolutionX == 1900 && pixels->targetResolutionY == 900)
        pixels->orthographicPixelsPerMetre = 0.7f;
  } else {
    game->StartProto(MapData::main->gid);
  }
}

}  // namespace

void SceneGame::Start() {
  const bool switcherShows =
      SceneControlManager::IsLoadingScene && SceneControlManager::NewSceneType == SceneType::Game;
  if (switcherShows) return;
  SceneControlManager::CurrentSceneType = SceneType::Game;
  Show();
}

void SceneGame::Show() {
  if (shown_) return;
  shown_ = true;
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  if (!engine::Pools::Has("GamePlaying")) ObjPoolGamePlaying = LevelScene::BuildPlayPool(gameObject()->GetScene());
  if (startLevel) startLevel();
  else StartMainLevel();
  AdNetworkManager::Instance()->HideBanner();
}

engine::Routine SceneGame::OnSceneShow() {
  Show();
  co_await engine::NextFrame{};
}

void SceneGame::OnSceneHideStart() {
  if (BoardManager* board = BoardManager::main) board->RemoveBoard();
  for (const char* name : {"GameEffect", "Blocks"})
    if (engine::SpawnPool* pool = engine::Pools::Find(name)) pool->DespawnAll();
}

void SceneGame::OnSceneHideEnd() {
  for (auto* pool : {&ObjPoolGamePlaying, &ObjPoolGameCharacterEffectGretel, &ObjPoolGameCharacterEffectWitch})
    if (engine::GameObject* go = pool->Get()) engine::GameObject::Destroy(go);
}

void GameScene::Register() {
  engine::SceneManager::Register(kPoolName, BuildPool);
  engine::SceneManager::Register(kName, Build);
}

void GameScene::BuildPool(engine::Scene&) { LevelScene::BuildLastingPools(); }

void GameScene::Build(engine::Scene&) {
  // Under the scene switcher the root makes the play pool when it is shown.
  const LevelScene::Pieces level = LevelScene::Build(!engine::Pools::Has("Blocks"));
  GameObject* ui = level.hud->gameObject();
  ui->AddComponent<HudView>();
  // The options button in the bottom corner, clear of the HUD lines; drawn by
  // the level's camera so popups lie over it.
  GameObject* canvasObject = GameObject::Create("HudCanvas");
  engine::RectTransform::Of(canvasObject);
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = level.camera;
  canvas->SetSortingLayerName("UI");
  canvas->SetSortingOrder(10);
  canvasObject->AddComponent<engine::CanvasScaler>();
  engine::RectTransform* option =
      engine::RectTransform::Of(UIOptionButton::Create(canvasObject, OptionMenuType::Game)->gameObject());
  option->SetAnchors({1, 0}, {1, 0});
  option->SetAnchoredPosition({-64, 64});
  GameObject::Create("SceneGame")->AddComponent<SceneGame>();
}
