/*
 * Plays levels unattended, one small decision a frame. Update goes down a fixed list, from a drag
 * under way through tutorial page, lobby, result and hammer to the settled board, and a stage that
 * is busy ends the frame. Countdown fields carry these stages from one frame to the next. On a
 * settled board Pick chooses among the moves found, and the swap goes in directly or through Drag
 * as queued mouse input. The static Play starts a level, adds a bot and steps the engine until
 * Decided holds or the frame cap is reached.
 */
#include "app/LevelBot.h"

#include <array>
#include <memory>
#include <utility>

#include "app/GameScene.h"
#include "app/InputReplay.h"
#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "level/CollectBlockType.h"
#include "board/ControlAssistant.h"
#include "board/GameMain.h"
#include "level/GoalTarget.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "foundation/Side.h"
#include "board/Slot.h"
#include "board/boosters/BoosterMagicHammer.h"
#include "level/IBlockType.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"
#include "data/PlayerDataManager.h"
#include "engine/RectTransform.h"
#include <string>
#include <string_view>
#include "board/pieces/BlockInterface.h"
#include "board/pieces/Chip.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace {

// y grows upwards, so a positive dy is Top. Meant for neighbouring cells; a sideways part wins
// over a vertical one.
Side SideOf(int dx, int dy) {
  if (dx > 0) return Side::Right;
  if (dx < 0) return Side::Left;
  return dy > 0 ? Side::Top : Side::Bottom;
}

// A swap of two specials makes no run of its own but clears a lot.
constexpr int kMixValue = 3;

// A quick player's pause between seeing the board settle and moving.
constexpr double kReactionSeconds = 0.3;

// Cells are numbered up each column: with a height of 9, (2, 3) would be 21. y must be on the
// board, or the index lands in another column.
int CellIndex(int x, int y) { return x * MapData::MaxHeight + y; }

// The goal an obstacle counts towards, for the pieces a hammer is worth.
CollectBlockType GoalOfBlock(IBlockType type) {
  // Null tells UseHammer that the block is no target, so a new obstacle goal has to be added here
  // before the hammer goes for it.
  switch (type) {
    case IBlockType::ChocolateJail: return CollectBlockType::ChocolateJail;
    case IBlockType::Crow: return CollectBlockType::Crow;
    case IBlockType::MagicalCrow: return CollectBlockType::MagicalCrow;
    case IBlockType::Crunky_HP1:
    case IBlockType::Crunky_HP2:
    case IBlockType::Crunky_HP3: return CollectBlockType::Crunky;
    default: return CollectBlockType::Null;
  }
}

// The armed hammer waits for the board to idle (0.1 s) before a tap counts.
constexpr int kHammerArmFrames = 10;
// A tap the hammer has not taken by then was refused: it is put away.
constexpr int kHammerTakeFrames = 50;

}  // namespace

// Works out the swap on paper: `colour` reads the board as if it were made, the runs through its
// two ends mark `matched`, and each marked cell then adds its points. The board itself is not
// changed.
int LevelBot::GoalValue(const GameMain::Move& move) {
  const GameMain* game = GameMain::main;
  const BoardManager* board = BoardManager::main;
  const MapData* level = MapData::Main();
  if (game == nullptr || board == nullptr || level == nullptr) return 0;
  // The colour that stands at (x, y) once the swap is made; -1 for none.
  const auto colour = [&](int x, int y) {
    // The two ends trade places: for a swap of (2, 3) and (3, 3), asking for (3, 3) reads the chip
    // at (2, 3).
    if (x == move.fromX && y == move.fromY) {
      x = move.toX;
      y = move.toY;
    } else if (x == move.toX && y == move.toY) {
      x = move.fromX;
      y = move.fromY;
    }
    const Slot* cell = board->GetSlot(x, y);
    const Chip* chip = cell != nullptr ? cell->GetChip() : nullptr;
    return chip != nullptr && chip->IsMatchable() ? chip->id : -1;
  };
  std::array<bool, MapData::MaxWidth * MapData::MaxHeight> matched{};
  bool any = false;
  for (const auto& [x, y] : {std::pair{move.fromX, move.fromY}, std::pair{move.toX, move.toY}}) {
    const int c = colour(x, y);
    // Needed before the walks below: with c at -1 they would take empty cells for a run and not
    // stop at the board's edge.
    if (c < 0) continue;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
      int back = 0, ahead = 0;
      while (colour(x - dx * (back + 1), y - dy * (back + 1)) == c) ++back;
      while (colour(x + dx * (ahead + 1), y + dy * (ahead + 1)) == c) ++ahead;
      // The cell itself is not in either count, so 2 means a run of three. With back 1 and ahead 2
      // the loop marks four cells, from -1 to 2.
      if (back + ahead < 2) continue;
      for (int i = -back; i <= ahead; ++i) matched[static_cast<size_t>(CellIndex(x + dx * i, y + dy * i))] = true;
      any = true;
    }
  }
  if (!any) return kMixValue;

  const auto goal = [&](CollectBlockType type) { return game->countOfEachTargetCount[static_cast<size_t>(type)] > 0; };
  int value = 0;
  // A bring-down piece swapped one cell down.
  for (const auto& [from, to] : {std::pair{std::pair{move.fromX, move.fromY}, std::pair{move.toX, move.toY}},
                                 std::pair{std::pair{move.toX, move.toY}, std::pair{move.fromX, move.fromY}}}) {
    // Either end may hold the piece, so both directions are tried. Going from (4, 5) to (4, 4)
    // scores 2; a sideways or upward swap scores nothing here.
    const Slot* cell = board->GetSlot(from.first, from.second);
    const Chip* chip = cell != nullptr ? cell->GetChip() : nullptr;
    if (chip != nullptr && chip->chipType == ChipType::BringDown && to.second < from.second &&
        goal(CollectBlockType::BringDown))
      value += 2;
  }

  // Colours are valued from this tally, while jelly and bring-down go by countOfEachTargetCount
  // through `goal`.
  const auto& claimable = game->countOfEachTargetCountPreValue;
  const bool jellyLevel = level->target == GoalTarget::Jelly;
  bool paintsJelly = false;
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (const Slot* cell = board->GetSlot(x, y); matched[static_cast<size_t>(CellIndex(x, y))] && cell != nullptr)
        paintsJelly = paintsJelly || cell->IsPaintedJelly;
  // Paint spreads only from a run that already holds a painted cell; then each unpainted cell of
  // the run without a block scores 1 below.
  paintsJelly = jellyLevel && paintsJelly && goal(CollectBlockType::Jelly);

  std::array<bool, MapData::MaxWidth * MapData::MaxHeight> hit{};  // obstacles counted once
  const auto hitBlock = [&](const Slot* cell, bool near) {
    const BlockInterface* block = cell != nullptr ? cell->GetBlock() : nullptr;
    // A block on a matched cell counts whatever its kind, a neighbour only when a match beside it
    // can crush it.
    if (block == nullptr || block->destroying || (near && !block->CanBeCrushedByNearSlot())) return;
    // One obstacle may touch several matched cells; this mark keeps it at a single point.
    bool& seen = hit[static_cast<size_t>(CellIndex(cell->x, cell->y))];
    if (!seen) value += 1;
    seen = true;
  };
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      const Slot* cell = board->GetSlot(x, y);
      if (!matched[static_cast<size_t>(CellIndex(x, y))] || cell == nullptr) continue;
      const int c = colour(x, y);
      // The upper bound keeps chip ids beyond the block colours from being read as colour goals.
      if (c >= 0 && c < MapData::MaxBlockColor && claimable[static_cast<size_t>(c)] > 0) value += 1;
      if (paintsJelly && !cell->IsPaintedJelly && cell->GetBlock() == nullptr) value += 1;
      if (!jellyLevel && cell->IsExistRockCandy()) value += 1;
      hitBlock(cell, false);
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        hitBlock(board->GetSlot(x + dx, y + dy), true);
      // Only the nearest piece above counts for a cell. For a run at y 2, 3 and 4 with the piece
      // at 5, the cells add 1, 1 and 2.
      if (goal(CollectBlockType::BringDown))
        for (int above = y + 1; above < MapData::MaxHeight; ++above) {
          const Slot* up = board->GetSlot(x, above);
          const Chip* chip = up != nullptr ? up->GetChip() : nullptr;
          if (chip != nullptr && chip->chipType == ChipType::BringDown) {
            value += above == y + 1 ? 2 : 1;  // right under it, it falls at once
            break;
          }
        }
    }
  return value;
}

void LevelBot::SeedTieBreaks(uint64_t gameSeed) {
  // A stream apart from the gameplay source's, though both start from one seed.
  tieBreaks_.Seed(gameSeed ^ 0x9e3779b97f4a7c15ull);
}

// The result points into `moves`, so the caller's list must stay alive and unchanged while it is
// used; it is null when the list is empty.
const GameMain::Move* LevelBot::Pick(const std::vector<GameMain::Move>& moves) {
  if (choice == Choice::First) return moves.empty() ? nullptr : &moves.front();
  if (const BoardManager* board = BoardManager::main;
      choice == Choice::Guide && board != nullptr && board->enabledTutorialOutlineEffect) {
    // The guide's pair matches in either order. When no listed move is that pair, the choice falls
    // through to the ranking below.
    const MapBoardData& data = *board->boardData;
    const auto is = [](int x, int y, int tx, int ty) { return x == tx && y == ty; };
    for (const GameMain::Move& move : moves)
      if ((is(move.fromX, move.fromY, data.tutorial1X, data.tutorial1Y) &&
           is(move.toX, move.toY, data.tutorial2X, data.tutorial2Y)) ||
          (is(move.fromX, move.fromY, data.tutorial2X, data.tutorial2Y) &&
           is(move.toX, move.toY, data.tutorial1X, data.tutorial1Y)))
        return &move;
  }
  const GameMain::Move* best = nullptr;
  int bestValue = 0, ties = 0;
  for (const GameMain::Move& move : moves) {
    const int value = GoalValue(move);
    // Value decides first and potential only between equal values; a new best starts the tie count
    // again.
    if (best == nullptr || value > bestValue || (value == bestValue && move.potencial > best->potencial)) {
      best = &move;
      bestValue = value;
      ties = 1;
    } else if (value == bestValue && move.potencial == best->potencial) {
      // Each of the n equal moves is kept with chance 1/n.
      ties += 1;
      // With three equal moves the second takes over with chance 1/2 and the third with 1/3, so
      // the first stays with 1/2 times 2/3, also 1/3. No list of ties is needed.
      if (tieBreaks_.Range(0, ties) == 0) best = &move;
    }
  }
  return best;
}

// Only fixes the two ends and sets the step count; Update queues the events over the frames that
// follow.
void LevelBot::Drag(const GameMain::Move& move) {
  const ControlAssistant* control = ControlAssistant::main;
  const engine::Camera* camera = control != nullptr ? control->controlCamera : nullptr;
  if (camera == nullptr) camera = engine::Camera::Main();
  const BoardManager* board = BoardManager::main;
  if (camera == nullptr || board == nullptr) return;
  // A pointer lands on a whole pixel of the window it is in.
  const auto screen = [&](int x, int y) {
    // The slot is used without a null test because Update has already dropped moves with an end
    // that has no chip.
    const engine::Vec3 p = camera->WorldToScreenPoint(board->GetSlot(x, y)->gameObject()->Position());
    return engine::Screen::SnapToWindowPixel({p.x, p.y});
  };
  dragFrom_ = screen(move.fromX, move.fromY);
  dragTo_ = screen(move.toX, move.toY);
  dragStep_ = 3;
}

namespace {

// Searches depth first and does not test the root itself. Inactive objects are passed over, so a
// hidden button does not stand in for a shown one of the same name.
engine::GameObject* FindDeep(engine::GameObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->Child(i);
    if (child->Name() == name && child->ActiveInHierarchy()) return child;
    if (engine::GameObject* deeper = FindDeep(child, name)) return deeper;
  }
  return nullptr;
}

// Press and release are queued together at one point, unlike the board's drag and the hammer's
// tap, which take a frame for each event.
void TapAt(engine::Vec2 point) {
  const engine::Vec2 at = engine::Screen::SnapToWindowPixel(point);
  engine::Input::QueueMouseButton(0, true, at);
  engine::Input::QueueMouseButton(0, false, at);
}

void TapOn(engine::GameObject* target) {
  const engine::Rect r = engine::RectTransform::Of(target)->ScreenRect();
  TapAt({r.x + r.width / 2, r.y + r.height / 2});
}

// Beside the open popup, on its blocker: the foot of the screen's corner.
constexpr engine::Vec2 kBeside{12, 12};

// Long enough for a popup's scale-in or a scroll to settle.
constexpr int kLobbyTapFrames = 40;

}  // namespace

void LevelBot::Update() {
  if (dragStep_ > 0) {
    // One pointer event a frame, whatever the board does meanwhile.
    if (dragStep_ == 3) engine::Input::QueueMouseButton(0, true, dragFrom_);
    if (dragStep_ == 2) engine::Input::QueueMouseMove(dragTo_);
    if (dragStep_ == 1) engine::Input::QueueMouseButton(0, false, dragTo_);
    // Counts 3, 2, 1 for press, move and release. Returning before the other stages means a popup
    // that opens halfway cannot keep the release back.
    --dragStep_;
    return;
  }
  // A tutorial page holds the board until it is closed, as a player would.
  if (Popup* open = PopupManager::Instance()->CurrentPopupObject();
      open != nullptr && open->m_PopupType == PopupType::PopupLiteTutorial) {
    if (!byPointer) {
      open->OnEventClose();
    } else if (tutorialWait_ > 0) {
      --tutorialWait_;  // the page scales in before its button takes taps
    } else if (engine::GameObject* ok = FindDeep(open->gameObject(), "ButtonOK")) {
      TapOn(ok);
      // Starts the pause again, so a page still closing is not tapped a second time at once.
      tutorialWait_ = kLobbyTapFrames;
    }
    return;
  }
  // Refilled on frames without a page, so the next one gets its whole wait before the first tap.
  tutorialWait_ = kLobbyTapFrames;
  // Comes before the board's null checks, as the lobby has to be handled even when there is no
  // game.
  if (StartFromTheLobby()) return;
  if (playOn && LeaveTheResult()) return;
  GameMain* game = GameMain::main;
  BoardManager* board = BoardManager::main;
  AnimationAssistant* swapper = AnimationAssistant::main;
  if (game == nullptr || board == nullptr || swapper == nullptr) return;
  if (HammerBusy()) return;
  if (maxMoves >= 0 && movesMade >= maxMoves) return;
  if (swapper->Swaping() || !ControlAssistant::CanSwipe()) {
    // A busy frame clears the clock, so the reaction time is counted over an unbroken ready spell.
    // With 0.3 s, ready at 10.0, busy at 10.2 and ready again at 10.5, the move comes no earlier
    // than 10.8.
    readySince_ = -1;
    return;
  }
  const double now = engine::Time::TimeSinceStart();
  if (readySince_ < 0) readySince_ = now;
  if (now - readySince_ < reactionSeconds) return;
  std::vector<GameMain::Move> moves = game->FindMoves(false);
  const auto chipAt = [board](int x, int y) {
    Slot* cell = board->GetSlot(x, y);
    return cell != nullptr ? cell->GetChip() : nullptr;
  };
  // The swap and the drag both need a chip at each end.
  std::erase_if(moves, [&](const GameMain::Move& m) {
    return chipAt(m.fromX, m.fromY) == nullptr || chipAt(m.toX, m.toY) == nullptr;
  });
  const GameMain::Move* move = Pick(moves);
  // The hammer is for when there is no move or the chosen one scores 0. If UseHammer declines, the
  // chosen move, if there is one, is still made.
  if (useBoosters && (move == nullptr || GoalValue(*move) == 0) && UseHammer()) {
    readySince_ = -1;
    return;
  }
  if (move == nullptr) return;
  if (onMove) onMove(*move);
  if (byPointer) {
    Drag(*move);
    // Drag has set dragStep_ to 3, so this inner call queues the press in the first branch and
    // returns without deciding again.
    Update();  // the press goes in with this frame's decision
    ++movesMade;
    readySince_ = -1;
    return;
  }
  swapper->SwapTwoItem(chipAt(move->fromX, move->fromY), chipAt(move->toX, move->toY),
                       SideOf(move->toX - move->fromX, move->toY - move->fromY));
  ++movesMade;
  readySince_ = -1;
}

// The target and its screen point are settled before the booster is armed, so a board without a
// target leaves the hammer alone.
bool LevelBot::UseHammer() {
  const GameMain* game = GameMain::main;
  const BoardManager* board = BoardManager::main;
  BoosterMagicHammer* hammer = engine::SceneManager::FindObjectOfType<BoosterMagicHammer>();
  if (game == nullptr || board == nullptr || hammer == nullptr || hammer->Stock() <= 0) return false;
  const Slot* target = nullptr;
  for (int x = 0; x < MapData::MaxWidth && target == nullptr; ++x)
    for (int y = 0; y < MapData::MaxHeight && target == nullptr; ++y) {
      Slot* cell = board->GetSlot(x, y);
      const BlockInterface* block = cell != nullptr ? cell->GetBlock() : nullptr;
      if (block == nullptr || block->destroying || !hammer->CheckCanCrush(cell)) continue;
      const CollectBlockType goal = GoalOfBlock(block->blockType);
      // Takes the first fitting cell, column by column from the left and upwards in each; the
      // blocks are not ranked.
      if (goal != CollectBlockType::Null && game->countOfEachTargetCountPreValue[static_cast<size_t>(goal)] > 0)
        target = cell;
    }
  const ControlAssistant* control = ControlAssistant::main;
  const engine::Camera* camera = control != nullptr ? control->controlCamera : nullptr;
  if (camera == nullptr) camera = engine::Camera::Main();
  if (target == nullptr || camera == nullptr) return false;
  const engine::Vec3 p = camera->WorldToScreenPoint(target->gameObject()->Position());
  hammerAt_ = engine::Screen::SnapToWindowPixel({p.x, p.y});
  hammer->UseBooster(false);
  // onSelect shows whether arming took hold; if not, no tap is scheduled and the caller carries on
  // with its swap.
  if (!hammer->onSelect) return false;
  hammerWait_ = kHammerArmFrames;
  hammerTap_ = 2;
  return true;
}

// hammerWait_ serves twice, before the press and after the release. With the constants above that
// is 10 frames of waiting, one for the press, one for the release and 50 more, and the bot makes
// no swap in any of them.
bool LevelBot::HammerBusy() {
  if (hammerTap_ > 0) {
    if (hammerWait_ > 0) {
      --hammerWait_;
      return true;
    }
    // The press and the release, a frame each, as a tap on the screen.
    engine::Input::QueueMouseButton(0, hammerTap_ == 2, hammerAt_);
    if (--hammerTap_ == 0) {
      // Counted at the release, before it is known whether the hammer took the tap.
      ++boostersUsed;
      hammerWait_ = kHammerTakeFrames;
    }
    return true;
  }
  if (hammerWait_ == 0) return false;
  if (--hammerWait_ == 0) {
    // Not taken: put the hammer away rather than leave it armed.
    if (BoosterMagicHammer* hammer = engine::SceneManager::FindObjectOfType<BoosterMagicHammer>();
        hammer != nullptr && hammer->onSelect)
      hammer->CancelBooster();
  }
  return true;
}

bool LevelBot::StartFromTheLobby() {
  if (SceneControlManager::IsLoadingScene) {
    // Refilled while loading, so the first tap comes only after the new scene has had the full
    // pause.
    lobbyWait_ = kLobbyTapFrames;
    return true;
  }
  Popup* open = PopupManager::Instance()->CurrentPopupObject();
  const bool starting = open != nullptr && open->m_PopupType == PopupType::PopupGameStart;
  // An open start popup is handled outside the lobby scene too, which lets the next level be
  // started straight from a cleared one.
  if (!starting && SceneControlManager::CurrentSceneType != SceneType::Lobby) return false;
  if (lobbyWait_ > 0) {
    --lobbyWait_;
    return true;
  }
  // Set before looking for a button, so a search that finds nothing is also repeated only after
  // the pause.
  lobbyWait_ = kLobbyTapFrames;
  if (starting) {
    if (engine::GameObject* ok = FindDeep(open->gameObject(), "ButtonOK")) TapOn(ok);
    return true;
  }
  if (open != nullptr) {
    // Another popup (an offer, a notice): read, then put away.
    // One that shows neither button (the day's free spin) goes with a tap beside it.
    engine::GameObject* close = FindDeep(open->gameObject(), "ButtonClose");
    // OK is the second choice, pressed only when the popup shows nothing to close it with.
    if (close == nullptr) close = FindDeep(open->gameObject(), "ButtonOK");
    if (close != nullptr) TapOn(close);
    else TapAt(kBeside);
    return true;
  }
  const SceneLobby* lobby = engine::SceneManager::FindObjectOfType<SceneLobby>();
  if (lobby != nullptr)
    if (UILevelBall* ball = lobby->BallOf(PlayerDataManager::Instance()->CurrentLevelNo)) TapOn(ball->gameObject());
  return true;
}

// Returns false only while no result stands, which lets Update go on to the board; from then on it
// keeps the frame, tap or no tap.
bool LevelBot::LeaveTheResult() {
  const GameMain* game = GameMain::main;
  if (game == nullptr || !game->isGameResult) return false;
  Popup* open = PopupManager::Instance()->CurrentPopupObject();
  if (open == nullptr) {
    lobbyWait_ = kLobbyTapFrames;  // the result's popup is on its way
    return true;
  }
  if (lobbyWait_ > 0) {
    --lobbyWait_;
    return true;
  }
  lobbyWait_ = kLobbyTapFrames;
  // On the cleared panel OK comes first, as it leads on to the next level; on other popups close
  // does. Each falls back to the other's button.
  const bool cleared = open->m_PopupType == PopupType::PopupGameClearNew;
  engine::GameObject* button = FindDeep(open->gameObject(), cleared ? "ButtonOK" : "ButtonClose");
  if (button == nullptr) button = FindDeep(open->gameObject(), cleared ? "ButtonClose" : "ButtonOK");
  // The season spin shows its close once its free spin has landed.
  if (button == nullptr) button = FindDeep(open->gameObject(), "ButtonSpinFree");
  if (button != nullptr) TapOn(button);
  return true;
}

// Play polls this as its stop condition. Without the end bonus the result flag alone is enough;
// with it, the bonus must be over and CanIWait must hold as well.
bool LevelBot::Decided(bool throughEndBonus) {
  GameMain* game = GameMain::main;
  if (game == nullptr || !game->isGameResult) return false;
  // The end bonus leaves isBonusTime set when it has run.
  return !throughEndBonus || ((game->endBonusFinished || !game->isBonusTime) && game->CanIWait());
}

LevelBot::Outcome LevelBot::Play(int32_t gid, uint64_t seed, int64_t maxFrames, Choice choice, bool throughEndBonus,
                                 std::function<void(const GameMain::Move&)> onMove, bool useBoosters) {
  InputReplay::StartLevel(gid, seed);
  LevelBot* bot = engine::GameObject::Create("LevelBot")->AddComponent<LevelBot>();
  bot->choice = choice;
  bot->SeedTieBreaks(seed);
  bot->onMove = std::move(onMove);
  bot->useBoosters = useBoosters;
  // First keeps a reaction of 0 and moves as soon as the board is ready.
  if (choice != Choice::First) bot->reactionSeconds = kReactionSeconds;
  Outcome outcome;
  const int64_t used =
      engine::Engine::StepUntil([throughEndBonus] { return Decided(throughEndBonus); }, static_cast<int>(maxFrames));
  // A negative count means the level was not decided in time, and the cap is reported. The cap is
  // passed on as an int, so it must fit one.
  outcome.frames = used < 0 ? maxFrames : used;
  outcome.moves = bot->movesMade;
  outcome.boosters = bot->boostersUsed;
  // When the cap ran out without a result, won and lost both stay false, which tells an undecided
  // game from a lost one.
  if (GameMain* game = GameMain::main; game != nullptr && game->isGameResult) {
    // Before its end bonus a level is won when every goal has landed.
    outcome.won = throughEndBonus ? game->endBonusFinished : game->IsGameSuccess(false);
    outcome.lost = !outcome.won;
  }
  return outcome;
}
