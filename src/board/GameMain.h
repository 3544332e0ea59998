#pragma once
// The level session controller (static `main`): moves, score, goal counters
// and the board-wide activity counters that every falling, matching and
// animating piece raises and lowers again. The predicates read them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <map>

#include "level/BoardPosition.h"
#include "level/ChipType.h"
#include "level/CollectBlockType.h"
#include "level/GameFailResultReason.h"
#include "level/MapData.h"
#include "foundation/RescueGingerManSize.h"
#include "board/pieces/SpawnStringEffectType.h"
#include "engine/Tween.h"
#include "net/NetCommonData.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SoundManager.h"
#include "foundation/HookState.h"

enum class PopupType : int;

namespace engine {
class Camera;
class GameObject;
}
class Chip;
class MapDataMovingSlot;
class MapDataRotationSlot;

// Whose turn it is; only the player's occurs.
enum class VSTurn : int { Player = 0, CPU = 1 };

class GameMain : public engine::Component {
 public:
  // One cell scan that found a run of three or more through its chip. h and v
  // below are neighbour counts: a horizontal four through the cell has h = 3.
  struct Solution {
    int32_t aiBackStoneCount = 0;
    int32_t aiBackStoneIncludeRescueGingerManCount = 0;
    int32_t aiBackStoneNullCount = 0;
    int32_t boxCombinationCount = 0;
    std::array<bool, 4> boxCombinationPos{};
    int32_t color = -1;
    int32_t count = 0;
    bool h = false;
    int32_t itemBlock33Count = 0;
    int32_t itemBlock41Count = 0;
    int32_t itemBlock51Count = 0;
    int32_t negH = 0;
    int32_t negV = 0;
    int32_t posH = 0;
    int32_t posV = 0;
    int32_t potential = 0;
    bool v = false;
    int32_t x = 0;
    int32_t y = 0;
    bool IsCreateItemBlock() const {
      return boxCombinationCount > 0 || itemBlock33Count > 0 || itemBlock41Count > 0 || itemBlock51Count > 0;
    }
  };

  // One swap the player could make: (from) is the left or lower cell.
  struct Move {
    int32_t fromX = 0;
    int32_t fromY = 0;
    int32_t potencial = 0;
    std::optional<Solution> solution;
    int32_t toX = 0;
    int32_t toY = 0;
  };

  // One cell move of a moving board.
  struct FromToCoordinate {
    int32_t FromX = 0;
    int32_t FromY = 0;
    int32_t ToX = 0;
    int32_t ToY = 0;
  };

  static GameMain* main;
  static bool rewardMove3ByADStart;
  static int32_t retryCount;
  static bool showForceAD;
  static bool onFirstAction;
  static constexpr float CrowMovingTime = 0.583f;
  static constexpr float waitingTimeMovingBoardByOne = 0.4f;
  static int DefaultSortingLayerID;
  static int GameEffectSortingLayerID;
  // Seconds; kept in double so that a wait of 0.3 s is 15 frames to the tick.
  static constexpr double BounceTweenTime = 0.3;
  static constexpr double BlockDropDelayTime = 0.15;
  static constexpr float throwFlyingTime = 0.5f;
  static constexpr int kCollectCount = static_cast<int>(CollectBlockType::Max);

  // --- scene content
  std::string SpriteFilledMilk = "cell/milk";
  // The tutorial guide's frame piece and cursor, drawn by the board build.
  std::string TutorialOutlineEffect = "TutorialOutlineEffect";
  std::string TutorialGuideCursor = "TutorialGuideCursor";

  engine::Camera* UIGameCamera = nullptr;
  engine::Camera* GameEffectCamera = nullptr;
  // The object layer that only GameEffectCamera draws.
  static constexpr int GameEffectLayer = 8;

  // --- state, in declared order
  bool doingStartCameraTween = false;
  int32_t animate = 0;
  int32_t matching = 0;
  int32_t rolling = 0;
  int32_t gravity = 0;
  int32_t swapEvent = 0;
  int32_t eventCount = 0;
  bool IsMovingNextMap = false;
  bool isPlaying = false;
  bool isBonusTime = false;
  bool isGameResult = false;
  bool isLockDrop = false;
  bool reachedTheTarget = false;
  bool firstChipGeneration = false;
  bool isTurnResultEnd = true;
  int32_t fillingMilkEffectCount = 0;
  int32_t throwingMoveEffectCount = 0;
  bool isFirstBoardSetting = false;
  // The goal banner is up and play has not begun: the session loop judges
  // nothing (no shuffle, no win, no loss) until the banner has closed.
  bool waitingMessageStart = false;
  bool isCollectMode = false;
  bool waitContinue = false;
  std::array<int32_t, kCollectCount> countOfEachTargetCount{};
  std::array<int32_t, kCollectCount> countOfEachTargetCountPreValue{};
  bool IsUseBooster = false;
  std::array<int32_t, 8> UsedBoosterCount{};
  // What the player paid from the profile for this level: continues in
  // coins, and boosters taken from the stock (pre-level and in play), by
  // BoosterType. A level that turns out unplayable gives it all back.
  struct LevelSpend {
    int32_t coins = 0;
    std::array<int32_t, 8> boosters{};
  };
  LevelSpend spentOnLevel;
  // Booster reshuffles that took place; the booster pays only for one.
  int32_t boosterShuffleCount = 0;
  int32_t remainMoveCount = 0;
  GameFailResultReason failReason = GameFailResultReason::None;
  int32_t ObsPauseTurnCount = 0;
  int32_t shuffleOccurredCount = 0;
  bool outOfGame = false;
  int32_t StarPoint = 0;
  bool PauseControl = false;
  bool alredyGetMoveByAD = false;
  bool isRecvLevelFailBonus = false;
  float movingSlotTime = 0.f;  // BoardManager::MOVING_SLOT_TIME from construction on
  engine::Ease movingSlotEase = engine::Ease::Linear;
  int32_t magicalCrowHitCount = 0;
  float MoveRailAnimationDuration = 0.4f;
  float waitingTimeOfMoveBoard = 0.2f;
  std::map<BoardPosition, BoardPosition> moveGeneratorPosition;
  float RoationBoardAnimationDuration = 0.5f;
  bool canBombCandyFactory = false;
  bool completeBombCandyFactory = true;
  int32_t SpewingCandyFactoryCount = 0;
  // Road-fill visit marks, index x * MaxHeight + y.
  std::array<bool, MapData::MaxWidth * MapData::MaxHeight> isChecked{};
  bool isConnectedPennivale = false;
  bool isConnectedOnlyPennivale = false;
  static constexpr std::array<int, 4> findBoxCombinationOffsetX{-1, 1, 1, -1};
  static constexpr std::array<int, 4> findBoxCombinationOffsetY{1, -1, 1, -1};
  std::optional<Move> bestMove;
  float showTextEffectBaseDelayTime = 0.9f;
  int32_t createdBringDownCount = 0;
  int32_t targetBringDownCount = 0;
  int32_t targetBringDownRemainCount = 0;
  // The refill of this frame made a chip; cleared by the first source each frame.
  bool isJustGenerateChip = false;
  int64_t justGenerateFrame = -1;
  int32_t targetOreoMilkHeight = 0;
  int32_t curOreoMilkHeight = -1;
  bool canMakeOreoCracker = false;
  bool IsGettingItem = false;
  bool soundBlockCrushCap = false;
  bool soundBlockDropCap = false;
  int32_t throwingCollectItemCount = 0;
  int32_t throwingIntervalCount = 0;
  float throwingIntervalTime = 0.2f;
  bool canMakeChocolateJail = false;
  int32_t chameleonColorChanged = 0;
  int32_t shuffleOrder = 0;
  int32_t ComboCount = 0;
  // The stamp of the chip the player moved last.
  int32_t lastMovementId = 0;
  std::vector<Solution> solutions;

  GameMain();
  ~GameMain() override;

  // --- properties
  int32_t Score() const { return score_; }
  // Also shown on the HUD.
  void SetScore(int32_t value);
  int32_t MoveCount() const { return moveCount_; }
  // Clamped at 0; also shown on the HUD.
  void SetMoveCount(int32_t value);

  // --- predicates
  bool CanIAnimate() const { return gravity == 0 && matching == 0 && rolling == 0; }
  bool CanIMatch() const { return animate == 0 && gravity == 0 && rolling == 0; }
  bool CanINextTurn() const { return isTurnResultEnd && animate == 0 && matching == 0 && gravity == 0 && rolling == 0; }
  bool CanIShuffle() const {
    return animate == 0 && matching == 0 && gravity == 0 && rolling == 0 && fillingMilkEffectCount == 0 &&
           isTurnResultEnd && !isLockDrop && !isJustGenerateChip;
  }
  bool CanISpewCandyFactory() const { return SpewingCandyFactoryCount == 0; }
  bool CanMoveBoard() const { return fillingMilkEffectCount == 0; }
  bool CanIGravity() const { return !isLockDrop && (animate == 0 || gravity >= 1); }
  bool CanIWait() const {
    return animate == 0 && matching == 0 && gravity == 0 && rolling == 0 && fillingMilkEffectCount == 0 &&
           throwingMoveEffectCount == 0;
  }
  bool IsCompletedThrowCollectItem() const { return throwingCollectItemCount == 0; }

  VSTurn CurrentTurn() const { return currentTurn_; }

  // --- turn loop (GameMainTurn.cpp)
  // Clears the level state for the first sub-board of a level.
  void Reset();
  // Clears what every board build clears.
  void ResetBoard();
  void TurnStart();
  // Ends a swap that counts as a move; the flag is not read.
  void TurnEnd(bool passToBossTurn = false);
  // Ends a booster use; no move is spent.
  void TurnEndAfterUsingBooster();
  void StartCombo() { ComboCount = 0; }
  int32_t GetMovementID() { return ++lastMovementId; }
  void SetBestMovesNull() { bestMove.reset(); }
  void Continue();
  void AddExtraMoves();
  engine::Routine waitPlayResult();
  engine::Routine waitDynamicBoard(bool firstMove, float delayTime);
  engine::Routine waitDynamicBoardCommon(bool moveBoardForce);
  engine::Routine waitPlayResultAfterUsingBooster(bool unused);
  engine::Routine GamePlaySession();
  engine::Routine ShowTextEffect(SpawnStringEffectType effectTextType);
  bool CheckDiggingCondition();
  static std::vector<FromToCoordinate> GetMovingPathEachSlot(const MapDataMovingSlot& movingSlot);

  // --- between-turn mechanics, started by the pass above; each is a routine
  // of its own (board moves in GameMainBoardMoves.cpp, pieces in
  // GameMainMechanics.cpp)
  engine::Routine DoMoveRailBoard();
  engine::Routine DoMoveBoard(bool firstMove);
  engine::Routine DoScaleMovingBoard(MapDataMovingSlot& movingSlot);
  engine::Routine DoRotationBoard(bool firstMove);
  engine::Routine DoRotationBoardEachBoard(MapDataRotationSlot& rotationSlot, bool firstMove);
  engine::Routine DoScaleRotationBoard(MapDataRotationSlot& rotationSlot);
  engine::Routine DoMoveCrow();
  engine::Routine DoShotPastryBag();
  engine::Routine DoBreedingSlime();
  engine::Routine DoBombCandyFactory();
  engine::Routine DoChameleonChangeColor();
  engine::Routine DoMatchEndProcess();
  // The board lock of the between-turn steps (GameMainBoardMoves.cpp): input
  // and the match finder off and one `animate` held; with lockDrop no chip
  // falls and no source refills either. Release gives back what Take took.
  void TakeBoardLock(bool lockDrop);
  void ReleaseBoardLock(bool lockDrop);
  // The settled wait: the board idle without a break for more than 0.1 s.
  engine::Routine WaitForQuiet();
  // Whether the board has pieces of each mechanic.
  bool HasRailStart() const;
  bool HasCrow() const;
  bool HasPastryBag() const;
  bool HasSlime() const;

  // --- the road of a road level (GameMainRoad.cpp)
  // Runs for the whole level: the milk is walked from the entry gate on
  // every frame after something the walk reads changed (BoardManager::
  // RoadChanges), and a connected road moves play to the next sub-board.
  engine::Routine PennivaleRoutine();
  // Flood fill from (x, y); true when it reached the exit gate with no rescue
  // friend left. Positions off the grid are refused before anything is marked.
  bool CheckPennivale(int x, int y);
  // The flood fill again from every complete cell not walked this frame.
  bool RemainCheckPennivale();
  // Starts the fill of cells beside complete ones; true when no cell is left
  // unfilled next to a complete straight neighbour.
  bool CheckRemainSlotHaveToFillMilk();
  // From the connection to the next sub-board, once the fill has settled.
  engine::Routine waitConnectedPennivale();

  // --- level start, gift specials and leaving a level (GameMainStart.cpp)
  // Test seams over the board's tutorial outline and digging measures: each
  // holds the board's own answer by default, and again after the reset.
  struct SessionHooks {
    std::function<void()> removeTutorialOutlineEffect = &GameMain::RemoveBoardTutorialOutline;
    std::function<int()> searchHighestDigBlock = &GameMain::BoardHighestDigBlock;
    std::function<bool()> digCheckLineDataIndexEnd = &GameMain::BoardDigLinesEnded;
    // The level editor takes its level back at a test play's end (its issue
    // fills it; unset: nothing).
    std::function<void()> endTestGamePlay;

    std::vector<HookState> States() const {
      return {HOOK_STATE(removeTutorialOutlineEffect), HOOK_STATE(searchHighestDigBlock),
              HOOK_STATE(digCheckLineDataIndexEnd), HOOK_STATE(endTestGamePlay)};
    }
  };
  static SessionHooks sessionHooks;
  static void RemoveBoardTutorialOutline();
  static int BoardHighestDigBlock();
  static bool BoardDigLinesEnded();

  // Builds level `level` from the catalogue and starts it; a row that cannot
  // be read throws LevelDataError before anything starts.
  void StartProto(int32_t level);
  // Starts `mapData` as the current level; nullptr starts the current one
  // (the level editor's level).
  void StartProto(std::unique_ptr<MapData> mapData);
  // Stops every routine of the controller and of the shared scheduler, then
  // starts the level-long ones. The limitation is not read.
  void StartSession(GoalTarget sessionType, int limitationType = 0);
  void OnMessageStartCompleted();
  void ProcessAfterOnMessageStartCompleted();
  // Plays on without the tutorial: the start again, with play allowed.
  void SkipTutorial();
  // A short pause when the turn passes to the computer.
  engine::Routine ShowChangeTurnUI(VSTurn newTurnPlayer);
  // The first between-turn pass and the start gifts.
  engine::Routine firstDyanmicBoard(float delayTime);
  // Turns a plain chip into the gift of `buffID` (2..6), or flies
  // `moveCount` moves to the HUD (12).
  engine::Routine playWithBuffItems(int buffID, int moveCount);
  void OnPressButtonExit();
  void OnEventExitYes();
  void OnEventGameRetry();
  void ProcessGameQuit(bool IsExitRetry);
  void ForceQuitProgress(bool IsExitRetry);
  void GotoGameToLobby(bool isWin);
  static void BackToMapTool();
  // A level start as analytics counts it.
  static void CompleteGameStart();
  static void WaitNetworkGameExitRetry();
  // The level was started from the level editor.
  static bool IsEditorTestPlay();
  // A level whose rows turn out not to build, at its start or at a later
  // sub-board: play stops, what the player paid for it goes back to the
  // profile, and an alarm whose OK and close both lead out of the level
  // tells the player. `what` is for the log only.
  void ReportUnplayableLevel(const std::string& what);

  // --- results (GameMainResult.cpp)
  // Every goal landed, or with prevCount every goal claimed.
  bool IsGameSuccess(bool prevCount);
  void ResultGameWin();
  void ResultGameLose(GameFailResultReason reason);

  // --- goals, results and end bonus (GameMainResult.cpp)
  // What the clear popup shows (SetPopupLevelSuccess): GameMainLevelSuccess.h.
  struct LevelSuccessData;
  // The timed events' part of a level's end (their issue fills these; unset:
  // no event popup, nothing to refresh).
  struct ResultHooks {
    std::function<int()> seasonSpinEventPopupType;  // the event's popup kind; unset: -1, none
    std::function<void()> refreshLobbyControllers;  // ControllerFirstLobby, ControllerLobbyAlertPoup

    std::vector<HookState> States() const {
      return {HOOK_STATE(seasonSpinEventPopupType), HOOK_STATE(refreshLobbyControllers)};
    }
  };
  static ResultHooks resultHooks;
  // What "game_end" reports of the level in play: each collect goal's count
  // left, the moves left (for a cleared level, those the end bonus took),
  // the stars and the moves used.
  static NetCommonData::LevelEndFigures LevelEndFigures(bool cleared);
  std::optional<engine::SoundHandle> loopSound;
  std::optional<engine::SoundHandle> endSound;
  // The end bonus ran to its end and reported the win: a late skip is refused.
  bool endBonusFinished = false;

  void DoStartMellithFestival();
  engine::Routine ProcessMellithFestival();
  // The HUD's skip button: pays the moves left at the bonus start as score.
  void SkipGameEndBonus();
  void PopupOpenWin();
  void ReqUserBI();
  void DoGameResultProcess(bool isSuccess, GameFailResultReason reason = GameFailResultReason::None);
  void OpenClearPopup();
  void OnEventCloseBonusLevelClearReward();
  void OnEventWinPopupNext();
  void OpenPopupGameResult();
  void OnEventWinPopupClose();
  engine::Routine PopupFiveMoveMore(GameFailResultReason reason);
  PopupType GetGameOverPoupupType() const;
  void PopupOpenLose();
  void AppEventGameFail();
  void ProcessGameLose();
  void OpenFailPopup();
  int32_t GetRemainMoveCount() const { return remainMoveCount; }
  // Not called by the game; kept working for when a popup or event asks.
  // Every colour bomb and area bomb in the loaded scenes, colour bombs first.
  static std::vector<Chip*> FindPowerups();
  // The goal pieces collected so far: the level's goal counts less what is left.
  int32_t GetDailyBonusLevelRewardTreasureCount() const;
  void OnEventLosePopupClose();
  void OnEventBonusLevelClearPopupOK();

  // --- moves, shuffle and hint (GameMainShuffle.cpp)
  static constexpr int kShuffleRoundLimit = 1001;
  static constexpr double kHintDelay = 7.0;

  static bool ContainsMixPair(ChipType a, ChipType b);
  std::vector<Move> FindMoves(bool cpuAI);
  // Exchanges the chips of the move's two cells; twice restores the board.
  void AnalizSwap(const Move& move);
  bool IsCanMixMoves();
  engine::Routine Shuffle(bool f);
  engine::Routine ShuffleBooster();
  engine::Routine ShowingHintRoutine();
  void ShowHint();
  void ShowHintLookAtMeEffect(int x, int y);
  void ShowHintFlashingEffect(int x, int y);
  void ShowHintCloseToYouEffect(int x, int y, engine::Vec3 dir);
  bool IsExistCandyChipOrRainbowChip();

  // --- turn and board
  void EventCounter() { eventCount += 1; }
  void IncreaseMoveCount(int count) { SetMoveCount(moveCount_ + count); }
  void DoGameContinue();
  void PlayGameBGM();
  // At most once per frame each.
  void PlaySoundBlockRemove();
  void PlaySoundBlockDrop();
  // Opens every number chocolate of the board whose order is `inOrder`.
  void ActiveNumberChocolate(int inOrder);

  // --- goals
  // Claims one item of a goal (its pre-counter falls while above 0).
  void PrevThrowCollectItem(CollectBlockType collectBlockType);
  // Flies an item to its goal icon and counts it on landing. `pool` is the
  // pool the item returns to, or nothing to destroy it. Without an item
  // nothing flies and the item counts at once.
  void ThrowCollectItem(engine::GameObject* objThrowItem, CollectBlockType collectBlockType, float startDelay,
                        std::optional<std::string> pool);
  // Counts one landed item; with countPrevValue it claims it first.
  void DecreaseCollect(CollectBlockType collectBlockType, bool countPrevValue);
  // A plain chip of colour `id` was crushed at startPos.
  void DecreaseCollectCandy(engine::Vec3 startPos, int id);
  static float CalculateThrowingTime(engine::Vec3 startPos, engine::Vec3 targetPos);
  // Frees the gingerbread figure over cell (x, y) once nothing covers it.
  void CheckRescueGingerMan(int x, int y);

  // --- matching
  void AddSolution(const Solution& s) { solutions.push_back(s); }
  // Every cell's scan that found a match, column by column, bottom to top.
  std::vector<Solution> FindSolutions() const;
  // The first solution of greatest potential, or nothing.
  static std::optional<Solution> BestSolution(const std::vector<Solution>& found);
  // Resolves one best match a frame, for the whole level.
  engine::Routine FindingSolutionsRoutine();
  // One frame of the finder: true when a match was resolved.
  bool FindAndMatchOnce();
  void MatchSolution(const Solution& solution);
  // Walks from (x, y) by (dx, dy) over matchable chips of `colour` on
  // crushable cells; the count, with their potential and cells when asked.
  static int MatchRun(int x, int y, int dx, int dy, int colour, int* potential, std::vector<class Slot*>* cells);
  void IncCombo();
  // Counts a goal for a special made by a match.
  void DecreaseCollectMakeSpecialBlock(CollectBlockType type, engine::Vec3 position, int colorId);

  void Update() override;

 private:
  engine::Routine FlyCollectItem(engine::GameObject* item, CollectBlockType type, float startDelay,
                                 std::optional<std::string> pool);
  engine::Routine ResetThrowingTerm();
  engine::Routine AnimateRescueGingerManObject(engine::GameObject* objBear, RescueGingerManSize size);

  // --- results and shuffle (GameMainResult.cpp, GameMainShuffle.cpp)
  void UpdateStarPoint();
  void SendLevelEnd(bool cleared);
  void RunBackToMapTool();
  // One round of exchanges of plain chips; the moves and ready matches after it.
  void ShuffleRound(std::vector<Move>* moves, std::vector<Solution>* ready);

  // What the match search read when it last found nothing with no chip
  // falling; a frame that finds all of it as it was finds nothing again.
  struct MatchStillness {
    const void* board = nullptr;
    const void* boardData = nullptr;
    uint64_t inputs = 0;
    uint64_t cells = 0;
    bool operator==(const MatchStillness&) const = default;
  };
  std::optional<MatchStillness> noMatchAt_;

  int32_t score_ = 0;
  int32_t moveCount_ = 0;
  VSTurn currentTurn_ = VSTurn::Player;
};
