#include "ui/UILevelBallButtonEvent.h"

#include <charconv>
#include <memory>
#include <string>

#include "board/GameMain.h"
#include "level/MapData.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupGameStart.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

namespace {

bool ReadCatalogue(int wanted) { return ServerDataTable::Instance()->Catalogue().ReadMain(wanted); }

}  // namespace

bool UILevelBallButtonEvent::ReadLevel(int wanted) { return hooks.readLevel ? hooks.readLevel(wanted) : ReadCatalogue(wanted); }

bool UILevelBallButtonEvent::PrepareLevel(int wanted) {
  return hooks.prepareLevel ? hooks.prepareLevel(wanted) : ReadCatalogue(wanted);
}

void UILevelBallButtonEvent::OnPressLevelBallButton() {
  const std::string& name = gameObject()->Name();
  int parsed = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  if (error != std::errc{} || end != name.data() + name.size()) return;
  if (parsed < 1 || parsed > PlayerDataManager::Instance()->CurrentLevelNo) return;
  level = parsed;
  SoundSFX::Play(SFXIndex::ButtonClick);
  ReadLevel(level);
  SoundSFX::Play(SFXIndex::ButtonClick);
  const engine::WeakRef<UILevelBallButtonEvent> self(this);
  const int chosen = level;
  // The OK outlives the ball when the list recycles it meanwhile.
  Popup* popup = PopupManager::Instance()->Open(PopupType::PopupGameStart, false, {}, [self, chosen] {
    if (UILevelBallButtonEvent* live = self.Get()) live->level = chosen;
    PlayLevel(chosen);
  });
  if (auto* start = dynamic_cast<PopupGameStart*>(popup)) start->SetPopupLevelStart(chosen);
}

void UILevelBallButtonEvent::GameStart() { PlayLevel(level); }

void UILevelBallButtonEvent::PlayLevel(int chosen) {
  PlayerDataManager::Instance()->lastPlayedLevel = chosen;
  // The change closes every popup at once, so the level is made after it
  // began: an alarm about a level that does not read stays for the game.
  SceneControlManager::Instance()->LoadScene(SceneType::Game, SceneChangeEffect::Color, {0, 0, 0, 0});
  PrepareLevel(chosen);
  GameMain::CompleteGameStart();
}
