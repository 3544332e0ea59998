#pragma once
// Walks the lobby as a player does: waits for the lobby to be on show, taps
// a level's ball and the start popup's OK, and steps until the game is on
// show.
#include <memory>

#include "app/AppState.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "level/MapData.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "platform/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/PopupProbe.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace lobbytest {

// A test of the game wired offline from a fresh install, in its own data
// folder, on a day outside every seasonal period, past the boot scene.
class OfflineGameTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override {
    platform::HttpClient::AbortAll();
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  storetest::TempFolder data;
};

// The game wired offline with its game and lobby scenes and the shipped
// tables loaded, as the start-up leaves it.
inline void InstallOfflineGame() {
  GameWiring::Install();
  GameWiring::InstallOffline();
  GameScene::Register();
  SceneLobby::Register();
  ServerDataTable::Instance()->LoadTableFromLocalFile();
}

// The first scene stays for good: the lobby is not it, as in the game.
inline void LoadBootScene() {
  engine::SceneManager::Register("Boot", [](engine::Scene&) {});
  engine::SceneManager::Load("Boot");
  engine::Engine::Step();
}

inline bool Shown(SceneType kind, int frames = 400) {
  return engine::Engine::StepUntil(
             [kind] { return SceneControlManager::CurrentSceneType == kind && !SceneControlManager::IsLoadingScene; },
             frames) >= 0;
}

inline SceneLobby* Lobby() { return engine::SceneManager::FindObjectOfType<SceneLobby>(); }

// A tap beside the open popup, on its blocker, at the foot of the screen.
inline void TapBeside() { popuptest::TapAt({12, 12}); }

// Closes the lobby's automatic offer, as a player does before the list
// takes taps: by its button, or, while it shows none (the day's free spin),
// by a tap beside it.
inline void CloseOffer() {
  for (const PopupType offer : {PopupType::PopupEventDailySpinReward, PopupType::PopupStarterPack}) {
    if (popuptest::Find(offer) == nullptr) continue;
    if (!popuptest::Press(offer, "ButtonClose")) TapBeside();
    engine::Engine::StepFrames(popuptest::kSettleFrames);
  }
}

// Taps the ball of `level` in the lobby on show, past its automatic offer;
// false when it is not shown.
inline bool TapBall(int level) {
  if (!Shown(SceneType::Lobby)) return false;
  engine::Engine::StepFrames(2);  // the show's scroll and offer
  CloseOffer();
  SceneLobby* lobby = Lobby();
  UILevelBall* ball = lobby != nullptr ? lobby->BallOf(level) : nullptr;
  if (ball == nullptr) return false;
  popuptest::Tap(ball->gameObject());
  return true;
}

// Shows the lobby with the player on level `current` (and the level limit
// at `maxLevel`, when given), once the profile has loaded, then lets it
// settle for `settleFrames`.
inline SceneLobby* ShowLobby(int current, int maxLevel, int settleFrames) {
  PlayerDataManager::Instance();
  engine::Engine::Step();
  if (maxLevel > 0) ServerDataTable::MAX_LEVEL = maxLevel;
  PlayerDataManager::Instance()->CurrentLevelNo = current;
  SceneControlManager::Instance()->LoadScene(SceneType::Lobby);
  if (!Shown(SceneType::Lobby)) return nullptr;
  engine::Engine::StepFrames(settleFrames);
  return Lobby();
}

// Into a game on level 1 and back, for the lobby's next show.
inline bool ThroughAGame() {
  MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 1);
  SceneControlManager::Instance()->LoadScene(SceneType::Game);
  if (!Shown(SceneType::Game)) return false;
  SceneControlManager::Instance()->LoadScene(SceneType::Lobby);
  return Shown(SceneType::Lobby);
}

// The chips on the board in play; 0 with no board.
inline int ChipsOnTheBoard() {
  if (BoardManager::main == nullptr) return 0;
  int chips = 0;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (Slot* cell = BoardManager::main->GetSlot(x, y); cell != nullptr && cell->GetChip() != nullptr) ++chips;
  return chips;
}

// From the lobby into the game on `level`: the ball, then the start popup's OK.
inline bool Play(int level) {
  return TapBall(level) && popuptest::Press(PopupType::PopupGameStart, "ButtonOK") && Shown(SceneType::Game);
}

inline void OfflineGameTest::SetUp() {
  EngineTest::SetUp();
  ResetAppState(data.Path());
  engine::Clock::SetFixed({2026, 6, 15, 12, 0, 0});
  InstallOfflineGame();
  LoadBootScene();
}

}  // namespace lobbytest
