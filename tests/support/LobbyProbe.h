#pragma once
// Walks the lobby as a player does: waits for the lobby to be on show, taps
// a level's ball and the start popup's OK, and steps until the game is on
// show.
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "support/PopupProbe.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace lobbytest {

inline bool Shown(SceneType kind, int frames = 400) {
  return engine::Engine::StepUntil(
             [kind] { return SceneControlManager::CurrentSceneType == kind && !SceneControlManager::IsLoadingScene; },
             frames) >= 0;
}

inline SceneLobby* Lobby() { return engine::SceneManager::FindObjectOfType<SceneLobby>(); }

// Taps the ball of `level` in the lobby on show; false when it is not shown.
inline bool TapBall(int level) {
  if (!Shown(SceneType::Lobby)) return false;
  engine::Engine::StepFrames(2);  // the show's scroll
  SceneLobby* lobby = Lobby();
  UILevelBall* ball = lobby != nullptr ? lobby->BallOf(level) : nullptr;
  if (ball == nullptr) return false;
  popuptest::Tap(ball->gameObject());
  return true;
}

// From the lobby into the game on `level`: the ball, then the start popup's OK.
inline bool Play(int level) {
  return TapBall(level) && popuptest::Press(PopupType::PopupGameStart, "ButtonOK") && Shown(SceneType::Game);
}

}  // namespace lobbytest
