/*
 * Turns a sound index into a clip name and hands the clip to engine::SoundManager. The names are
 * written once in MakeTable, and ClipOf lays an array of pointers over that table, so both live
 * for the whole run and the table must not change after it is built. Ordinary plays meet in
 * PlayClip, capped ones in PlayCap, and a delayed capped play waits in a routine first. An index
 * without a clip plays nothing and gives no handle.
 */
#include "foundation/SoundSFX.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <utility>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace {

// Several indices may share a clip, but each index should stand here once. An index left out is
// not an error: its plays are silently skipped.
DictEnumKeyGenericVal<std::string> MakeTable() {
  DictEnumKeyGenericVal<std::string> table;
  for (const auto& [index, clip] : std::initializer_list<std::pair<SFXIndex, const char*>>{
      {SFXIndex::Combo_1, "PV_ingame_sfx_combo_01"},
      {SFXIndex::Combo_2, "PV_ingame_sfx_combo_02"},
      {SFXIndex::Combo_3, "PV_ingame_sfx_combo_03"},
      {SFXIndex::Combo_4, "PV_ingame_sfx_combo_04"},
      {SFXIndex::Combo_5, "PV_ingame_sfx_combo_05"},
      {SFXIndex::Combo_6, "PV_ingame_sfx_combo_06"},
      {SFXIndex::Combo_7, "PV_ingame_sfx_combo_07"},
      {SFXIndex::Combo_8, "PV_ingame_sfx_combo_08"},
      {SFXIndex::Combo_9, "PV_ingame_sfx_combo_09"},
      {SFXIndex::Combo_10, "PV_ingame_sfx_combo_10"},
      {SFXIndex::Shuffle, "PV_ingame_sfx_shuffle"},
      {SFXIndex::SlidePopupShow, "PV_ingame_sfx_slide_in"},
      {SFXIndex::SlidePopupHide, "PV_ingame_sfx_slide_out"},
      {SFXIndex::ZoomPopupShow, "PV_ingame_sfx_zoom_in"},
      {SFXIndex::ZoomPopupHide, "PV_ingame_sfx_zoom_out"},
      {SFXIndex::GameClearPopupStar1, "PV_ingame_sfx_Star_1"},
      {SFXIndex::GameClearPopupStar2, "PV_ingame_sfx_Star_2"},
      {SFXIndex::GameClearPopupStar3, "PV_ingame_sfx_Star_3"},
      {SFXIndex::GameClearPopupScoreCountEnd, "PV_ingame_sfx_count_end"},
      {SFXIndex::GameClearPopupScoreCountLoop, "PV_ingame_sfx_count_loop"},
      {SFXIndex::BlockRemove, "PV_ingame_sfx_block_clear"},
      {SFXIndex::BlockDrop, "PV_ingame_sfx_block_move"},
      {SFXIndex::BlockMismatch, "PV_ingame_sfx_block_missmatch"},
      {SFXIndex::MellithFestivalFireworks, "PV_ingame_sfx_SF"},
      {SFXIndex::GameFailPopup, "PV_ingame_bgm_gameover"},
      {SFXIndex::GameItemButtonClickHammer, "PV_ingame_item_mh"},
      {SFXIndex::GameItemButtonClickCandyBomb, "PV_ingame_item_cb"},
      {SFXIndex::GameItemUseHammer, "PV_ingame_item_hammer"},
      {SFXIndex::GameItemUseCandyBomb, "PV_ingame_item_cb_used"},
      {SFXIndex::RescueBlockRemove, "PV_ingame_obj_ginger_S"},
      {SFXIndex::GingerManRemove, "PV_ingame_obj_ginger_L"},
      {SFXIndex::Fusion, "PV_ingame_sfx_fusion"},
      {SFXIndex::HVBombRemoveRand1of2, "PV_ingame_sfx_14_1"},
      {SFXIndex::HVBombRemoveRand2of2, "PV_ingame_sfx_14_2"},
      {SFXIndex::RainbowBombDamagedBlock, "PV_ingame_sfx_15_boom"},
      {SFXIndex::RainbowBombThrowEffect, "PV_ingame_sfx_15_firework"},
      {SFXIndex::RainbowBombEnd, "PV_ingame_sfx_15_end"},
      {SFXIndex::RainbowBombLoop, "PV_ingame_sfx_15_loop"},
      {SFXIndex::RainbowBombStart, "PV_ingame_sfx_15_start"},
      {SFXIndex::CandyBombStart, "PV_ingame_sfx_22_start"},
      {SFXIndex::CandyBombRemove, "PV_ingame_sfx_22_end"},
      {SFXIndex::CandyBombRollingLoop, "PV_ingame_sfx_22_loop"},
      {SFXIndex::CandyBombCandyBombMixRollingEnd, "PV_ingame_sfx_2222_end"},
      {SFXIndex::CandyBombCandyBombMixRollingLoop, "PV_ingame_sfx_2222_loop"},
      {SFXIndex::SimpleBombRemove, "PV_ingame_sfx_33"},
      {SFXIndex::SimpleSimpleBombMix, "PV_ingame_sfx_3333"},
      {SFXIndex::HVBombSimpleBombMix, "PV_ingame_sfx_4133"},
      {SFXIndex::HVBombMix, "PV_ingame_sfx_4141"},
      {SFXIndex::RainbowRainbowBombMix, "PV_ingame_sfx_5151"},
      {SFXIndex::ClickBlock, "PV_ingame_sfx_click"},
      {SFXIndex::BlockSwap, "PV_ingame_sfx_move"},
      {SFXIndex::MakeDailyRewardBuffItem, "PV_ingame_daily_block"},
      {SFXIndex::Collect, "PV_ingame_sfx_collect"},
      {SFXIndex::CollectFly, "PV_ingame_obj_mission_fly"},
      {SFXIndex::CollectGet, "PV_ingame_obj_mission_get"},
      {SFXIndex::ChocolateJailRemove, "PV_ingame_obj_chocolet"},
      {SFXIndex::CrackerRemove, "PV_ingame_obj_cracker"},
      {SFXIndex::JellyMake, "PV_ingame_obj_jelly"},
      {SFXIndex::DigBlock, "PV_ingame_obj_diggingblock_s"},
      {SFXIndex::DigLastBlock, "PV_ingame_obj_diggingblock"},
      {SFXIndex::Dig5Move, "PV_ingame_sfx_5move"},
      {SFXIndex::DigLine, "PV_ingame_sfx_exblock"},
      {SFXIndex::MellithFestivalStart, "PV_ingame_bgm_SF"},
      {SFXIndex::MellithFestivalLoop, "PV_ingame_bgm_SF_loop"},
      {SFXIndex::MellithFestivalEnd, "PV_ingame_bgm_SF_end"},
      // Every goal intro shares one jingle.
      {SFXIndex::GameStartGoalTargetNormal, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetPennivale, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetBringDown, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetGingerman, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetVS, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetBonus, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetJelly, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::GameStartGoalTargetDigging, "PV_ingame_bgm_mode_FE"},
      {SFXIndex::ButtonClick, "PV_lobby_sfx_click"},
      {SFXIndex::PopupHideAfterClick, "PV_lobby_sfx_popup_close"},
      {SFXIndex::GetCoinStart, "PV_ingame_buy_coin_start"},
      {SFXIndex::GetCoinEnd, "PV_ingame_buy_coin_end"},
      {SFXIndex::BuyBooster, "PV_ingame_buy_item"},
      {SFXIndex::IncreaseBooster, "PV_ingame_sfx_5move_Fin"},
      {SFXIndex::PopupOpenEffectHigh, "PV_lobby_sfx_popup_high"},
      {SFXIndex::PopupOpenEffectMid, "PV_lobby_sfx_popup_mid"},
      {SFXIndex::PopupOpenEffectLow, "PV_lobby_sfx_popup_low"},
      {SFXIndex::PopupOpenEffectSlide, "PV_lobby_sfx_popup_slide"},
      {SFXIndex::DailyBonusGet, "PV_Lobby_sfx_dailybonus_get"},
      {SFXIndex::SpecificLevelBonus, "PV_Lobby_sfx_goalbox"},
      {SFXIndex::BoosterRocket, "PV_ingame_item_rocket_used"},
      {SFXIndex::SlotGameStart, "QX_lobby_slot_reel_start"},
      {SFXIndex::SlotGameReelStop, "QX_lobby_slot_reel_stop"},
      {SFXIndex::SlotGameReward, "QX_lobby_slot_reward"},
      {SFXIndex::SlotGameLuckySlot, "QX_lobby_slot_lucky"},
  })
    table.Add(index, clip);
  return table;
}

// 0.1f is a little over 0.1; read it as the decimal it was written as, so the
// sound starts on the frame that 0.1 s of game time reaches.
double DecimalSeconds(float seconds) {
  // The shortest decimal text that reads back as the same float fits easily in 32 characters, so
  // the result of to_chars needs no error check.
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, seconds).ptr;
  // Starting from the plain widened float leaves a usable delay should the parse fail, since
  // from_chars then does not touch the value. Normally 0.1f goes through the text "0.1" and comes
  // back as the double 0.1 instead of about 0.1000000015.
  double value = seconds;
  std::from_chars(buf, end, value);
  return value;
}

// The arguments are taken by value because the routine outlives the call that started it; a
// reference to the caller's cappedId could dangle by the time the wait ends.
engine::Routine DelayedPlayCap(double delay, SFXIndex index, std::optional<std::string> cappedId) {
  co_await engine::WaitSeconds{delay};
  // The clip is looked up after the wait, so an index without one still waits and then plays
  // nothing. The handle is dropped, as nobody is left to receive it.
  SoundSFX::PlayCap(index, cappedId);
}

// Common end of the uncapped plays, by index or by name. An unset pitch is passed on unset rather
// than as a number, and the volume is left unset for every sound from here.
std::optional<engine::SoundHandle> PlayClip(const std::string& clip, bool loop, float delay,
                                            std::optional<float> pitch, SoundSFX::EndCallBack endCallBack) {
  return engine::SoundManager::Play(
      clip, {.loop = loop, .delay = DecimalSeconds(delay), .volume = std::nullopt, .pitch = pitch, .onEnd = std::move(endCallBack)});
}

// The indices run from 0 up to a little under 200.
constexpr size_t kIndexCount = 256;

// The clip of each index by its value, pointing into the table: a play
// names its clip without a copy or a hash lookup.
const std::string* ClipOf(SFXIndex index) {
  // Built on the first lookup, after Table() has made its strings. The braces start every slot at
  // nullptr, which is what an index in range but not in the table answers.
  static const auto clips = [] {
    std::array<const std::string*, kIndexCount> byIndex{};
    for (const auto& [key, clip] : SoundSFX::Table())
      if (key >= 0 && static_cast<size_t>(key) < byIndex.size()) byIndex[static_cast<size_t>(key)] = &clip;
    return byIndex;
  }();
  // A negative index turns into a huge size_t and so fails the range test below, the same way as
  // one of 256 or more; a single comparison covers both ends.
  const auto i = static_cast<size_t>(static_cast<int>(index));
  // In range the array's answer is final, even when it is nullptr: every table key from 0 to 255
  // was copied into it, so asking the table again would find nothing more.
  if (i < clips.size()) return clips[i];
  // Not a listed index: the table has the last word.
  const auto it = SoundSFX::Table().find(static_cast<int32_t>(index));
  return it != SoundSFX::Table().end() ? &it->second : nullptr;
}

}  // namespace

const DictEnumKeyGenericVal<std::string>& SoundSFX::Table() {
  // Made on first use, so a sound asked for during another file's static initialisation still
  // finds a full table. ClipOf keeps pointers to these strings, which is why it is handed out
  // const.
  static const DictEnumKeyGenericVal<std::string> table = MakeTable();
  return table;
}

// Gives a copy of the name, for example "PV_ingame_sfx_combo_01" for Combo_1, and nothing for an
// index without a clip.
std::optional<std::string> SoundSFX::ClipName(SFXIndex index) {
  const std::string* clip = ClipOf(index);
  if (clip == nullptr) return std::nullopt;
  return *clip;
}

std::optional<engine::SoundHandle> SoundSFX::Play(SFXIndex index, bool loop, float delay, EndCallBack endCallBack) {
  const std::string* clip = ClipOf(index);
  // The end callback is dropped uncalled here, so a caller that waits for it must check the
  // returned handle first.
  if (clip == nullptr) return std::nullopt;
  return PlayClip(*clip, loop, delay, std::nullopt, std::move(endCallBack));
}

// Plays a clip by its own name, without consulting the table, so clips that have no index can be
// played too. An unknown name is left to the sound manager.
std::optional<engine::SoundHandle> SoundSFX::Play(std::string_view clipName, bool loop, float delay,
                                                  EndCallBack endCallBack) {
  return PlayClip(std::string(clipName), loop, delay, std::nullopt, std::move(endCallBack));
}

// Differs from Play just in passing a pitch; an index without a clip again gives no handle and
// drops the callback.
std::optional<engine::SoundHandle> SoundSFX::PlayPitch(SFXIndex index, bool loop, float delay, float pitch,
                                                       EndCallBack endCallBack) {
  const std::string* clip = ClipOf(index);
  if (clip == nullptr) return std::nullopt;
  return PlayClip(*clip, loop, delay, pitch, std::move(endCallBack));
}

std::optional<engine::SoundHandle> SoundSFX::PlayCap(SFXIndex index, const std::optional<std::string>& cappedId) {
  const std::string* clip = ClipOf(index);
  if (clip == nullptr) return std::nullopt;
  // Without a cappedId an empty view goes to the sound manager. The view points into the caller's
  // string, which lives until this call returns.
  return engine::SoundManager::PlayCapped(*clip, cappedId ? std::string_view(*cappedId) : std::string_view());
}

void SoundSFX::PlayCapDelay(engine::Component* component, float delay, SFXIndex index,
                            std::optional<std::string> cappedId) {
  // The component runs the waiting routine, so without one the sound is skipped rather than played
  // at once.
  if (component == nullptr) return;
  // The delay is turned into its decimal value here, as the uncapped plays do in PlayClip, so both
  // kinds of sound given the same delay wait equally long. The id is moved into the routine, which
  // keeps it through the wait.
  component->StartRoutine(DelayedPlayCap(DecimalSeconds(delay), index, std::move(cappedId)));
}

void SoundSFX::CheckMissingAudioFile() {}
