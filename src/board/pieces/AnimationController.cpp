/*
 * Queues idle animations and plays the goal queue in an endless cycle. RegistGoalAnimation turns
 * goal keys into entries and pauses, ProcessAnimation starts the routine that walks them, and
 * PlayAnimation picks the objects for each entry. The objects of an entry share its
 * AnimationProperty: they may count their starts in it, and the routine zeroes that count once the
 * entry's time is over. Looped kinds are kept in a list that AnimationObject::Start consults
 * before putting an object to rest.
 */
#include "board/pieces/AnimationController.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/pieces/AnimationGingermanUnderTile.h"
#include "board/pieces/ChocolateJail.h"
#include "board/pieces/Crow.h"
#include "board/pieces/MagicalCrow.h"
#include "board/pieces/RescueFriend.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/Utils.h"

using T = AnimationController::IdleAnimationType;

AnimationController::AnimationController()
    : dicAnimationTimeOfType{{T::Pause, 0},
                             {T::Crow, 10.767f},
                             {T::MagicalCrow, 11.15f},
                             {T::ChocolateJail, 1.5f},
                             {T::PastryBag, 1},
                             {T::RescueFriend, 2},
                             {T::Chameleon, 1},
                             {T::ColorHVBomb, 1.5f},
                             {T::SimpleBomb, 1},
                             {T::Rainbow, 3},
                             {T::SmallCandy, 5},
                             {T::GingermanUnderTile, 2},
                             {T::MIlk, 2},
                             {T::PennivaleExit, 2.483f},
                             {T::BringdownEntryExit, 1},
                             {T::RailPortal, 1},
                             {T::BoardLine, 2}} {
  // Room for a board's worth of players, so the first play at rest takes none.
  constexpr size_t kPlayers = 2 * 81;
  // That is 162 places; a longer list still works but has to allocate.
  candidates_.reserve(kPlayers);
  used_.reserve(kPlayers);
}

// Must run before an object of one of these kinds starts, because AnimationObject::Start would
// otherwise not find the kind in the list and would put the object to rest.
void AnimationController::Start() {
  for (T kind : {T::ColorHVBomb, T::SimpleBomb, T::SmallCandy, T::Rainbow, T::Chameleon, T::BoardLine})
    RegistAnimation(kind, QueueType::Loop, 1, 0, -1);
}

// The pause time counts only for Pause and the table time only for the other kinds. Nothing
// filters duplicates, so registering a kind twice queues it twice.
void AnimationController::RegistAnimation(IdleAnimationType aniType, QueueType queuetype, int count, float pauseTIme,
                                          int numOfAniObj) {
  auto prop = std::make_shared<AnimationProperty>();
  prop->numOfAni = count;
  prop->numOfAniObj = numOfAniObj;
  if (queuetype == QueueType::Loop) {
    prop->isLoop = true;
    listLoopAnimation.push_back(aniType);
  }
  if (aniType == T::Pause) {
    prop->time = pauseTIme;
  } else {
    const auto it = dicAnimationTimeOfType.find(aniType);
    // RescueFriend with a count of 2 takes 2 * 2 = 4 seconds. A kind missing from the table, such
    // as Hint, gets 0.
    prop->time = (it != dicAnimationTimeOfType.end() ? it->second : 0) * static_cast<float>(count);
  }
  (queuetype == QueueType::Goal ? animationQueueGoal : animationQueueLoop).emplace_back(aniType, std::move(prop));
}

bool AnimationController::IsRegistedLoopAnimation(IdleAnimationType type) const {
  return std::find(listLoopAnimation.begin(), listLoopAnimation.end(), type) != listLoopAnimation.end();
}

namespace {

// The goal kinds that have an idle entry: kind, plays per object, objects.
struct GoalEntry {
  CollectBlockType key;
  T kind;
  int count;
  int objects;
};
constexpr GoalEntry kGoalEntries[] = {
    {CollectBlockType::RescueGingerMan, T::GingermanUnderTile, 2, 5},
    {CollectBlockType::Crow, T::Crow, 1, 5},
    {CollectBlockType::RescueFriend, T::RescueFriend, 2, 5},
    {CollectBlockType::ChocolateJail, T::ChocolateJail, 2, 5},
    {CollectBlockType::MagicalCrow, T::MagicalCrow, 1, 5},
};

// Whether an object under the cell group is one a kind's entry plays; none
// is for the kinds the director leaves to the objects themselves.
bool PlaysFor(T kind, AnimationObject* object) {
  // The object's class decides here, not its aniType.
  switch (kind) {
    case T::Crow: return dynamic_cast<Crow*>(object) != nullptr;
    case T::MagicalCrow: return dynamic_cast<MagicalCrow*>(object) != nullptr;
    case T::ChocolateJail: return dynamic_cast<ChocolateJail*>(object) != nullptr;
    case T::RescueFriend: return dynamic_cast<RescueFriend*>(object) != nullptr;
    case T::GingermanUnderTile: return dynamic_cast<AnimationGingermanUnderTile*>(object) != nullptr;
    default: return false;
  }
}

// What GetComponentsInChildren would list of the kind's players, into a
// list kept for its room (the director plays on a board at rest).
void CollectPlayers(const engine::GameObject& g, T kind, std::vector<AnimationObject*>& out) {
  // An inactive object ends the descent, so its whole subtree is left out.
  if (!g.ActiveInHierarchy()) return;
  for (const auto& c : g.Components())
    if (auto* object = engine::detail::ComponentCast<AnimationObject>::Of(c.get());
        object != nullptr && !c->IsDestroying() && PlaysFor(kind, object))
      out.push_back(object);
  for (size_t i = 0; i < g.ChildCount(); ++i) CollectPlayers(*g.Child(i), kind, out);
}

}  // namespace

void AnimationController::RegistGoalAnimation(const std::vector<CollectBlockType>& goalKeys) {
  for (CollectBlockType key : goalKeys) {
    for (const GoalEntry& e : kGoalEntries)
      if (e.key == key) RegistAnimation(e.kind, QueueType::Goal, e.count, 0, e.objects);
    // A Crow goal thus fills 10.767 seconds of play and 2 * 3 seconds of rest, 16.767 in all; a
    // key without an entry adds just the 6 seconds of rest.
    for (int i = 0; i < 2; ++i) RegistAnimation(T::Pause, QueueType::Goal, 1, waitingNextAnimationTime, -1);
  }
}

std::vector<AnimationController::Entry>& AnimationController::GetQueueByOrder(QueueType queuetype) {
  return queuetype == QueueType::Goal ? animationQueueGoal : animationQueueLoop;
}

void AnimationController::ProcessAnimation() {
  goalRoutine_.Stop();
  goalRoutine_ = StartRoutine(ProcessAnimationByQueueOrder(QueueType::Goal));
}

engine::Routine AnimationController::ProcessAnimationByQueueOrder(QueueType queuetype) {
  // Asked once before the first cycle; later rounds do not wait for an idle board again.
  co_await Utils::WaitFor([] { return GameMain::main != nullptr && GameMain::main->CanIWait(); }, 1);
  for (;;) {
    // By index, and each entry held while it runs: a registration meanwhile
    // may grow the queue.
    for (size_t i = 0; i < GetQueueByOrder(queuetype).size(); ++i) {
      const Entry entry = GetQueueByOrder(queuetype)[i];
      if (entry.second == nullptr) continue;
      if (entry.first != T::Pause) PlayAnimation(entry);
      co_await engine::WaitSeconds{entry.second->time};
      // Reset only after the wait, since the objects' own routines still raise the count during
      // it. Five gingermen playing twice each bring it to 10, and the last trigger comes at about
      // 0.5 + 1.0 = 1.5 seconds, well inside the entry's 4. The next cycle then starts its steps
      // from 0.1 second again.
      entry.second->aniCount = 0;
    }
    // Keeps an empty queue from spinning: with no entry to wait on, this is the only point where
    // the loop gives up control.
    co_await engine::WaitSeconds{0.1};
  }
}

void AnimationController::PlayAnimation(const Entry& pair) {
  const auto& [kind, prop] = pair;
  const GameMain* game = GameMain::main;
  const BoardManager* board = BoardManager::main;
  const engine::GameObject* group = board != nullptr ? board->slotGroup.Get() : nullptr;
  // Skips only the playing; the caller still waits out the entry's time.
  if ((game != nullptr && game->isGameResult) || group == nullptr || prop == nullptr) return;
  std::vector<AnimationObject*>& candidates = candidates_;
  candidates.clear();
  CollectPlayers(*group, kind, candidates);
  if (candidates.empty()) return;
  if (prop->numOfAniObj == -1) {
    for (AnimationObject* c : candidates) c->PlayIdleAnimation(kind, prop);
    return;
  }
  const int n = static_cast<int>(candidates.size());
  std::vector<bool>& used = used_;
  used.assign(candidates.size(), false);
  engine::Random& rnd = engine::Random::Cosmetic();
  // Both limits matter. With 3 crows and 5 wanted, the loop ends after 3; without the second limit
  // the redraw below would never find an unused object.
  for (int i = 0, played = 0; i < prop->numOfAniObj && played < n; ++i, ++played) {
    // Drawn again until it hits an object not yet chosen, so none plays twice for one entry.
    int pick = rnd.Range(0, n);
    while (used[static_cast<size_t>(pick)]) pick = rnd.Range(0, n);
    used[static_cast<size_t>(pick)] = true;
    candidates[static_cast<size_t>(pick)]->PlayIdleAnimation(kind, prop);
  }
}
