#pragma once
// A player that makes a legal move whenever the board accepts one. It proves
// levels winnable headless, drives the benchmarks and plays the start
// command's scripted moves.
#include <cstdint>
#include <functional>
#include <vector>

#include "board/GameMain.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"

class LevelBot : public engine::Component {
 public:
  // How the bot picks among the legal moves. First: the first one found
  // (the benchmarks rely on it). Goals: the move whose matched cells touch
  // the most goal pieces, then the highest potential; ties go to the bot's
  // own random source, seeded from the game's seed, so each seed plays its
  // own game and the gameplay source sees only the game's draws (a game
  // replayed from its seed and recorded input is the same game). Guide:
  // the pair the board's tutorial guide shows while it shows, as a new
  // player follows it, then as Goals.
  enum class Choice : int { First = 0, Goals = 1, Guide = 2 };
  Choice choice = Choice::First;
  // How long the board must have taken moves before the bot makes one, as a
  // person's reaction; 0 moves at once. Moving at once never leaves the turn
  // loop the still board it waits for, so a level whose goals are not all
  // claimed before they land (jelly) is only decided when the moves run out.
  double reactionSeconds = 0;
  // Moves go in as a mouse drag through the input queue (press on the
  // chip, move onto its neighbour, let go: a frame each), as a person's do,
  // so that input recording catches them; else the bot swaps directly.
  bool byPointer = false;
  // When no swap helps the goals, arm the hammer from the stock and tap a
  // goal piece it can crush, as a stuck player does. Off, the bot only swaps.
  bool useBoosters = false;
  int boostersUsed = 0;
  // Once a level is decided, tap on through its end: the cleared panel's
  // next (the next level's start popup follows), a lost level's popups
  // closed back to the lobby, where the current ball starts the next play.
  // Off, the bot stops at the result.
  bool playOn = false;
  // Stop after this many moves; below 0 plays on.
  int maxMoves = -1;
  int movesMade = 0;  // swaps only; hammer taps go to boostersUsed
  // Told of each move just before it is made, on the board it was chosen on.
  std::function<void(const GameMain::Move&)> onMove;

  void Update() override;
  // Seeds the tie-breaks from the game's seed.
  void SeedTieBreaks(uint64_t gameSeed);

  struct Outcome {
    bool won = false;
    bool lost = false;
    int moves = 0;
    int boosters = 0;
    int64_t frames = 0;  // until the level was decided, or the cap
  };
  // Builds the game scene on level `gid` with the gameplay source seeded,
  // lets the bot play (with a person's reaction when it plays for goals),
  // and steps frames until the level is decided (and, with
  // `throughEndBonus`, its end bonus has run) or `maxFrames` have passed;
  // with `useBoosters` it also hammers goal pieces from the stock.
  // Needs GameScene registered and the level catalogue loaded.
  static Outcome Play(int32_t gid, uint64_t seed, int64_t maxFrames, Choice choice = Choice::First,
                      bool throughEndBonus = true, std::function<void(const GameMain::Move&)> onMove = {},
                      bool useBoosters = false);

  // How many goal pieces the cells matched by `move` touch: goal colours,
  // jelly still to paint, obstacles that take the hit, rock candy, the
  // cells under a bring-down piece, and the piece itself swapped down. A
  // swap of two specials counts as a few.
  static int GoalValue(const GameMain::Move& move);
  // The level is decided; with throughEndBonus, its end bonus has also run
  // and the board is still.
  static bool Decided(bool throughEndBonus = true);

 private:
  double readySince_ = -1;  // when the board began to take moves
  // The drag under way: the steps left (down, move, up) and its two ends.
  int dragStep_ = 0;
  engine::Vec2 dragFrom_, dragTo_;
  void Drag(const GameMain::Move& move);
  engine::Random tieBreaks_;
  // In the lobby it closes any other popup, taps the current level's ball,
  // then the start popup's OK, as a player would; true while it is busy there.
  bool StartFromTheLobby();
  // With playOn, the taps out of a decided level; true while it is busy there.
  bool LeaveTheResult();
  int lobbyWait_ = 0;  // frames until the next tap there
  int tutorialWait_ = 0;  // frames until a tutorial page takes a tap
  const GameMain::Move* Pick(const std::vector<GameMain::Move>& moves);
  // The hammer's tap under way: frames until the press, then until the
  // booster should have taken it; the cell it goes to.
  int hammerWait_ = 0;
  int hammerTap_ = 0;
  engine::Vec2 hammerAt_;
  // Arms the hammer on a goal piece it can crush; false when there is none
  // or no hammer in stock.
  bool UseHammer();
  // The armed hammer's tap; true while it is busy.
  bool HammerBusy();
};
