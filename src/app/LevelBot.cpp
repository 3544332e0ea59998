#include "app/LevelBot.h"

#include <memory>

#include "app/GameScene.h"
#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "board/MapData.h"
#include "board/Side.h"
#include "board/Slot.h"
#include "board/pieces/Chip.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

Side SideOf(int dx, int dy) {
  if (dx > 0) return Side::Right;
  if (dx < 0) return Side::Left;
  return dy > 0 ? Side::Top : Side::Bottom;
}

}  // namespace

void LevelBot::Update() {
  GameMain* game = GameMain::main;
  BoardManager* board = BoardManager::main;
  AnimationAssistant* swapper = AnimationAssistant::main;
  if (game == nullptr || board == nullptr || swapper == nullptr) return;
  if (maxMoves >= 0 && movesMade >= maxMoves) return;
  if (swapper->Swaping() || !ControlAssistant::CanSwipe()) return;
  const std::vector<GameMain::Move> moves = game->FindMoves(false);
  for (const GameMain::Move& move : moves) {
    Slot* from = board->GetSlot(move.fromX, move.fromY);
    Slot* to = board->GetSlot(move.toX, move.toY);
    Chip* a = from != nullptr ? from->GetChip() : nullptr;
    Chip* b = to != nullptr ? to->GetChip() : nullptr;
    if (a == nullptr || b == nullptr) continue;
    swapper->SwapTwoItem(a, b, SideOf(move.toX - move.fromX, move.toY - move.fromY));
    ++movesMade;
    return;
  }
}

LevelBot::Outcome LevelBot::Play(int32_t gid, uint64_t seed, int64_t maxFrames) {
  engine::Random::Gameplay().Seed(seed);
  MapData::main = std::make_unique<MapData>(gid);
  engine::SceneManager::Load(GameScene::kName);
  LevelBot* bot = engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
  Outcome outcome;
  const int64_t used = engine::Engine::StepUntil(
      [] {
        GameMain* game = GameMain::main;
        // The end bonus leaves isBonusTime set when it has run.
        return game != nullptr && game->isGameResult && (game->endBonusFinished || !game->isBonusTime) &&
               game->CanIWait();
      },
      maxFrames);
  outcome.frames = used < 0 ? maxFrames : used;
  outcome.moves = bot->movesMade;
  if (GameMain* game = GameMain::main; game != nullptr && game->isGameResult) {
    outcome.won = game->endBonusFinished;
    outcome.lost = !outcome.won;
  }
  return outcome;
}
