// The move finder, the shuffles and the hint.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "board/AnimationAssistant.h"
#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/MatchScan.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "foundation/Utils.h"


namespace {

// One neighbouring pair the move finder tries: (x, y) and its right or upper neighbour.
struct Pair {
  int x, y, tx, ty;
};

ChipType KindAt(const Slot* cell) {
  const Chip* chip = cell != nullptr ? cell->GetChip() : nullptr;
  return chip != nullptr ? chip->chipType : ChipType::None;
}

bool IsPlain(const Slot* cell) { return KindAt(cell) == ChipType::SimpleChip; }

Chip* ChipAt(int x, int y) {
  BoardManager* board = BoardManager::main;
  Slot* cell = board != nullptr ? board->GetSlot(x, y) : nullptr;
  return cell != nullptr ? cell->GetChip() : nullptr;
}

bool HasObstacle(const MapBoardData& data, int x, int y) {
  return data.blocks.Get(x, y, IBlockType::None) != IBlockType::None;
}

// Horizontal pairs first, then vertical ones, each column by column from the
// bottom; only pairs of two cells of the layout, neither a tunnel, with no
// wall between them.
std::vector<Pair> CandidatePairs(const MapBoardData& data) {
  std::vector<Pair> pairs;
  const auto open = [&data](int x, int y) { return data.GetSlot(x, y) && data.tunnel.Get(x, y, 0) == 0; };
  for (int x = 0; x < MapData::MaxWidth - 1; ++x)
    for (int y = 0; y < MapData::MaxHeight; ++y)
      if (open(x, y) && open(x + 1, y) && !data.wallsV.Get(x, y, false)) pairs.push_back({x, y, x + 1, y});
  for (int x = 0; x < MapData::MaxWidth; ++x)
    for (int y = 0; y < MapData::MaxHeight - 1; ++y)
      if (open(x, y) && open(x, y + 1) && !data.wallsH.Get(x, y, false)) pairs.push_back({x, y, x, y + 1});
  return pairs;
}

// The board's cells in key order.
std::vector<Slot*> Cells(const BoardManager& board) {
  std::vector<Slot*> cells;
  for (const auto& [key, ref] : board.slots)
    if (Slot* cell = ref.Get()) cells.push_back(cell);
  return cells;
}

engine::Vec3 GroupPosition(const BoardManager& board) {
  const engine::GameObject* group = board.slotGroup.Get();
  return group != nullptr ? group->Position() : engine::Vec3{};
}

// Every plain chip on a cell without an obstacle, placed between its cell and
// the board's centre: t 0 at the cell, 1 at the centre.
void PlaceGathered(const BoardManager& board, float t) {
  const engine::Vec3 centre = GroupPosition(board);
  for (Slot* cell : Cells(board)) {
    Chip* chip = cell->GetChip();
    if (chip == nullptr || chip->chipType != ChipType::SimpleChip || cell->GetBlock() != nullptr) continue;
    chip->gameObject()->SetPosition(engine::Lerp(cell->gameObject()->Position(), centre, t));
  }
}

// Spherical blend of two offsets: the direction turns, the length blends.
engine::Vec3 Slerp(engine::Vec3 a, engine::Vec3 b, float t) {
  const float la = a.Length(), lb = b.Length();
  if (la < 1e-6f || lb < 1e-6f) return engine::Lerp(a, b, t);
  const engine::Vec3 ua = a * (1 / la), ub = b * (1 / lb);
  const float dot = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
  const float angle = std::acos(dot);
  engine::Vec3 dir;
  if (angle < 1e-4f) {
    dir = engine::Lerp(ua, ub, t);
  } else {
    const float s = std::sin(angle);
    dir = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  }
  return dir * engine::Lerp(la, lb, t);
}

// A blend parameter that grows by `rate` per unscaled second from now, read
// from the frame clock so that it never drifts.
class Ramp {
 public:
  explicit Ramp(double rate) : rate_(rate), start_(engine::Time::UnscaledTime()) {}
  float Value() const {
    return static_cast<float>(std::min(1.0, rate_ * (engine::Time::UnscaledTime() - start_) + engine::Time::kEpsilon));
  }

 private:
  double rate_;
  double start_;
};

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

bool SameBits(engine::Vec3 a, engine::Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// True when moving `chip` from under `from` to under `to` and back, keeping
// its world place each time as SetParent does, gives back the very local
// place, angles and scale it has now: the same float steps, worked out here.
bool RoundTripKeepsTransform(const engine::GameObject& chip, const engine::GameObject& from,
                             const engine::GameObject& to) {
  const engine::Vec3 position = chip.Position(), euler = chip.EulerAngles(), scale = chip.LossyScale();
  const engine::Vec3 toEuler = to.EulerAngles(), toScale = to.LossyScale();
  const engine::Vec3 localThere = to.InverseTransformPoint(position);
  const engine::Vec3 eulerThere = euler - toEuler;
  const engine::Vec3 scaleThere{SafeDivide(scale.x, toScale.x), SafeDivide(scale.y, toScale.y),
                                SafeDivide(scale.z, toScale.z)};
  const engine::Vec3 positionBack = to.TransformPoint(localThere);
  const engine::Vec3 eulerBack = toEuler + eulerThere;
  const engine::Vec3 scaleBack{toScale.x * scaleThere.x, toScale.y * scaleThere.y, toScale.z * scaleThere.z};
  const engine::Vec3 fromEuler = from.EulerAngles(), fromScale = from.LossyScale();
  return SameBits(from.InverseTransformPoint(positionBack), chip.LocalPosition()) &&
         SameBits(eulerBack - fromEuler, chip.LocalEulerAngles()) &&
         SameBits({SafeDivide(scaleBack.x, fromScale.x), SafeDivide(scaleBack.y, fromScale.y),
                   SafeDivide(scaleBack.z, fromScale.z)},
                  chip.LocalScale());
}

// RoundTripKeepsTransform reads nothing but the local transforms of the
// chip, of its two cells and of what lies above them (and the chip's world
// place, which follows from them), and each search asks it of the same cell
// pairs again. Each answer is kept by pair and direction with every one of
// those inputs, bit for bit, and given back only when all are the same again:
// an answer can never be stale, only missing.
class RoundTripMemo {
 public:
  static constexpr int kSlots = MapData::MaxWidth * MapData::MaxHeight * 4;

  // The transforms above the cells are read again at the next ask: at the
  // start of each search, and after anything that may have moved them.
  void ReadChainAgain() { chainRead_ = false; }

  // RoundTripKeepsTransform(chip, from, to); `slot` names the pair and
  // direction in [0, kSlots), or is -1 for none.
  bool Keeps(const engine::GameObject& chip, const engine::GameObject& from, const engine::GameObject& to, int slot) {
    const engine::GameObject* above = from.Parent();
    if (slot < 0 || slot >= kSlots || to.Parent() != above || chip.Parent() != &from || !ChainHolds(above))
      return RoundTripKeepsTransform(chip, from, to);
    const Inputs inputs{{chip.Position(), chip.LocalPosition(), chip.LocalEulerAngles(), chip.LocalScale(),
                         from.LocalPosition(), from.LocalEulerAngles(), from.LocalScale(), to.LocalPosition(),
                         to.LocalEulerAngles(), to.LocalScale()}};
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    if (!entry.known || std::memcmp(&entry.inputs, &inputs, sizeof inputs) != 0) {
      entry.inputs = inputs;
      entry.keeps = RoundTripKeepsTransform(chip, from, to);
      entry.known = true;
    }
    return entry.keeps;
  }

 private:
  struct Inputs {
    engine::Vec3 v[10];
  };
  struct Entry {
    bool known = false;
    bool keeps = false;
    Inputs inputs;
  };

  // True when `above` is the object whose chain this search read; the first
  // ask of a search reads it, and forgets every answer if it moved.
  bool ChainHolds(const engine::GameObject* above) {
    if (chainRead_) return above == chainTop_;
    chainRead_ = true;
    chainTop_ = above;
    scratch_.clear();
    for (const engine::GameObject* g = above; g != nullptr; g = g->Parent())
      for (const engine::Vec3 v : {g->LocalPosition(), g->LocalEulerAngles(), g->LocalScale()})
        scratch_.insert(scratch_.end(), {v.x, v.y, v.z});
    if (scratch_.size() != chain_.size() ||
        (!chain_.empty() && std::memcmp(scratch_.data(), chain_.data(), chain_.size() * sizeof(float)) != 0)) {
      chain_.swap(scratch_);
      for (Entry& e : entries_) e.known = false;
    }
    return true;
  }

  bool chainRead_ = false;
  const engine::GameObject* chainTop_ = nullptr;
  std::vector<float> chain_, scratch_;
  std::array<Entry, kSlots> entries_{};
};

RoundTripMemo& Memo() {
  static RoundTripMemo memo;
  return memo;
}

// It could not go stale, but like all class-wide state it starts anew at the reset.
const engine::ClassStateReset kRoundTripMemoReset{"GameMainShuffle round-trip memo", [] { Memo() = RoundTripMemo{}; }};

// True when swapping the chips of `a` and `b` and back (AnalizSwap twice)
// would leave nothing changed but each chip's place among its cell's
// children and the chip grid: both are set as it would leave them, and the
// swap is tested on the links alone. Anything unusual takes the real swap.
bool SwapOnLinks(const GameMain& game, Slot* a, Slot* b, Chip* ca, Chip* cb) {
  if (GameMain::main != &game || game.gravity != 0 || ca == cb || a->slotForChip->slot != a || b->slotForChip->slot != b ||
      a->slotForChip == b->slotForChip || ca->ParentSlot() != a->slotForChip || cb->ParentSlot() != b->slotForChip)
    return false;
  engine::GameObject* ga = a->gameObject();
  engine::GameObject* gb = b->gameObject();
  engine::GameObject* gca = ca->gameObject();
  engine::GameObject* gcb = cb->gameObject();
  if (ca->IsDestroying() || cb->IsDestroying() || gca->IsDestroying() || gcb->IsDestroying() ||
      gca->Parent() != ga || gcb->Parent() != gb || !ga->ActiveInHierarchy() || !gb->ActiveInHierarchy() ||
      ga->GetScene() != gb->GetScene() || gca->GetScene() != ga->GetScene() || gcb->GetScene() != gb->GetScene())
    return false;
  // By the pair's lower-left cell, its axis and the direction of the move.
  const bool onGrid = a->x >= 0 && a->x < MapData::MaxWidth && a->y >= 0 && a->y < MapData::MaxHeight;
  const int pair = onGrid ? ((a->x * MapData::MaxHeight + a->y) * 2 + (a->x == b->x ? 1 : 0)) * 2 : -2;
  if (!Memo().Keeps(*gca, *ga, *gb, pair) || !Memo().Keeps(*gcb, *gb, *ga, pair + 1)) return false;
  // Each chip left its cell and came back last among the cell's children.
  gca->SetAsLastSibling();
  gcb->SetAsLastSibling();
  a->WriteChipGrid(ca->chipType == ChipType::BringDown ? 2 : ca->id);
  b->WriteChipGrid(cb->chipType == ChipType::BringDown ? 2 : cb->id);
  return true;
}

int MixWeight(const GameMain::Move& move) {
  if (move.solution) return move.solution->potential;
  const Chip* a = ChipAt(move.fromX, move.fromY);
  const Chip* b = ChipAt(move.toX, move.toY);
  const int weight = (a != nullptr ? a->GetPotential() : 0) * (b != nullptr ? b->GetPotential() : 0);
  return weight == 25 ? 100 : weight;  // two colour bombs
}

// The hint: a five in a line, else a shape or a four, else the heaviest move
// above 3, else any move. The last of the first two kinds wins, the first of
// equal weights.
GameMain::Move ChooseHint(const std::vector<GameMain::Move>& moves) {
  const auto last = [&moves](auto pick) -> const GameMain::Move* {
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
      if (it->solution && pick(*it->solution)) return &*it;
    return nullptr;
  };
  if (const auto* five = last([](const GameMain::Solution& s) { return s.itemBlock51Count > 0; })) return *five;
  if (const auto* shape = last([](const GameMain::Solution& s) {
        return s.itemBlock33Count > 0 || s.itemBlock41Count > 0 || s.boxCombinationCount > 0;
      }))
    return *shape;
  const GameMain::Move* heaviest = nullptr;
  int best = 3;
  for (const auto& move : moves)
    if (const int w = MixWeight(move); w > best) {
      best = w;
      heaviest = &move;
    }
  if (heaviest != nullptr) return *heaviest;
  return moves[static_cast<size_t>(engine::Random::Cosmetic().Range(0, static_cast<int>(moves.size())))];
}

}  // namespace

// The swap's own pair seam, so that a hint never offers a mix the swap refuses.
bool GameMain::ContainsMixPair(ChipType a, ChipType b) {
  return AnimationAssistant::mixHooks.containsPairHook && AnimationAssistant::mixHooks.containsPairHook(a, b);
}

// --- moves

void GameMain::AnalizSwap(const Move& move) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  Slot* a = board->GetSlot(move.fromX, move.fromY);
  Slot* b = board->GetSlot(move.toX, move.toY);
  if (a == nullptr || b == nullptr || a->slotForChip == nullptr || b->slotForChip == nullptr) return;
  Chip* ca = a->GetChip();
  Chip* cb = b->GetChip();
  if (ca == nullptr || cb == nullptr) return;
  b->slotForChip->SetChip(ca);
  a->slotForChip->SetChip(cb);
}

std::vector<GameMain::Move> GameMain::FindMoves(bool cpuAI) {
  std::vector<Move> moves;
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->gameObject()->ActiveInHierarchy() || board->boardData == nullptr) return moves;
  const MapBoardData& data = *board->boardData;
  // The links as they stand, for the swaps tried on the links alone; made
  // again after a real swap, which relinks chips.
  std::optional<MatchScan> scan;
  Memo().ReadChainAgain();
  for (const Pair& p : CandidatePairs(data)) {
    if (HasObstacle(data, p.x, p.y) || HasObstacle(data, p.tx, p.ty)) continue;
    Slot* a = board->GetSlot(p.x, p.y);
    Slot* b = board->GetSlot(p.tx, p.ty);
    if (a == nullptr || b == nullptr || a->slotForChip == nullptr || b->slotForChip == nullptr) continue;
    Move move{p.x, p.y, 0, std::nullopt, p.tx, p.ty};
    if (ContainsMixPair(KindAt(a), KindAt(b))) {
      moves.push_back(move);
      continue;
    }
    if (data.GetChip(p.x, p.y) == data.GetChip(p.tx, p.ty)) continue;
    Chip* ca = a->GetChip();
    Chip* cb = b->GetChip();
    const bool onLinks = ca != nullptr && cb != nullptr && SwapOnLinks(*this, a, b, ca, cb);
    if (!onLinks) {
      scan.reset();
      AnalizSwap(move);
    } else if (!scan) {
      scan.emplace(*board, true);
    }
    if (std::optional<Solution> s = onLinks ? a->slotForChip->MatchAnalizSwapped(*a, *b, &*scan)
                                            : a->slotForChip->MatchAnaliz(cpuAI)) {
      move.solution = s;
      move.potencial += s->potential;
    }
    if (std::optional<Solution> s = onLinks ? b->slotForChip->MatchAnalizSwapped(*a, *b, &*scan)
                                            : b->slotForChip->MatchAnaliz(cpuAI)) {
      if (!move.solution || move.potencial < s->potential) move.solution = s;
      move.potencial += s->potential;
    }
    if (!onLinks) {
      AnalizSwap(move);
      Memo().ReadChainAgain();  // a real swap reparents chips and may wake their components
    }
    if (move.solution && (move.potencial != 0 || (!IsPlain(a) && !IsPlain(b)))) moves.push_back(move);
  }
  return moves;
}

bool GameMain::IsCanMixMoves() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return false;
  const MapBoardData& data = *board->boardData;
  for (const Pair& p : CandidatePairs(data)) {
    Slot* first = board->GetSlot(p.x, p.y);
    Slot* second = board->GetSlot(p.tx, p.ty);
    if (first == nullptr || second == nullptr || second->GetChip() == nullptr) continue;
    const ChipType a = KindAt(first), b = KindAt(second);
    const bool blockedA = HasObstacle(data, p.x, p.y), blockedB = HasObstacle(data, p.tx, p.ty);
    const bool candyA = a == ChipType::CandyChip, candyB = b == ChipType::CandyChip;
    if (candyA && (b == ChipType::SimpleChip || candyB) && (!blockedA || candyB)) return true;
    if (!blockedB && a == ChipType::SimpleChip && candyB) return true;
    if (ContainsMixPair(a, b) && (!blockedA || candyB) && (!blockedB || candyA)) return true;
  }
  return false;
}

// --- shuffles

void GameMain::ShuffleRound(std::vector<Move>* moves, std::vector<Solution>* ready) {
  EventCounter();
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  std::vector<SlotForChip*> links;
  for (Slot* cell : Cells(*board))
    if (cell->slotForChip != nullptr) links.push_back(cell->slotForChip);
  for (int j = 0; j < static_cast<int>(links.size()); ++j) {
    // Never the chip itself or its direct predecessor (below 2: link 0).
    const int a = engine::Random::Gameplay().Range(0, j - 1);
    SlotForChip* mine = links[static_cast<size_t>(j)];
    SlotForChip* partner = links[static_cast<size_t>(a)];
    const Chip* cj = mine->GetChip();
    const Chip* ca = partner->GetChip();
    if (cj == nullptr || ca == nullptr || cj->chipType != ChipType::SimpleChip ||
        ca->chipType != ChipType::SimpleChip)
      continue;
    // The instant exchange refuses a chip an obstacle holds, on either side:
    // a jailed chip never leaves its jail and no other chip enters it.
    AnimationAssistant::SwapTwoItemNow(mine->GetChip(), partner->GetChip());
  }
  *moves = FindMoves(false);
  *ready = FindSolutions();
}

engine::Routine GameMain::Shuffle(bool f) {
  if (!isPlaying || !CanIShuffle()) co_return;
  co_await engine::WaitSeconds{0.2};
  if (!CanIShuffle() || !isPlaying) co_return;
  std::vector<Move> moves = FindMoves(false);
  if (!(moves.empty() || f) || rolling != 0 || IsCanMixMoves() || isGameResult) co_return;
  if (BoardManager::main == nullptr) co_return;

  isPlaying = false;
  co_await ShowTextEffect(SpawnStringEffectType::TextEffectShuffle);
  for (Ramp ramp(3);;) {
    if (BoardManager::main == nullptr) co_return;  // the board went with the level
    PlaceGathered(*BoardManager::main, ramp.Value());
    if (ramp.Value() >= 1) break;
    co_await engine::NextFrame{};
  }

  std::vector<Solution> ready = FindSolutions();
  for (int round = 0; (f && round == 0) || moves.empty() || !ready.empty(); ++round) {
    if (round == kShuffleRoundLimit) {
      ResultGameLose(GameFailResultReason::ShuffleLimit);
      co_return;
    }
    ShuffleRound(&moves, &ready);
  }

  for (Ramp ramp(3);;) {
    if (BoardManager::main == nullptr) co_return;
    PlaceGathered(*BoardManager::main, 1 - ramp.Value());
    if (ramp.Value() >= 1) break;
    co_await engine::NextFrame{};
  }
  isPlaying = true;
  shuffleOccurredCount += 1;
}

engine::Routine GameMain::ShuffleBooster() {
  if (!isPlaying || !CanIShuffle()) co_return;
  co_await engine::WaitSeconds{0.2};
  if (!CanIShuffle() || !isPlaying) co_return;
  if (rolling > 0 || isGameResult) co_return;
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;

  isPlaying = false;
  std::vector<Move> moves;
  std::vector<Solution> ready;
  int round = 0;
  do {
    if (round == kShuffleRoundLimit) {
      // No arrangement of these chips leaves a move: the level is lost as
      // the automatic shuffle would lose it, rather than stop play.
      ResultGameLose(GameFailResultReason::ShuffleLimit);
      co_return;
    }
    ShuffleRound(&moves, &ready);
    ++round;
  } while (moves.empty() || !ready.empty());

  // Swing each plain chip from where it still stands round the board's
  // centre, then settle it on its new cell.
  struct Swinging {
    engine::WeakRef<Chip> chip;
    engine::WeakRef<Slot> cell;
    engine::Vec3 from, last;
  };
  std::vector<Swinging> swinging;
  for (Slot* cell : Cells(*board))
    if (Chip* chip = cell->GetChip(); chip != nullptr && chip->chipType == ChipType::SimpleChip) {
      const engine::Vec3 at = chip->gameObject()->Position();
      swinging.push_back({chip, cell, at, at});
    }
  const engine::Vec3 centre = GroupPosition(*board);
  for (Ramp ramp(1);;) {
    const float t = ramp.Value();
    for (Swinging& s : swinging) {
      Chip* chip = s.chip.Get();
      if (chip == nullptr) continue;
      engine::Vec3 pivot = (s.from + centre) * 0.5f;
      pivot.x += s.from.y >= 0 ? -1.0f : 1.0f;
      s.last = pivot + Slerp(s.from - pivot, centre - pivot, t);
      chip->gameObject()->SetPosition(s.last);
    }
    if (t >= 1) break;
    co_await engine::NextFrame{};
  }
  for (Ramp ramp(2);;) {
    const float t = ramp.Value();
    for (const Swinging& s : swinging) {
      Chip* chip = s.chip.Get();
      const Slot* cell = s.cell.Get();
      if (chip != nullptr && cell != nullptr)
        chip->gameObject()->SetPosition(engine::Lerp(s.last, cell->gameObject()->Position(), t));
    }
    if (t >= 1) break;
    co_await engine::NextFrame{};
  }
  isPlaying = true;
  boosterShuffleCount += 1;
  SetBestMovesNull();
}

// --- hint

engine::Routine GameMain::ShowingHintRoutine() {
  int32_t lastHinted = 0;
  for (;;) {
    co_await Utils::WaitFor([this] { return CanIWait(); }, 0.5);
    const double since = engine::Time::TimeSinceStart();
    bool idle = true;
    while (engine::Time::TimeSinceStart() - since + engine::Time::kEpsilon < kHintDelay) {
      co_await engine::NextFrame{};
      if (!CanIWait()) {
        idle = false;
        break;
      }
    }
    if (!idle || eventCount <= lastHinted) continue;
    lastHinted = eventCount;
    ShowHint();
  }
}

void GameMain::ShowHint() {
  BoardManager* board = BoardManager::main;
  if (!isPlaying || board == nullptr || board->boardData == nullptr || MapData::Main() == nullptr ||
      IsMovingNextMap)
    return;
  const std::vector<Move> moves = FindMoves(false);
  if (moves.empty()) {
    for (Slot* cell : Cells(*board))
      if (KindAt(cell) == ChipType::CandyChip) {
        cell->GetChip()->LookAtMe(eventCount);
        return;
      }
    return;
  }
  if (!bestMove && board->enabledTutorialOutlineEffect) {
    const MapBoardData& data = *board->boardData;
    const auto is = [](int x, int y, int tx, int ty) { return x == tx && y == ty; };
    for (const Move& m : moves) {
      if (!m.solution) continue;
      const bool forward = is(m.fromX, m.fromY, data.tutorial1X, data.tutorial1Y) &&
                           is(m.toX, m.toY, data.tutorial2X, data.tutorial2Y);
      const bool backward = is(m.fromX, m.fromY, data.tutorial2X, data.tutorial2Y) &&
                            is(m.toX, m.toY, data.tutorial1X, data.tutorial1Y);
      if (forward || backward) {
        bestMove = m;
        break;
      }
    }
  }
  if (!bestMove) bestMove = ChooseHint(moves);

  const Move& move = *bestMove;
  if (!move.solution) {
    ShowHintLookAtMeEffect(move.fromX, move.fromY);
    ShowHintLookAtMeEffect(move.toX, move.toY);
    return;
  }
  const Solution& s = *move.solution;
  for (int x = s.x - s.negH; x <= s.x + s.posH; ++x)
    if (x != s.x) ShowHintLookAtMeEffect(x, s.y);
  for (int y = s.y - s.negV; y <= s.y + s.posV; ++y)
    if (y != s.y) ShowHintLookAtMeEffect(s.x, y);
  // 2 x 2 squares are never found, so there are no square cells to show.
  if (move.fromX != s.x || move.fromY != s.y) ShowHintLookAtMeEffect(move.fromX, move.fromY);
  if (move.toX != s.x || move.toY != s.y) ShowHintLookAtMeEffect(move.toX, move.toY);
}

void GameMain::ShowHintLookAtMeEffect(int x, int y) {
  if (Chip* chip = ChipAt(x, y)) chip->LookAtMe(eventCount);
}

void GameMain::ShowHintFlashingEffect(int x, int y) {
  if (Chip* chip = ChipAt(x, y)) chip->Flashing(eventCount);
}

void GameMain::ShowHintCloseToYouEffect(int x, int y, engine::Vec3 dir) {
  if (Chip* chip = ChipAt(x, y)) chip->CloseToYou(eventCount, dir);
}

bool GameMain::IsExistCandyChipOrRainbowChip() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return false;
  for (Slot* cell : Cells(*board)) {
    const ChipType kind = KindAt(cell);
    if (cell->GetBlock() == nullptr && (kind == ChipType::RainbowBomb || kind == ChipType::CandyChip)) return true;
  }
  return false;
}
