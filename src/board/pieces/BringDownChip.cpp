/*
 * Watches each frame for the piece to rest on an exit cell, then runs one routine that takes it
 * off the board. The routine lowers the goal count, hides the piece behind a swallow effect, frees
 * the cell after half a second and throws that effect towards the goal display. The hidden piece
 * outlives its cell link and goes back to the pool when the flight time is over.
 */
#include "board/pieces/BringDownChip.h"

#include <string>

#include "board/AnimationAssistant.h"
#include "board/GameMain.h"
#include "board/Slot.h"
#include "board/pieces/SpawnStringEffect.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "foundation/PoolExtension.h"
#include "foundation/Utils.h"
#include "ui/CPanelGameUI.h"

using engine::GameObject;

void BringDownChip::Awake() {
  Chip::Awake();
  chipType = ChipType::BringDown;
  destroyable = false;
  Utils::EnableAllSpriteRenderer(gameObject());
}

bool BringDownChip::OnExitCell(const Chip& chip) {
  const Slot* cell = chip.ParentCell();
  const GameMain* game = GameMain::main;
  // A piece swapped onto the exit waits for the swap: it may still go back.
  const bool swapping = AnimationAssistant::main != nullptr && AnimationAssistant::main->Swaping();
  return cell != nullptr && cell->bringDownEndSlot && game != nullptr && game->isPlaying && !swapping;
}

void BringDownChip::Update() {
  Chip::Update();
  if (destroing || move || !OnExitCell(*this)) return;
  // Set before the routine starts, so the next frame cannot start a second one and count the piece
  // twice.
  destroing = true;
  StartRoutine(CollectChip());
}

engine::Routine BringDownChip::CollectChip() {
  GameMain* game = GameMain::main;
  if (game != nullptr) {
    // Counted as the piece is swallowed, not when its flight lands.
    game->targetBringDownRemainCount -= 1;
    game->PrevThrowCollectItem(CollectBlockType::BringDown);
  }
  canMove = false;
  // Held until the piece goes back to its pool, after its flight.
  SetIsMatching(true);
  Utils::DisableAllSpriteRenderer(gameObject());
  const bool effects = PoolExtension::IsEnablePoolGameEffect();
  // Kept for the later throw: the cell link is cut before the flight, and this is its start when
  // no swallow effect exists.
  const engine::Vec3 at = ParentCell() != nullptr ? ParentCell()->gameObject()->Position() : gameObject()->Position();
  // Weak references, as either effect may be gone once the waits below are over.
  engine::WeakRef<GameObject> light =
      effects ? SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BringDownEffectLight) : nullptr;
  if (GameObject* l = light.Get()) l->SetPosition(at);
  engine::WeakRef<GameObject> swallow = effects ? SpawnStringEffect::GetSpawnEffectObjectBringDownSwallow() : nullptr;
  if (GameObject* s = swallow.Get()) {
    s->SetPosition(at);
    s->SetLocalScale(baseScale);
    const auto* own = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (auto* sprite = s->GetComponent<engine::SpriteRenderer>()) {
      if (own != nullptr) sprite->SetSortingLayerName(own->SortingLayerName());
      sprite->SetColor({1, 1, 1, 1});
    }
  }
  co_await engine::WaitSeconds{0.5};

  canMove = true;
  // The light may already have returned to its pool during the wait, so it is despawned only while
  // still spawned.
  if (GameObject* l = light.Get(); l != nullptr && PoolExtension::PoolGameEffect().IsSpawned(l))
    PoolExtension::PoolGameEffect().Despawn(l);
  ParentRemove();
  co_await engine::NextFrame{};

  GameObject* s = swallow.Get();
  const engine::Vec3 from = s != nullptr ? s->Position() : at;
  const CPanelGameUI* hud = CPanelGameUI::Instance();
  // Without a game panel the flight ends where it starts.
  const engine::Vec3 to = hud != nullptr ? hud->GetCollectObjectGameCameraPosition(CollectBlockType::BringDown) : from;
  const float t = GameMain::CalculateThrowingTime(from, to);
  if (s != nullptr && effects) {
    if (GameObject* trail = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::BringDownEffectTrail)) {
      // The trail rides at the swallow effect's origin and is despawned after the same time t as
      // the flight.
      trail->SetParent(s, false);
      trail->SetLocalPosition({});
      PoolExtension::PoolGameEffect().Despawn(trail, t);
      const auto* tail = trail->GetComponent<engine::SpriteRenderer>();
      if (auto* sprite = s->GetComponent<engine::SpriteRenderer>(); sprite != nullptr && tail != nullptr)
        sprite->SetSortingLayerName(tail->SortingLayerName());
    }
  }
  if (GameMain* g = GameMain::main) g->ThrowCollectItem(s, CollectBlockType::BringDown, 0, std::string("GameEffect"));
  // The delayed despawn keeps the piece, and its matching hold, for t seconds; a piece not spawned
  // from this pool is returned at once.
  if (PoolExtension::IsEnablePoolGameBlocks() && PoolExtension::PoolGameBlocks().IsSpawned(gameObject()))
    PoolExtension::PoolGameBlocks().Despawn(gameObject(), t);
  else
    ReturnToPool();
}
