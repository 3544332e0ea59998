// How a level ends: the goal check, the win with its end bonus and clear
// popups, the loss with the fail-streak help and the game-over popup, and
// what the server, the profile, analytics and adverts are told.
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/GameMain.h"
#include "board/GameMainLevelSuccess.h"
#include "net/CurrentLevelCache.h"
#include "ui/CPanelGameUI.h"
#include "level/LevelDataError.h"
#include "level/MapBoardData.h"
#include "level/MapData.h"
#include "board/ScoreManager.h"
#include "level/ScoreType.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/pieces/Chip.h"
#include "board/pieces/RainbowBomb.h"
#include "board/pieces/SimpleBomb.h"
#include "data/LocalDataString.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/SoundManager.h"
#include "engine/Time.h"
#include "foundation/GlobalSetting.h"
#include "foundation/LocalizingStringManager.h"
#include "foundation/SoundSFX.h"
#include "foundation/Utils.h"
#include "net/NetCommonData.h"
#include "net/NetRequestLevelCompleteLog.h"
#include "services/AdNetworkManager.h"
#include "services/AppEventManager.h"
#include "ui/PopupGameClearNew.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"
#include "ui/UIManager.h"
#include "platform/SystemBrowser.h"

// Unset until someone fills it. The code here tests a hook before calling it, so an empty one is
// passed over, and a class state reset puts the empty set back.
GameMain::ResultHooks GameMain::resultHooks;
static const engine::ClassStateReset kResultHooksReset{"GameMain::resultHooks", [] { GameMain::resultHooks = {}; }};

namespace {

// Holds the fail streak between sessions: a win writes 0, a loss writes the count held in the
// event box.
constexpr const char* kKeyCountFailStreak = "CountFailStreak";
// 0 until the rating question has been put to the player, 1 from then on.
constexpr const char* kKeyRating = "Rating";
// A skipped end bonus pays this much for every move left at its start.
constexpr int32_t kSkippedMoveScore = 10000;
// Compared with "greater than", so level 31 is the first whose Next button can bring the rating
// question.
constexpr int kRatingFromLevel = 30;
// Progress is reported for odd levels up to this one, which makes steps 1 to 12.
constexpr int kLastBiProgressLevel = 23;
// Handed out in this order, starting over after the third.
constexpr std::array<Powerup, 3> kBonusGifts{Powerup::ColorHBomb, Powerup::ColorVBomb, Powerup::SimpleBomb};

// The level the board was built from, kept while the next level's model is
// current: the board reads it until it is removed, whenever that is.
std::unique_ptr<MapData>& PlayedLevel() {
  // Holds one level at a time: moving a new one in frees the level kept before it, so nothing may
  // still read that one by then.
  static std::unique_ptr<MapData> played;
  return played;
}
const engine::ClassStateReset kPlayedLevelReset{"GameMain played level", [] { PlayedLevel().reset(); }};

// A level started from the level editor returns there at every end.
bool IsTestPlay() { return SceneControlManager::OldSceneType == SceneType::MapTool; }

// 0 stands for no level loaded.
int32_t LevelNo() { return MapData::Main() != nullptr ? MapData::Main()->gid : 0; }

// An empty hook is skipped, so callers need no test of their own.
template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

// A popup action that reaches the level only while it is still there.
PopupManager::Action Later(GameMain* game, void (GameMain::*action)()) {
  engine::WeakRef<GameMain> ref(game);
  return [ref, action] {
    if (GameMain* live = ref.Get()) (live->*action)();
  };
}

// The chips the end bonus sets off as they are, without spending a move on them.
bool IsSpecial(ChipType type) {
  return type == ChipType::SimpleBomb || type == ChipType::RainbowBomb || type == ChipType::HBomb ||
         type == ChipType::VBomb || type == ChipType::CandyChip;
}

// Gives an empty list when there is no board or no slot group; the end bonus then has nothing to
// do and goes straight to the win report.
std::vector<Chip*> ChipsOnBoard() {
  BoardManager* board = BoardManager::main;
  engine::GameObject* group = board != nullptr ? board->slotGroup.Get() : nullptr;
  return group != nullptr ? group->GetComponentsInChildren<Chip>() : std::vector<Chip*>{};
}

// Null for a chip that sits in no slot, so callers must test the result.
Slot* CellOf(const Chip* chip) {
  SlotForChip* link = chip->ParentSlot();
  return link != nullptr ? link->slot : nullptr;
}

}  // namespace

// The counts are what is still to be collected, so a goal is met at zero or below and collecting
// too much does no harm. The answer is also left in reachedTheTarget, which is false after any
// call outside collect mode. prevCount chooses the PreValue set of counts instead of the current
// one.
bool GameMain::IsGameSuccess(bool prevCount) {
  reachedTheTarget = false;
  if (!isCollectMode) return false;
  const auto& counts = prevCount ? countOfEachTargetCountPreValue : countOfEachTargetCount;
  reachedTheTarget = std::all_of(counts.begin(), counts.end(), [](int32_t c) { return c <= 0; });
  return reachedTheTarget;
}

// One star for each score threshold reached: with thresholds 1000, 2000 and 3000, a score of 2500
// gives 2. Without a level the old value stays.
void GameMain::UpdateStarPoint() {
  const MapData* level = MapData::Main();
  if (level == nullptr) return;
  StarPoint = static_cast<int32_t>(
      std::count_if(level->scorePoint.begin(), level->scorePoint.end(), [this](int s) { return score_ >= s; }));
}

// Works from GameMain::main rather than from an instance, so it can be asked when no game is
// there; then only the used move count is filled in.
NetCommonData::LevelEndFigures GameMain::LevelEndFigures(bool cleared) {
  NetCommonData::LevelEndFigures figures;
  figures.usedMoveCount = AppEventManager::m_TempBox.UsedMoveCount;
  const GameMain* game = GameMain::main;
  if (game == nullptr) return figures;
  if (const MapData* level = MapData::Main())
    for (const MapDataCollectBlock& goal : level->collectBlocks) {
      // The goal type is the index into the counts, so it is checked against both ends of the
      // array before the cast. Goals with no block type or a count below 1 are left out of the
      // list.
      const int type = static_cast<int>(goal.GetCollectBlockType());
      if (goal.blockType.empty() || goal.count < 1 || type < 0 || type >= kCollectCount) continue;
      figures.leftGoalCounts.push_back(game->countOfEachTargetCount[static_cast<size_t>(type)]);
    }
  // After a win the end bonus has been spending the move counter, so the number saved at its start
  // is reported; after a loss the counter itself still holds what was left.
  figures.leftMoveCount = cleared ? game->remainMoveCount : game->MoveCount();
  figures.starPoint = game->StarPoint;
  return figures;
}

// The stars are recounted from the score first, so that StarPoint is up to date when the request
// goes out.
void GameMain::SendLevelEnd(bool cleared) {
  UpdateStarPoint();
  NetRequestLevelCompleteLog::RequestLevelComplete(cleared ? 1 : 0);
}

void GameMain::RunBackToMapTool() {
  BackToMapTool();
}

// --- win

void GameMain::ResultGameWin() {
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->SetActiveButtonAdBooster(false);
  // Every end disarms the boosters, the editor's test play too.
  if (UIManager* ui = UIManager::Live()) ui->CancelBooster();
  // Leaves before any result flag is set or any popup or report is started; a test play has no
  // result to record.
  if (IsTestPlay()) {
    RunBackToMapTool();
    return;
  }
  // ResultGameLose tests and sets the same flag, so whichever end comes first counts and a second
  // call does nothing.
  if (isGameResult) return;
  engine::SoundManager::StopMusic();
  isPlaying = false;
  isGameResult = true;
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->HideUITween();
  // Before the bonus: a bonus with nothing to do reports the win (and moves
  // the player on to the next level) before it first waits.
  PlayerDataManager* profile = PlayerDataManager::Instance();
  // Replaying an older level leaves the streak alone, because it belongs to the level the player
  // is currently at.
  if (LevelNo() == profile->CurrentLevelNo) profile->SetLevelStreakFailCount(0);
  DoStartMellithFestival();
}

void GameMain::DoStartMellithFestival() {
  SoundSFX::Play(SFXIndex::MellithFestivalFireworks);
  // Must be cleared before the routine starts: with no chips on the board the routine runs through
  // to its end without waiting and sets the flag itself, which a later clear would undo.
  endBonusFinished = false;
  StartRoutine(ProcessMellithFestival());
}

// Works in rounds. Each round waits for the board to settle, lists the specials and the plain
// chips, turns plain chips into power-ups at one move apiece, then sets off the specials and the
// new power-ups. It stops when a round changes nothing or when SkipGameEndBonus clears
// isBonusTime.
engine::Routine GameMain::ProcessMellithFestival() {
  // The bonus runs at the full frame rate; its normal end and the skip both go back to the low
  // one.
  engine::Time::SetTargetFrameRate(GlobalSetting::FPS);
  isBonusTime = true;
  PopupManager::Instance()->CloseAllPopup(false);
  // Saved before the loop spends any move. The skip payment, the clear events and the level-end
  // figures all need this number after the counter has run down.
  remainMoveCount = MoveCount();
  size_t gift = 0;
  int step = 0;
  bool looping = false;

  const std::vector<Chip*> chips = ChipsOnBoard();
  if (!chips.empty()) {
    // A special in a slot that cannot be crushed does not count, since the rounds below would pass
    // it by as well.
    const bool specials = std::any_of(chips.begin(), chips.end(), [](const Chip* c) {
      const Slot* cell = CellOf(c);
      return IsSpecial(c->chipType) && (cell == nullptr || cell->canBeCrush);
    });
    if (specials || MoveCount() > 0) {
      co_await ShowTextEffect(SpawnStringEffectType::TextEffectMellithParty);
      // The loop sound starts only when there is something to celebrate; the local flag makes sure
      // the end sound follows only if the loop was started.
      loopSound = SoundSFX::Play(SFXIndex::MellithFestivalLoop, true);
      looping = true;
    }
    if (BoardManager::main != nullptr && BoardManager::main->boardData != nullptr)
      BoardManager::main->boardData->AddChipTypeInRandomList(&BoardManager::main->dicGeneratorSpecialDrop);

    while (isBonusTime) {
      // Chips that are still falling or being destroyed would make the lists below wrong, so the
      // round starts on a quiet board.
      co_await engine::WaitUntil{[this] { return CanIWait(); }};
      // The waits further down let chips and slots disappear, hence weak references. Slots are
      // kept here rather than chips, because the chip in a slot may have changed by the time its
      // turn comes.
      std::vector<engine::WeakRef<SlotForChip>> charged;
      std::vector<engine::WeakRef<Chip>> plain;
      for (Chip* c : ChipsOnBoard()) {
        SlotForChip* link = c->ParentSlot();
        if (c->destroing || link == nullptr || (link->slot != nullptr && !link->slot->canBeCrush)) continue;
        if (IsSpecial(c->chipType)) charged.emplace_back(link);
        if (c->chipType == ChipType::SimpleChip) plain.emplace_back(c);
      }
      // Shuffled so that the power-ups land in random places rather than in the order the chips
      // are found.
      Utils::Shuffle(&plain);
      bool converted = false;
      for (const auto& ref : plain) {
        // What does not fit waits for the next round: with 5 moves and 3 plain chips, 3 are
        // converted now and 2 moves are left over.
        if (MoveCount() <= 0) break;
        Chip* c = ref.Get();
        // Looked up anew, because the wait after the previous conversion gave this chip time to be
        // destroyed or to change type. The move is paid only after this test, so a chip that is
        // gone costs nothing.
        Slot* cell = c != nullptr && !c->destroing && c->chipType == ChipType::SimpleChip ? CellOf(c) : nullptr;
        if (cell == nullptr || BoardManager::main == nullptr) continue;  // gone while the others turned
        SetMoveCount(MoveCount() - 1);
        SetScore(score_ + ScoreManager::Instance()->GetScoreUnit(ScoreType::RemainMove));
        SoundSFX::PlayCap(SFXIndex::Fusion);
        BoardManager::main->AddPowerup(cell->x, cell->y, kBonusGifts[gift], -1);
        // Queued behind the specials found at the start of the round, so the new power-up goes off
        // in this same round.
        charged.emplace_back(cell->slotForChip);
        // The index lives outside the loop and carries on from round to round: four moves give
        // ColorHBomb, ColorVBomb, SimpleBomb and ColorHBomb again.
        gift = (gift + 1) % kBonusGifts.size();
        converted = true;
        co_await engine::WaitSeconds{0.16};
      }
      bool setOff = false;
      for (const auto& ref : charged) {
        SlotForChip* link = ref.Get();
        Chip* c = link != nullptr ? link->GetChip() : nullptr;
        // An earlier blast may have emptied this slot or left a plain chip in it; neither is set
        // off here.
        if (c == nullptr || c->chipType == ChipType::SimpleChip || c->destroing) continue;
        c->DestroyChip(-1, Side::Null, false);
        setOff = true;
        // In the first round the blasts follow one another a tenth of a second apart; in later
        // rounds they all start together.
        if (step == 0) co_await engine::WaitSeconds{0.1};
      }
      // A board left without plain chips or specials cannot spend the moves
      // that remain; the bonus ends rather than wait for ever.
      const bool idle = !converted && !setOff;
      // A round that converted or set off something is followed by another even with no moves
      // left, so that specials still on the board get their turn.
      if ((charged.empty() && MoveCount() <= 0) || idle) break;
      step += 1;
      co_await engine::WaitSeconds{0.4};
    }
    if (looping) {
      if (loopSound) loopSound->Stop();
      const bool hard = ServerDataTable::Instance()->Catalogue().IsHardLevel(LevelNo());
      endSound = SoundSFX::Play(hard ? SFXIndex::HardLevelEnd : SFXIndex::MellithFestivalEnd);
    }
    // Lets the last blasts finish scoring before the result is read and reported.
    co_await engine::WaitUntil{[this] { return CanIWait(); }};
    co_await engine::WaitSeconds{0.4};
  }
  if (!isBonusTime) co_return;  // skipped: the skip reported the win
  // Set before the report, so that a skip pressed from here on returns at once.
  endBonusFinished = true;
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  PopupOpenWin();
}

void GameMain::SkipGameEndBonus() {
  // Once the bonus has reported the win by itself, a late press would pay
  // and report a second time.
  if (!isBonusTime || endBonusFinished) return;
  if (loopSound) loopSound->Stop();
  engine::SoundManager::StopMusic();
  engine::SoundManager::StopAllEffects();
  // Ends the routine's loop at its next test and makes the routine return without reporting, which
  // leaves the report to this method.
  isBonusTime = false;
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  // Paid by the moves saved at the start of the bonus, not by what the counter shows now: 7 moves
  // at the start give 70000.
  SetScore(score_ + remainMoveCount * kSkippedMoveScore);
  scoreSettled = true;
  // The count would run after the panel is gone: the gauges take the final score now.
  if (CPanelGameUI* hud = CPanelGameUI::Instance()) hud->ShowStarGauges(score_);
  UpdateStarPoint();
  PopupOpenWin();
}

// The one report of a win, reached from the finished bonus or from the skip. It sends the events,
// clears the fail streak, stores the score and then starts the popups.
void GameMain::PopupOpenWin() {
  if (IsTestPlay()) return;
  const int32_t level = LevelNo();
  UpdateStarPoint();
  // A win is worth at least one star, even when the score stayed below the first threshold.
  // StarPoint itself keeps the true count.
  const int32_t stars = std::max(1, StarPoint);
  AppEventTempBox& box = AppEventManager::m_TempBox;
  box.didClearLastPlayedLevel = 1;
  box.sessionGameClearCount += 1;
  AppEventManager* events = AppEventManager::Instance();
  // The saved count is sent because the bonus may have used up the moves by now.
  events->SendAppEventLevelClear(level, stars, score_, remainMoveCount);
  events->SendAppEventLevelClearScore(level, stars, score_, remainMoveCount);
  events->SendAppEventCreateSpecialBlock(level, true);
  events->SendAppEventMISCUnMatchedMove(static_cast<int>(GameFailResultReason::Clear), level);
  events->SendAppEventShuffleOccurred(level, true, shuffleOccurredCount);
  box.countFailStreak = 0;
  engine::Prefs::SetInt(kKeyCountFailStreak, 0);
  engine::Prefs::SetInt(LocalDataString::GetString(StringIndex::IsDecreasingLife), 0);
  // Has to run before the steps below, since it reads CurrentLevelNo and the win moves the player
  // on to the next level.
  ReqUserBI();
  PlayerDataManager::Instance()->UpdateLevelScore(level, score_, stars);
  DoGameResultProcess(true);
}

void GameMain::ReqUserBI() {
  const int32_t current = PlayerDataManager::Instance()->CurrentLevelNo;
  // Odd levels map to consecutive steps: 1 gives 1, 3 gives 2, 23 gives 12. Even levels and those
  // outside the range report nothing.
  if (current < 1 || current > kLastBiProgressLevel || current % 2 == 0) return;
  Call(PlayerDataManager::hooks.biReportProgress, (current + 1) / 2);
}

// The reason is not used here; ResultGameLose keeps it in failReason by way of PopupFiveMoveMore.
void GameMain::DoGameResultProcess(bool isSuccess, GameFailResultReason) {
  outOfGame = true;
  if (IsTestPlay()) return;
  if (isSuccess)
    OpenClearPopup();
  else
    ProcessGameLose();
}

// Sends the result, then opens at most one reward popup ahead of the clear popup. With no reward
// due it goes straight on to the clear popup.
void GameMain::OpenClearPopup() {
  AdNetworkManager::GameClearedCountForAD += 1;
  SendLevelEnd(true);
  PlayerDataManager* profile = PlayerDataManager::Instance();
  PopupManager* popups = PopupManager::Instance();
  const auto next = Later(this, &GameMain::OnEventCloseBonusLevelClearReward);
  if (profile->isBonusLevelClear) {
    // Cleared before opening, so the reward is shown for one clear only.
    profile->isBonusLevelClear = false;
    // Its own close goes on to the clear popup; the back key cannot skip it.
    popups->Open(PopupType::PopupBonusLevelClearReward, false, {}, {}, {}, false, false, false, true, true, true);
    return;
  }
  if (profile->isSeansonSpinEventLevelClear) {
    profile->isSeansonSpinEventLevelClear = false;
    // -1 means that no popup is to be shown, either because the hook is unset or because it says
    // so; the clear popup then opens directly.
    const int type = resultHooks.seasonSpinEventPopupType ? resultHooks.seasonSpinEventPopupType() : -1;
    if (type != -1) {
      // Its own close goes on to the clear popup; the back key cannot skip it.
      popups->Open(static_cast<PopupType>(type), false, next, {}, {}, false, false, false, true, true, true);
      return;
    }
  }
  OnEventCloseBonusLevelClearReward();
}

void GameMain::OnEventCloseBonusLevelClearReward() {
  AppEventManager::m_TempBox.adAccessedBy = AdAccessedBy::GameStart_Automatic_Popup;
  // Shared so that the figures stay alive for the popup, and with the same floor of one star that
  // was reported.
  auto data = std::make_shared<LevelSuccessData>(score_, LevelNo(), std::max(1, StarPoint));
  Popup* popup = PopupManager::Instance()->Open(PopupType::PopupGameClearNew, false,
                                                Later(this, &GameMain::OnEventWinPopupClose),
                                                Later(this, &GameMain::OnEventWinPopupNext), {}, false, false, false,
                                                false, false, true, data);
  // The cast gives null if no popup came back or if it is of another class, and the figures are
  // then not set.
  if (auto* clear = dynamic_cast<PopupGameClearNew*>(popup))
    clear->SetPopupLevelSuccess(data->score, data->level, data->starCount);
}

void GameMain::OnEventWinPopupNext() {
  if (IsTestPlay()) {
    RunBackToMapTool();
    return;
  }
  const int32_t level = LevelNo();
  // There is no level after the last one, so Next leads to the lobby instead of a start popup.
  if (level == ServerDataTable::MAX_LEVEL) {
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby);
  } else if (level > kRatingFromLevel && engine::Prefs::GetInt(kKeyRating, 0) == 0) {
    // Stored before the question is shown, so it is not put again even if the game is closed
    // without an answer.
    engine::Prefs::SetInt(kKeyRating, 1);
    engine::Prefs::Save();
    const auto text = [](const std::string& key) {
      return LocalizingStringManager::Instance()->GetLangValue(key);
    };
    // Whichever button closes it, the next level's start popup comes once.
    auto answered = std::make_shared<bool>(false);
    // The popup can outlive the level, so the answer reaches the game only if it is still there.
    engine::WeakRef<GameMain> ref(this);
    auto next = [ref, answered](bool toStore) {
      if (*answered) return;
      *answered = true;
      if (GameMain* live = ref.Get()) live->OpenPopupGameResult();
      // The store answer opens the game's store page.
      if (toStore) platform::SystemBrowser::OpenURL(UIManager::StoreURL());
    };
    PopupManager::Instance()->OpenCommonPopup(
        PopupType::PopupCommonYesNo, text("POPUP_RATING_TITLE"), text("POPUP_RATING_DESC"),
        [next] { next(false); }, [next] { next(true); }, [next] { next(false); });
    return;
  } else {
    OpenPopupGameResult();
  }
  // The rating branch returns before this, which keeps an advert from appearing over the question.
  AdNetworkManager::Instance()->ShowInterstitialAdOrRewardAd(AdAccessedBy::Level_Clear_Click_Next_Button, false);
}

void GameMain::OpenPopupGameResult() {
  Call(resultHooks.refreshLobbyControllers);
  // The win has already moved the player on, so the current level is the next one to play.
  const int32_t next = PlayerDataManager::Instance()->CurrentLevelNo;
  try {
    // Built before anything is moved: if reading the level throws, MapData::main still holds the
    // played level. The start popup opens in either case.
    auto model = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), next);
    // The board on screen was built from this model and may still read it, so it is set aside
    // instead of being freed.
    PlayedLevel() = std::move(MapData::main);
    MapData::main = std::move(model);
  } catch (const LevelDataError& e) {
    engine::Log::Warning(std::string("next level ") + std::to_string(next) + " cannot be read: " + e.what());
  }
  PopupManager::Instance()->Add(PopupType::PopupGameStart, std::make_shared<PopupDataGameStart>(next), false,
                                Later(this, &GameMain::OnEventWinPopupClose));
}

void GameMain::OnEventWinPopupClose() {
  // Removed before leaving, and in a test play too, so both ways out find the board gone.
  if (BoardManager::main != nullptr) BoardManager::main->RemoveBoard();
  if (IsTestPlay()) {
    RunBackToMapTool();
    return;
  }
  GotoGameToLobby(true);
}

// Searches under the root objects of all loaded scenes, not just the board. Rainbow bombs come
// first in the list, then simple bombs.
std::vector<Chip*> GameMain::FindPowerups() {
  std::vector<Chip*> found;
  const auto collect = [&found]<class T>() {
    for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
      for (size_t i = 0; i < scene->RootCount(); ++i)
        for (T* chip : scene->Root(i)->GetComponentsInChildren<T>()) found.push_back(chip);
  };
  // The type cannot be deduced from an argument, so the lambda's call operator has to be named
  // with it.
  collect.operator()<RainbowBomb>();
  collect.operator()<SimpleBomb>();
  return found;
}

// What was asked for minus what is still left: goals of 20 and 10 with 4 and 0 left give 26.
int32_t GameMain::GetDailyBonusLevelRewardTreasureCount() const {
  int32_t goals = 0;
  if (const MapData* level = MapData::Main())
    for (const MapDataCollectBlock& goal : level->collectBlocks) goals += goal.count;
  int32_t left = 0;
  for (int32_t count : countOfEachTargetCount) left += count;
  return goals - left;
}

void GameMain::OnEventLosePopupClose() {
  if (BoardManager::main != nullptr) BoardManager::main->RemoveBoard();
  if (IsTestPlay()) {
    RunBackToMapTool();
    return;
  }
  GotoGameToLobby(false);
}

void GameMain::OnEventBonusLevelClearPopupOK() { GotoGameToLobby(true); }

// --- loss

void GameMain::ResultGameLose(GameFailResultReason reason) {
  if (UIManager* ui = UIManager::Live()) ui->CancelBooster();
  if (IsTestPlay()) {
    RunBackToMapTool();
    return;
  }
  if (isGameResult) return;
  SoundSFX::Play(SFXIndex::GameFailPopup);
  isPlaying = false;
  isGameResult = true;
  SendLevelEnd(false);
  PlayerDataManager* profile = PlayerDataManager::Instance();
  // Raised before the routine below starts, because that routine chooses its help by this streak.
  // As with a win, only the player's current level counts.
  if (LevelNo() == profile->CurrentLevelNo) profile->SetLevelStreakFailCount(profile->lastLevelStreakFailCount + 1);
  StartRoutine(PopupFiveMoveMore(reason));
}

engine::Routine GameMain::PopupFiveMoveMore(GameFailResultReason reason) {
  // Bars a second run while the gifts are still being handed out; the flag is lowered again once
  // the popup has been opened.
  if (isRecvLevelFailBonus) co_return;
  isRecvLevelFailBonus = true;
  const int32_t streak = PlayerDataManager::Instance()->lastLevelStreakFailCount;
  std::vector<int> gifts;
  // Losses in a row choose the help: up to 2 give nothing, 3 to 5 give two items, 6 or more give
  // four.
  if (streak >= 6)
    gifts = {5, 5, 3, 4};
  else if (streak >= 3)
    gifts = {5, 5};
  // One at a time, each waiting for the one before it to finish.
  for (int buff : gifts) {
    engine::Routine gift = playWithBuffItems(buff, 0);
    co_await gift;
  }
  if (!gifts.empty()) co_await engine::WaitSeconds{0.3};
  failReason = reason;
  PopupManager::Instance()->Open(GetGameOverPoupupType(), false, Later(this, &GameMain::PopupOpenLose));
  isRecvLevelFailBonus = false;
}

PopupType GameMain::GetGameOverPoupupType() const {
  // Adds up what is left over all goals: one piece missing opens the plain popup, two or more in
  // collect mode open the one with the collect information.
  const int32_t left = std::accumulate(countOfEachTargetCount.begin(), countOfEachTargetCount.end(), 0);
  return isCollectMode && left >= 2 ? PopupType::PopupGameOverCollectInfo : PopupType::PopupGameOver;
}

void GameMain::PopupOpenLose() {
  if (UIManager* ui = UIManager::Live()) ui->HideCoinCurrentMenuLayer();
  // The events read the level, score and goals, so they go out before the next call starts loading
  // the lobby.
  AppEventGameFail();
  DoGameResultProcess(false);
}

void GameMain::AppEventGameFail() {
  AppEventTempBox& box = AppEventManager::m_TempBox;
  if (PlayerDataManager::Instance()->IsFirstSession) box.firstSessionFailCheck = false;
  engine::Prefs::SetInt(kKeyCountFailStreak, box.countFailStreak);
  engine::Prefs::Save();
  box.sessionGameFailCount += 1;
  box.didClearLastPlayedLevel = 0;
  box.didPlayerQuit = 0;
  UpdateStarPoint();
  const int32_t level = LevelNo();
  AppEventManager* events = AppEventManager::Instance();
  // No end bonus has run after a loss, so the move counter is read directly here, unlike in the
  // win events.
  events->SendAppEventLevelFail(level, StarPoint, score_, MoveCount(),
                                std::vector<int32_t>(countOfEachTargetCount.begin(), countOfEachTargetCount.end()));
  events->SendAppEventMISCUnMatchedMove(static_cast<int>(GameFailResultReason::Other), level);
  events->SendAppEventCreateSpecialBlock(level, false);
  events->SendAppEventShuffleOccurred(level, false, shuffleOccurredCount);
  if (!box.IsFirstLevelFail) events->SendAppEventFirstTimeLevelFailed(level);
}

void GameMain::ProcessGameLose() { OpenFailPopup(); }

void GameMain::OpenFailPopup() {
  if (IsTestPlay()) {
    RunBackToMapTool();
    return;
  }
  CurrentLevelCache::LogAppEvent(false);
  // A loss has no further popup here: the game-over popup has already been closed, and the player
  // goes back to the lobby.
  SceneControlManager::Instance()->LoadScene(SceneType::Lobby);
  AdNetworkManager::Instance()->ShowInterstitialAdOrRewardAd(AdAccessedBy::Game_Fail, false);
}
