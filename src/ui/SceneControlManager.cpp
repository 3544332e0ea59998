#include "ui/SceneControlManager.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "board/GameMain.h"
#include "level/MapData.h"
#include "data/ServerDataTable.h"
#include "data/PlayerDataManager.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SoundManager.h"
#include "level/LevelDataError.h"
#include "ui/PopupManager.h"

namespace {

constexpr const char* kGamePool = "GamePool";

// Adds the scene when it is registered; an unregistered kind loads nothing.
engine::SceneLoad AddScene(const std::string& name, bool& added) {
  added = engine::SceneManager::IsRegistered(name);
  if (!added) {
    engine::Log::Debug("scene change: no scene registered under " + name);
    return {};
  }
  return engine::SceneManager::LoadAdditive(name);
}

// An opaque colour of the clear fade colour: it fades through black.
engine::Color Opaque(engine::Color c) {
  if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) c.a = 1;
  return c;
}

// A root's hide step that throws is logged and the change goes on, so the
// next kind still shows and the veil lifts.
void RunHideStep(SceneClass& root, void (SceneClass::*step)(), const char* name) {
  try {
    (root.*step)();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("scene change: a root's ") + name + " failed: " + e.what());
  }
}

}  // namespace

// What one switch holds while it runs: UI input off under a name of its own
// and, from its loading step on, its part of IsLoadingScene. End gives both
// back at the switch's end; a switch cut short (an exception, a stop) gives
// them back as it goes and, when no other switch runs, lifts the veil it
// may have left down.
class SceneControlManager::SwitchHold {
 public:
  explicit SwitchHold(SceneControlManager& switcher)
      : input_(kInputLockHolder + std::to_string(++switcher.switchCount_)), veil_(switcher.SceneChangeLoading()) {}
  ~SwitchHold() {
    if (ended_) return;
    const bool last = End();
    if (UISceneLoading* veil = veil_.Get(); last && veil != nullptr) veil->FadeOut(nullptr);
  }
  SwitchHold(const SwitchHold&) = delete;
  SwitchHold& operator=(const SwitchHold&) = delete;

  void BeginLoading() {
    if (loading_) return;
    loading_ = true;
    ++switchesLoading_;
    IsLoadingScene = true;
  }
  // Input on, and IsLoadingScene off unless another switch runs; true when none does.
  bool End() {
    ended_ = true;
    input_.Release();
    if (loading_ && switchesLoading_ > 0) --switchesLoading_;
    loading_ = false;
    IsLoadingScene = switchesLoading_ > 0;
    return !IsLoadingScene;
  }

 private:
  engine::InputLockHold input_;
  engine::WeakRef<UISceneLoading> veil_;
  bool loading_ = false;
  bool ended_ = false;
};

std::string SceneControlManager::SceneName(SceneType type) {
  switch (type) {
    case SceneType::FirstLoad: return "FirstLoad";
    case SceneType::Title: return "Title";
    case SceneType::Lobby: return "Lobby";
    case SceneType::Game: return "Game";
    case SceneType::MapTool: return "MapTool";
    case SceneType::LevelTestTool: return "LevelTestTool";
    case SceneType::None: break;
  }
  return "";
}

void SceneControlManager::Awake() { SceneChangeLoading(); }

UISceneLoading* SceneControlManager::SceneChangeLoading() {
  if (UISceneLoading* veil = sceneChangeLoading.Get()) return veil;
  UISceneLoading* veil = UISceneLoading::Create();
  sceneChangeLoading = engine::WeakRef<UISceneLoading>(veil);
  return veil;
}

void SceneControlManager::LoadScene(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                    engine::Color fadeColor) {
  if (newSceneType == CurrentSceneType) return;
  OldScene = CurrentScene;
  OldSceneType = CurrentSceneType;
  NewSceneType = newSceneType;
  // Runs at once up to its first wait: input is off from here.
  StartRoutine(LoadSceneAsync(newSceneType, sceneChangeEffect, fadeColor, nullptr));
}

void SceneControlManager::ReloadGameScene() {
  NewSceneType = SceneType::Game;
  StartRoutine(processReloadGameScene());
}

engine::Routine SceneControlManager::WaitVeil(UISceneLoading::FadeState state) {
  engine::WeakRef<UISceneLoading> veil = sceneChangeLoading;
  auto fading = [veil, state] {
    const UISceneLoading* v = veil.Get();
    return v != nullptr && v->CurFadeState == state;
  };
  co_await engine::WaitWhile{fading};
}

engine::Routine SceneControlManager::LoadKind(SceneType type) {
  // A scene of the kind that its dropped root is taking down goes at the end
  // of a frame; asked for outside a frame, that is the next one.
  const std::string name = SceneName(type);
  for (int frame = 0; frame < 2 && !name.empty() && engine::SceneManager::GetScene(name) != nullptr &&
                      engine::SceneManager::GetScene(name) != engine::SceneManager::FirstScene();
       ++frame)
    co_await engine::NextFrame{};
  bool added = false;
  switch (type) {
    case SceneType::Lobby: {
      engine::SoundManager::StopAllEffects();
      const engine::SceneLoad load = AddScene(SceneName(type), added);
      if (added) co_await load;
      break;
    }
    case SceneType::Game: {
      if (!isLoadGamePool) {
        const engine::SceneLoad pool = AddScene(kGamePool, added);
        if (added) co_await pool;
        isLoadGamePool = true;
      }
      const engine::SceneLoad load = AddScene(SceneName(type), added);
      if (added) co_await load;
      break;
    }
    case SceneType::Title:
      AddScene(SceneName(type), added);  // not waited for
      break;
    case SceneType::FirstLoad:
    case SceneType::MapTool:
    case SceneType::LevelTestTool:
    case SceneType::None:
      break;  // these roots sit in a first scene and register themselves
  }
}

engine::Routine SceneControlManager::LoadSceneAsync(SceneType newSceneType, SceneChangeEffect sceneChangeEffect,
                                                    engine::Color fadeColor, SwitchHold* reload) {
  std::optional<SwitchHold> own;
  SwitchHold& hold = reload != nullptr ? *reload : own.emplace(*this);
  NewSceneType = newSceneType;
  hold.BeginLoading();
  UISceneLoading* veil = SceneChangeLoading();
  if (OldSceneType != SceneType::FirstLoad) {
    PopupManager::Instance()->CloseAllPopup(false);
    fadeColor = Opaque(fadeColor);
    if (sceneChangeEffect != SceneChangeEffect::None) {
      co_await veil->FadeIn(newSceneType, sceneChangeEffect, nullptr, fadeColor);
      co_await WaitVeil(UISceneLoading::FadeState::FadeIn);
    }
    if (SceneClass* old = OldScene.Get()) RunHideStep(*old, &SceneClass::OnSceneHideStart, "hide start");
  }
  // Leaving the level: the board's, the HUD's and the effects' routines end here.
  if (OldSceneType == SceneType::Game) engine::Scheduler::Shared().StopAll();
  if (SceneClass* old = OldScene.Get()) {
    RunHideStep(*old, &SceneClass::OnSceneHideEnd, "hide end");
    if (old->DontDestroyAtSceneChange) {
      old->Keep();
    } else {
      auto it = dicAllSceneClass.find(OldSceneType);
      if (it != dicAllSceneClass.end() && it->second.Get() == old) dicAllSceneClass.erase(it);
      old->Drop();
      OldScene = nullptr;
    }
  }
  // The root left is current no more, even while its destruction waits for the frame's end.
  CurrentScene = nullptr;
  // Nothing to reclaim here: the sprite set's drawings are few, cached per
  // size step and handed out by reference, and the text textures are bounded.

  auto known = dicAllSceneClass.find(newSceneType);
  if (known != dicAllSceneClass.end() && known->second.Get() != nullptr) {
    CurrentScene = known->second;
    CurrentSceneType = newSceneType;
    known->second.Get()->Reactivate();
  } else {
    co_await LoadKind(newSceneType);
  }

  if (SceneClass* root = CurrentScene.Get()) {
    if (dicAllSceneClass.find(newSceneType) == dicAllSceneClass.end() ||
        dicAllSceneClass[newSceneType].Get() == nullptr)
      dicAllSceneClass[newSceneType] = CurrentScene;
    CurrentSceneType = newSceneType;
    if (newSceneType == SceneType::Lobby && OldSceneType == SceneType::Title &&
        PlayerDataManager::Instance()->CurrentLevelNo == 1) {
      // A first play goes straight into level 1; that switch ends this one.
      std::unique_ptr<MapData> first;
      try {
        first = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 1);
      } catch (const LevelDataError& e) {
        engine::Log::Warning(std::string("first level does not read, the lobby shows: ") + e.what());
      }
      if (first != nullptr) {
        MapData::main = std::move(first);
        GameMain::CompleteGameStart();
        LoadScene(SceneType::Game, SceneChangeEffect::Color, {0, 0, 0, 0});
        hold.End();  // the new switch holds its own
        co_return;
      }
    }
    engine::RoutineHandle show = root->StartRoutine(root->OnSceneShow());
    co_await show;
  }

  if (sceneChangeEffect != SceneChangeEffect::None) {
    veil->FadeOut(nullptr);
    co_await WaitVeil(UISceneLoading::FadeState::FadeOut);
  }
  hold.End();
}

engine::Routine SceneControlManager::processReloadGameScene() {
  SwitchHold hold(*this);
  PopupManager::Instance()->CloseAllPopup(false);
  UISceneLoading* veil = SceneChangeLoading();
  co_await veil->FadeIn(SceneType::Game, SceneChangeEffect::Color, nullptr, {0, 0, 0, 1});
  co_await WaitVeil(UISceneLoading::FadeState::FadeIn);
  RemoveCurrentScene();
  OldScene = CurrentScene;
  OldSceneType = CurrentSceneType;
  // Input comes back at its end, before the veil lifts.
  co_await LoadSceneAsync(SceneType::Game, SceneChangeEffect::None, {0, 0, 0, 0}, &hold);
  veil->FadeOut(nullptr);
  co_await WaitVeil(UISceneLoading::FadeState::FadeOut);
}

void SceneControlManager::RemoveCurrentScene() {
  SceneClass* root = CurrentScene.Get();
  if (root != nullptr) {
    RunHideStep(*root, &SceneClass::OnSceneHideStart, "hide start");
    RunHideStep(*root, &SceneClass::OnSceneHideEnd, "hide end");
  }
  if (CurrentSceneType == SceneType::Game) engine::Scheduler::Shared().StopAll();
  if (root != nullptr && root->DontDestroyAtSceneChange) {
    root->Keep();
  } else {
    auto it = dicAllSceneClass.find(CurrentSceneType);
    if (it != dicAllSceneClass.end()) dicAllSceneClass.erase(it);
    if (root != nullptr) root->Drop();
  }
  CurrentScene = OldScene;
  CurrentSceneType = OldSceneType;
}

void SceneControlManager::SetFirstMapToolSet(SceneClass* mapToolSceneClass) {
  dicAllSceneClass[SceneType::MapTool] = engine::WeakRef<SceneClass>(mapToolSceneClass);
  CurrentScene = engine::WeakRef<SceneClass>(mapToolSceneClass);
  CurrentSceneType = SceneType::MapTool;
}

void SceneControlManager::ResetForTests() {
  CurrentSceneType = OldSceneType = NewSceneType = SceneType::None;
  IsLoadingScene = false;
  switchesLoading_ = 0;
}
