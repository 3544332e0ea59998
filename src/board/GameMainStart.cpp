// The level start of GameMain, the level-long routines, the first board pass
// with the start gifts, the gift specials, and leaving a level by quit, retry
// or the return to the level editor.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardManager.h"
#include "board/ContentAssistant.h"
#include "board/GameMain.h"
#include "board/pieces/PieceTemplates.h"
#include "level/LevelDataError.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "level/Powerup.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/BlockInterface.h"
#include "data/BoosterType.h"
#include "board/pieces/SimpleChip.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/SoundManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "foundation/GlobalSetting.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "net/NetCommonData.h"
#include "net/NetRequestLevelCompleteLog.h"
#include "net/NetRequestLevelStartLog.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "net/CurrentLevelCache.h"
#include "board/pieces/AnimationController.h"
#include "ui/CPanelGameUI.h"
#include "ui/LobbyManager.h"
#include "ui/PopupGameMessageStart.h"
#include "ui/PopupLiteTutorial.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

// Brings a level up, gives out its start gifts and tears it down again. StartProto makes the map
// data current, builds the board, and calls StartSession, which stops old routines before it
// starts the level-long ones. The goal banner's callback, or test play directly, then leads to
// ProcessAfterOnMessageStartCompleted, which releases the session loop and starts
// firstDyanmicBoard. That pass settles the board, places gifts through playWithBuffItems and only
// then opens the turn by setting isTurnResultEnd. Leaving goes through ForceQuitProgress, which
// silences all routines before it removes the board, logs the loss and changes scene.
GameMain::SessionHooks GameMain::sessionHooks;
static const engine::ClassStateReset kSessionHooksReset{"GameMain::sessionHooks", [] { GameMain::sessionHooks = {}; }};

void GameMain::RemoveBoardTutorialOutline() {
  if (BoardManager::main != nullptr) BoardManager::main->RemoveTutorialOutlineEffect();
}

// The digging scroll's measures: the highest dig row, and whether no line is left.
int GameMain::BoardHighestDigBlock() {
  return BoardManager::main != nullptr ? BoardManager::main->SearchHighestDigBlock() : 0;
}

// A missing board counts as ended here and as height 0 above, so neither answer needs a board to
// exist.
bool GameMain::BoardDigLinesEnded() {
  return BoardManager::main == nullptr || BoardManager::main->DigCheckLineDataIndexEnd();
}

namespace {

// The profile of the running app; nullptr in a scene without one, which then
// has no pre-level boosters, streak gift or start advert.
PlayerDataManager* Profile() { return engine::SceneManager::FindObjectOfType<PlayerDataManager>(); }

// Gives 0 when no level is current, so the events sent while leaving still have a number to carry.
int32_t CurrentGid() {
  const MapData* level = MapData::Main();
  return level != nullptr ? level->gid : 0;
}

// An empty sound means the goal has no jingle. The delay is in seconds and holds the music back
// while the jingle plays.
struct GoalJingle {
  std::optional<SFXIndex> sound;
  double musicDelay = 0;
};

GoalJingle JingleOf(GoalTarget target) {
  switch (target) {
    case GoalTarget::Score: return {SFXIndex::GameStartGoalTargetNormal, 3.6};
    case GoalTarget::BringDown: return {SFXIndex::GameStartGoalTargetBringDown, 3.6};
    case GoalTarget::Pennivale: return {SFXIndex::GameStartGoalTargetPennivale, 3.6};
    case GoalTarget::RescueVS: return {SFXIndex::GameStartGoalTargetVS, 4.366};
    case GoalTarget::RescueGingerMan: return {SFXIndex::GameStartGoalTargetGingerman, 4.366};
    case GoalTarget::Jelly: return {SFXIndex::GameStartGoalTargetJelly, 2.7};
    case GoalTarget::Digging: return {SFXIndex::GameStartGoalTargetDigging, 2.7};
    default: return {};
  }
}

// An id outside 2 to 6 gives nullopt, on which playWithBuffItems leaves without placing anything.
std::optional<Powerup> GiftOf(int buffID) {
  switch (buffID) {
    case 2: return Powerup::CandyChip;
    case 3: return Powerup::ColorHBomb;
    case 4: return Powerup::ColorVBomb;
    case 5: return Powerup::SimpleBomb;
    case 6: return Powerup::RainbowBomb;
    default: return std::nullopt;
  }
}

// Shares the id range with GiftOf but has no case there: playWithBuffItems must handle it before
// it asks GiftOf, or the moves would be dropped as an unknown gift.
constexpr int kBuffMoves = 12;

// A plain chip in a cell whose obstacle does not hold it.
Slot* GiftCell(const SimpleChip* chip) {
  SlotForChip* holder = chip->ParentSlot();
  Slot* cell = holder != nullptr ? holder->slot : nullptr;
  if (cell == nullptr) return nullptr;
  // A block in the cell does not rule the cell out by itself; only the block types that MapData
  // counts as including a chip do.
  if (const BlockInterface* block = cell->GetBlock(); block != nullptr && MapData::IsBlockTypeIncludingChip(block->blockType))
    return nullptr;
  return cell;
}

// Holds the controller weakly because it may be destroyed during the wait; the reference is
// resolved only afterwards. Started on the controller, it also ends with StopAllRoutines, so
// quitting during the jingle starts no music.
engine::Routine SoundConnectDelay(engine::WeakRef<GameMain> game, double delay) {
  if (delay > 0) co_await engine::WaitSeconds{delay};
  if (GameMain* g = game.Get()) g->PlayGameBGM();
}

// A popup or callback action that reaches the controller only while it lives.
template <class F>
std::function<void()> OnGame(GameMain* game, F action) {
  // The weak reference is captured by value and resolved at call time, so a popup that outlives
  // the controller runs an empty action instead of using a dangling pointer.
  return [ref = engine::WeakRef<GameMain>(game), action] {
    if (GameMain* g = ref.Get()) action(g);
  };
}

}  // namespace

// Nothing of the level runs on, and the player leaves it as after a start
// that failed: no loss is counted, and what was paid for it comes back in
// one write. The reason is for the log, not the player.
void GameMain::ReportUnplayableLevel(const std::string& what) {
  engine::Log::Error("level cannot be played: " + what);
  // GamePlaySession idles while isPlaying is false, and the between-turn passes give up once
  // isGameResult is set.
  isPlaying = false;
  isGameResult = true;
  // The exchange empties the record as it reads it, so a second report for the same level gives
  // nothing back again.
  const LevelSpend spent = std::exchange(spentOnLevel, {});
  if (PlayerDataManager* profile = Profile()) profile->GiveBack(spent.coins, spent.boosters);
  const auto leave = [] {
    if (IsEditorTestPlay()) BackToMapTool();
    else SceneControlManager::Instance()->LoadScene(SceneType::Lobby);
  };
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  // The same action is passed for both of the popup's callbacks, so either one leads out of the
  // level.
  PopupManager::Instance()->OpenCommonPopup(PopupType::PopupCommonAlarm, texts->GetLangValue("POPUP_NOTICE_TITLE"),
                                            texts->GetLangValue("POPUP_LEVEL_UNPLAYABLE"), leave, leave);
}

// Test play is recognised by the scene the player came from, not by anything in the level data.
bool GameMain::IsEditorTestPlay() { return SceneControlManager::OldSceneType == SceneType::MapTool; }

// --- level start

void GameMain::StartProto(int32_t level) {
  // Cleared before the level is built, because the failure path below gives back whatever this
  // record holds; spending left from an earlier level would otherwise be refunded here.
  spentOnLevel = {};
  std::unique_ptr<MapData> mapData;
  try {
    mapData = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), level);
  } catch (const LevelDataError& e) {
    ReportUnplayableLevel(e.what());
    return;
  }
  StartProto(std::move(mapData));
}

// A null argument keeps the level that is already current and plays it again; with no current
// level either, the start is abandoned before any board or session is touched.
void GameMain::StartProto(std::unique_ptr<MapData> mapData) {
  spentOnLevel = {};
  CurrentLevelCache::Reset(NetCommonData::IsPayUser());
  // The level is made current before the start log, which reports it.
  if (mapData != nullptr) MapData::main = std::move(mapData);
  MapData* level = MapData::Main();
  if (level == nullptr) return;
  // A replayed level is the same object as before, so its progress through sub-boards and lines
  // has to go back to zero before StartBoard.
  level->currentBoardDataIndex = 0;
  level->currentLineDataIndex = 0;
  // A designer's test play is no player's level: it logs nothing.
  if (!IsEditorTestPlay()) {
    NetRequestLevelStartLog::RequestLevelStart(
        NetReqCompleteHandler<ResPacketLevelStartLog>(this, [](const std::optional<ResPacketLevelStartLog>& answer) {
          // An answer that is missing or has no m_PLAY leaves GameKey as it was, and the level
          // goes on regardless.
          if (answer && answer->m_PLAY) CurrentLevelCache::GameKey = answer->m_PLAY->game_key;
        }));
  }

  isRecvLevelFailBonus = false;
  AppEventManager::m_TempBox.InitGamePlay();
  if (BoardManager::main != nullptr) {
    try {
      BoardManager::main->StartBoard();
    } catch (const LevelDataError& e) {
      ReportUnplayableLevel(e.what());
      return;
    }
  }
  // Must come before the banner, the music delay and, in test play, the first board pass: it stops
  // every routine of this object, so one started earlier would be killed here.
  StartSession(level->target);

  CPanelGameUI* hud = CPanelGameUI::Instance();
  if (hud != nullptr) hud->Reset(0, level->moveCount, level->scorePoint, level->collectBlocks, level->gid);
  // A road of several sub-boards shows the screen mask at each change: its
  // screen-sized picture is made now, with the board, not in a change's
  // frame (the sprite set keeps it for later levels).
  if (hud != nullptr && level->target == GoalTarget::Pennivale && level->SubMapCount() > 1)
    hud->InitGameCameraMasking(CPanelGameUI::GameCameraMaskingType::Pennivale);
  waitingMessageStart = false;
  if (IsEditorTestPlay()) {
    ProcessAfterOnMessageStartCompleted();
  } else {
    // Without a banner nothing would ever let the board be judged. No
    // blocker: a tap beside the banner leaves it to its schedule.
    waitingMessageStart =
        PopupManager::Instance()->Open(PopupType::PopupGameMessageStart, true,
                                       OnGame(this, [](GameMain* g) { g->OnMessageStartCompleted(); }), {}, {},
                                       false, false, false, false, false, false) != nullptr;
  }
  if (hud != nullptr) hud->ShowUITween();
  engine::SoundManager::StopMusic();

  // The old music has just been stopped, so the jingle plays alone until its delay has run out.
  const GoalJingle jingle = JingleOf(level->target);
  if (jingle.sound) SoundSFX::Play(*jingle.sound);
  StartRoutine(SoundConnectDelay(engine::WeakRef<GameMain>(this), jingle.musicDelay));

  AppEventManager::Instance()->SendAppEventTimeSpent(static_cast<int>(SceneType::Lobby), level->gid);

  // The group's own scale is read before it is shrunk, so the tween returns to whatever the board
  // was built with. The flag stays up for about 0.9 seconds, a 0.1 delay plus 0.8 of scaling, and
  // is lowered only by the completion callback.
  if (engine::GameObject* group = BoardManager::main != nullptr ? BoardManager::main->slotGroup.Get() : nullptr) {
    doingStartCameraTween = true;
    const engine::Vec3 scale = group->LocalScale();
    group->SetLocalScale({0.7f, 0.7f, 1});
    engine::Tweens::Scale(group, scale, 0.8)
        .SetDelay(0.1)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(OnGame(this, [](GameMain* g) { g->doingStartCameraTween = false; }));
  }

  // The static flag is lowered before the advert is asked for, so later starts skip this until the
  // flag is raised again. It needs a player at level 300 or above with no payment.
  if (const PlayerDataManager* profile = Profile();
      profile != nullptr && profile->CurrentLevelNo >= 300 && profile->PayCount == 0 && showForceAD) {
    showForceAD = false;
    AdNetworkManager::Instance()->ShowInterstitalAd();
    AppEventManager::Instance()->SendAppEventShowIntetstitialAD(AdAccessedBy::First_Session_Game_Start);
  }
}

void GameMain::OnMessageStartCompleted() {
  AdNetworkManager::Instance()->HideBanner();
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->UpdateTextBoosterCount();
  ProcessAfterOnMessageStartCompleted();
}

// The common end of the banner, of test play and of SkipTutorial. Clearing waitingMessageStart
// lets GamePlaySession begin to judge the board, provided isPlaying is also true.
void GameMain::ProcessAfterOnMessageStartCompleted() {
  waitingMessageStart = false;
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  const MapData* level = MapData::Main();
  const GoalTarget target = level != nullptr ? level->target : GoalTarget::Score;
  // StartSession raises isFirstJellyComplete for other goals but leaves it alone for this one, and
  // waitDynamicBoard does not go on until it is true.
  if (target == GoalTarget::Jelly) {
    if (BoardManager* board = BoardManager::main) {
      board->GenerateJellyFirst();
      board->GenerateEmptyTile();
    }
    // Without a first-jelly flight nothing would ever let input and the
    // first board pass go.
    bool flying = false;
    if (BoardManager* board = BoardManager::main)
      for (const auto& [key, ref] : board->slots)
        if (Slot* cell = ref.Get(); cell != nullptr && cell->IsPaintedJelly) flying = true;
    if (!flying) Slot::isFirstJellyComplete = true;
  }
  float delay = 0;
  // Clearing isPlaying keeps the session loop idle during the intro; firstDyanmicBoard waits this
  // one second before its pass and sets isPlaying again at its end.
  if (target == GoalTarget::Pennivale) {
    isPlaying = false;
    delay = 1;
  }
  StartRoutine(firstDyanmicBoard(delay));

  if (level != nullptr) {
    const int tutorial = ServerDataTable::Instance()->GetTutorialIndex(level->gid);
    // A tap beside the page does not close it; its buttons and the back key do.
    if (tutorial != -1) {
      Popup* popup = PopupManager::Instance()->Open(PopupType::PopupLiteTutorial, false);
      if (auto* page = dynamic_cast<PopupLiteTutorial*>(popup)) page->SetData(tutorial);
    }
  }
  // The flag is used up before the HUD is looked for, so the reward is not shown again at a later
  // start even when there is no HUD now.
  if (rewardMove3ByADStart) {
    rewardMove3ByADStart = false;
    if (CPanelGameUI* hud = CPanelGameUI::Instance())
      hud->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, 3, false);
  }
}

// Restarts the level-long routines from nothing. The solution finder runs on the shared scheduler
// and the others on this object, so both must be stopped first, or a second start would leave two
// loops judging the same board.
void GameMain::StartSession(GoalTarget sessionType, int) {
  engine::Scheduler::Shared().StopAll();
  StopAllRoutines();
  // Goals without a first-jelly flight must have this raised, since waitDynamicBoard would
  // otherwise wait for it forever.
  if (sessionType != GoalTarget::Jelly) Slot::isFirstJellyComplete = true;
  StartRoutine(GamePlaySession());
  if (sessionType == GoalTarget::Pennivale) StartRoutine(PennivaleRoutine());
  StartRoutine(ShowingHintRoutine());
  engine::Scheduler::Shared().Start(FindingSolutionsRoutine());
  SetBestMovesNull();
  AnimationController::Instance()->ProcessAnimation();
}

// The opening pass: the board settles first, then the gifts come one after another, advert moves,
// armed pre-level boosters and the fail-streak gift. Each is awaited, so the next draws its cell
// from the board the previous one left.
engine::Routine GameMain::firstDyanmicBoard(float delayTime) {
  // No move until this pass has settled: one made in its first frames would
  // end its turn inside the next move's cascade.
  isTurnResultEnd = false;
  isFirstBoardSetting = true;
  co_await engine::NextFrame{};
  // Passing true marks the opening pass, which leaves out the rail and crow steps of an ordinary
  // turn.
  co_await waitDynamicBoard(true, delayTime);

  if (PopupGameMessageStart::GetMoveCountByAD) co_await playWithBuffItems(kBuffMoves, 3);

  if (PlayerDataManager* profile = Profile()) {
    bool anyArmed = false;
    const int gid = CurrentGid();
    for (size_t i = 0; i < profile->runPreBooster.size(); ++i) {
      if (!profile->runPreBooster[i]) continue;
      anyArmed = true;
      CurrentLevelCache::UsedBoosterCounts[i] = 1;
      // Two indexes are in use: i is the place in the pre-booster list, while kind indexes
      // BoosterCount and the spending record.
      const BoosterType kind = profile->enablePreBoosterIndexes[i];
      switch (kind) {
        // Each call places one special, so this booster gives two simple bombs, and the next case
        // one ColorHBomb and one ColorVBomb.
        case BoosterType::PreSimpleBomb:
          co_await playWithBuffItems(5, 0);
          co_await playWithBuffItems(5, 0);
          break;
        case BoosterType::PreHBomb:
          co_await playWithBuffItems(3, 0);
          co_await playWithBuffItems(4, 0);
          break;
        case BoosterType::PrePlusMove: co_await playWithBuffItems(kBuffMoves, 3); break;
        default: break;
      }
      // The profile may have gone while the gifts were placed.
      profile = Profile();
      if (profile == nullptr) break;
      AppEventManager::Instance()->SendAppEventPreBoosterUsed(gid, static_cast<int>(i));
      int32_t& stock = profile->BoosterCount[static_cast<size_t>(kind)];
      // Spending is recorded only when stock was really taken, so a refund can never exceed the
      // cost: a stock of 2 becomes 1 with one recorded, while a stock of 0 stays 0 with none.
      if (stock > 0) {
        stock -= 1;
        spentOnLevel.boosters[static_cast<size_t>(kind)] += 1;
      }
      profile->runPreBooster[static_cast<size_t>(PlayerDataManager::GetPreBoosterIndex(kind))] = false;
    }
    // One save covers every booster used in the loop, and it is skipped when nothing was armed or
    // the profile vanished on the way.
    if (anyArmed && profile != nullptr) profile->SaveBoosterData();
  }

  // Only a streak of exactly 10 earns the RainbowBomb; 9 or 11 gives nothing. The second argument
  // is read for move gifts alone.
  if (const PlayerDataManager* profile = Profile(); profile != nullptr && profile->lastLevelStreakFailCount == 10)
    co_await playWithBuffItems(6, 1);

  // A road level stopped play for its intro; nothing else in this step
  // gives it back.
  if (const MapData* level = MapData::Main(); level != nullptr && level->target == GoalTarget::Pennivale &&
                                              !isGameResult)
    isPlaying = true;
  // Opened only after the last gift, because GamePlaySession will not declare a loss for lack of
  // moves until this is true. The low frame rate then holds until TurnStart raises it.
  isTurnResultEnd = true;
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  isFirstBoardSetting = false;
}

// --- gift specials

engine::Routine GameMain::playWithBuffItems(int buffID, int moveCount) {
  // The board is looked up only after this wait, since it may be removed meanwhile. From there to
  // AddPowerup nothing suspends, which is what lets the chips and cells be held as raw pointers.
  co_await Utils::WaitFor([this] { return CanIWait(); }, 0.1);
  BoardManager* board = BoardManager::main;
  engine::GameObject* group = board != nullptr ? board->slotGroup.Get() : nullptr;
  if (group == nullptr) co_return;
  const std::vector<SimpleChip*> chips = group->GetComponentsInChildren<SimpleChip>();
  if (chips.empty()) co_return;
  if (buffID == kBuffMoves) {
    if (CPanelGameUI* hud = CPanelGameUI::Instance())
      hud->ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, moveCount, false);
    co_return;
  }
  const std::optional<Powerup> gift = GiftOf(buffID);
  if (!gift) co_return;
  // Only chips that can take the gift are drawn from, so the draw always
  // ends; with none there is no gift.
  std::vector<Slot*> cells;
  for (SimpleChip* chip : chips)
    if (Slot* cell = GiftCell(chip)) cells.push_back(cell);
  if (cells.empty()) co_return;
  // The last chip of the list is never drawn, unless it is the only one.
  const int count = static_cast<int>(cells.size());
  // A lone cell is taken without a draw, so it does not advance the gameplay random sequence. With
  // five cells the index is 0 to 3.
  const int index = count < 2 ? 0 : engine::Random::Gameplay().Range(0, count - 1);
  Slot* cell = cells[static_cast<size_t>(index)];
  board->AddPowerup(cell->x, cell->y, *gift, -1);
  SoundSFX::Play(SFXIndex::MakeDailyRewardBuffItem);
  // The burst lives for 2 seconds but the routine returns after 1, so with two gifts in a row the
  // first burst can still be showing when the second begins.
  if (ContentAssistant::main != nullptr)
    if (engine::GameObject* effect = ContentAssistant::main->GetItem(PieceTemplates::kGiftBurst)) {
      effect->SetPosition(cell->gameObject()->Position());
      engine::GameObject::Destroy(effect, 2.0);
    }
  co_await engine::WaitSeconds{1.0};
}

// --- leaving the level

void GameMain::OnPressButtonExit() {
  // Only asks: the level keeps running behind the popup until the player confirms and
  // OnEventExitYes is called.
  SoundSFX::Play(SFXIndex::ButtonClick);
  PopupManager::Instance()->Open(PopupType::PopupGameQuit, true, {},
                                 OnGame(this, [](GameMain* g) { g->OnEventExitYes(); }));
}

void GameMain::OnEventExitYes() {
  if (sessionHooks.removeTutorialOutlineEffect) sessionHooks.removeTutorialOutlineEffect();
  // The event box tells the two ways out apart by sign: -1 for leaving, 1 for a retry.
  AppEventManager::m_TempBox.didPlayerQuit = -1;
  ProcessGameQuit(false);
}

void GameMain::OnEventGameRetry() {
  AppEventManager::m_TempBox.didPlayerQuit = 1;
  ProcessGameQuit(true);
}

void GameMain::ProcessGameQuit(bool IsExitRetry) {
  PopupManager::Instance()->CloseAllPopup(false);
  ForceQuitProgress(IsExitRetry);
}

// Ends the level as a loss chosen by the player, then either reloads the game scene or goes to the
// lobby. Events that describe the played level are sent before the scene change is asked for.
void GameMain::ForceQuitProgress(bool IsExitRetry) {
  isPlaying = false;
  isGameResult = true;
  PopupManager::Instance()->CloseAllPopup(false);
  // Both schedulers are stopped before the board is removed, so no suspended routine can resume on
  // cells that are gone.
  engine::Scheduler::Shared().StopAll();
  StopAllRoutines();
  if (BoardManager::main != nullptr) BoardManager::main->RemoveBoard();
  // Test play turns off here, before the fail count, the events and the adverts, so it leaves no
  // trace in a player's record.
  if (IsEditorTestPlay()) {
    BackToMapTool();
    return;
  }

  const int gid = CurrentGid();
  CompleteGameStart();
  AppEventTempBox& box = AppEventManager::m_TempBox;
  box.didClearLastPlayedLevel = 0;
  box.sessionGameFailCount += 1;
  AppEventManager* events = AppEventManager::Instance();
  events->SendAppEventLevelFail(gid, StarPoint, Score(), MoveCount(),
                                std::vector<int32_t>(countOfEachTargetCount.begin(), countOfEachTargetCount.end()));
  events->SendAppEventMISCUnMatchedMove(static_cast<int>(GameFailResultReason::UserManualQuitButton), gid);
  events->SendAppEventCreateSpecialBlock(gid, false);
  events->SendAppEventShuffleOccurred(gid, false, shuffleOccurredCount);

  if (IsExitRetry) {
    if (!IsGettingItem) events->SendAppEventLevelResetWithoutUsingMove(gid);
    NetRequestLevelCompleteLog::RequestLevelComplete(0);
    CurrentLevelCache::LogAppEvent(false);
    CompleteGameStart();
    SceneControlManager::Instance()->ReloadGameScene();
    retryCount += 1;
    // The count is static and so survives the scene reload. With a limit of 3, the first two
    // retries pass false and the third passes true and starts the count again from 0.
    const bool force = retryCount == ServerDataTable::Instance()->InterstitalGameClearCount;
    if (force) retryCount = 0;
    AdNetworkManager::Instance()->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Retry, force);
  } else {
    NetRequestLevelCompleteLog::RequestLevelComplete(0);
    GotoGameToLobby(false);
    AdNetworkManager::Instance()->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Exit, false);
  }
}

// The failed flag is set before the lobby is loaded, so it is already in place when that scene
// starts.
void GameMain::GotoGameToLobby(bool isWin) {
  CurrentLevelCache::LogAppEvent(isWin);
  LobbyManager::afterFailed = !isWin;
  SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::Color);
  AppEventManager::Instance()->SendAppEventTimeSpent(static_cast<int>(SceneType::Game), CurrentGid());
}

void GameMain::BackToMapTool() {
  SceneControlManager::Instance()->LoadScene(SceneType::MapTool, SceneChangeEffect::Color);
  if (sessionHooks.endTestGamePlay) sessionHooks.endTestGamePlay();
}

void GameMain::WaitNetworkGameExitRetry() { CompleteGameStart(); }

// On a road level the call below clears isPlaying again for the intro, and the first board pass
// restores it.
void GameMain::SkipTutorial() {
  isPlaying = true;
  ProcessAfterOnMessageStartCompleted();
}

// The player's own turn completes at once; any other turn holds its caller for 0.1 seconds.
engine::Routine GameMain::ShowChangeTurnUI(VSTurn newTurnPlayer) {
  if (newTurnPlayer != VSTurn::Player) co_await engine::WaitSeconds{0.1};
}

// The event carries the prev values from the box, not the session count raised just before it.
void GameMain::CompleteGameStart() {
  AppEventTempBox& box = AppEventManager::m_TempBox;
  box.sessionGamePlayCount += 1;
  AppEventManager::Instance()->SendAppEventLevelStart(CurrentGid(), box.prevGamePlayCount, box.prevGameClearCount,
                                                      box.prevGameFailCount, box.prevGameStar, box.prevGameBestScore,
                                                      false);
}
