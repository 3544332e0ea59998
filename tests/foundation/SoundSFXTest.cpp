/*
 * Checks the effect table and the play helpers of SoundSFX against a backend that records its
 * calls, so a test reads clip names, loop flags and pitches instead of hearing them. The fixture
 * builds a resource root in a temporary folder, hands the backend to the sound manager and keeps a
 * plain pointer to it for reading the record. Time moves only when a test steps frames, which is
 * what lets delays run out and clips end. The manager and the resource root are static state, so
 * each test sets them up anew and resets them afterwards.
 */
#include "foundation/SoundSFX.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SilentAudioBackend.h"
#include "engine/StoreTestSupport.h"
#include "foundation/CheckMissingAudio.h"
#include "foundation/CheckPoolData.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::SilentAudioBackend;
using engine::SoundManager;
using Names = std::vector<std::string>;

namespace {

// Every clip of the table exists as a packed file; the backend is silent.
class SoundSFXTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SoundManager::Reset();
    engine::Resources::SetRoot(dir.Path().string());
    // Indices that share a clip write the same file again, so the 90 entries leave 83 files. The
    // wheel's loop is written on its own because it is played by name and is not in the table.
    for (const auto& [index, clip] : SoundSFX::Table()) dir.Write("Sound/" + clip + ".ogg", "");
    dir.Write("Sound/PV_Lobby_wheel_loop.ogg", "");
    auto backend = std::make_unique<SilentAudioBackend>();
    // The manager takes ownership in the next statement, so the pointer has to be taken before the
    // move.
    audio = backend.get();
    SoundManager::SetBackend(std::move(backend));
    // Forgets whatever installing the backend recorded, so that a test counts only its own calls.
    audio->ClearCalls();
  }
  void TearDown() override {
    SoundManager::Reset();
    // The root is static: left alone, it would still point at this test's folder when the next
    // test runs.
    engine::Resources::SetRoot("");
    EngineTest::TearDown();
  }

  storetest::TempFolder dir;
  SilentAudioBackend* audio = nullptr;
};

TEST_F(SoundSFXTest, TableNamesNinetyOfTheIndices) {
  struct Case {
    SFXIndex index;
    int value;
    const char* clip;  // nullptr: no clip
  };
  for (const Case c : {
           Case{SFXIndex::Combo_1, 0, "PV_ingame_sfx_combo_01"},
           Case{SFXIndex::TextDepth, 11, nullptr},
           Case{SFXIndex::BlockMismatch, 25, "PV_ingame_sfx_block_missmatch"},
           Case{SFXIndex::GameFailPopup, 27, "PV_ingame_bgm_gameover"},
           Case{SFXIndex::GameItemButtonClickCrane, 29, nullptr},
           Case{SFXIndex::Collect, 62, "PV_ingame_sfx_collect"},
           Case{SFXIndex::PopupOpenEffectSlide, 126, "PV_lobby_sfx_popup_slide"},
           Case{SFXIndex::DailyBonusGet, 127, "PV_Lobby_sfx_dailybonus_get"},
           Case{SFXIndex::Scroll, 129, nullptr},
           Case{SFXIndex::CookieGet, 180, nullptr},
           Case{SFXIndex::BoosterRocket, 181, "PV_ingame_item_rocket_used"},
           Case{SFXIndex::SlotGameLuckySlot, 185, "QX_lobby_slot_lucky"},
       }) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(static_cast<int>(c.index), c.value);
    // An index without a clip gives an empty optional rather than an empty name, so the nullptr
    // cases are turned into nullopt before comparing.
    EXPECT_EQ(SoundSFX::ClipName(c.index), c.clip ? std::optional<std::string>(c.clip) : std::nullopt);
  }
  EXPECT_EQ(SoundSFX::Table().size(), 90u);
  // These eight indices share one name, so the distinct names come to 90 - 7 = 83.
  for (int v = 97; v <= 104; ++v) EXPECT_EQ(SoundSFX::Table().Get(v), "PV_ingame_bgm_mode_FE") << v;
  std::set<std::string> distinct;
  for (const auto& [index, clip] : SoundSFX::Table()) {
    EXPECT_TRUE(index >= 0 && index <= 185) << index;
    distinct.insert(clip);
  }
  EXPECT_EQ(distinct.size(), 83u);  // only 97 to 104 share
}

TEST_F(SoundSFXTest, PlaysReachTheSoundManagerByClipName) {
  int ended = 0;
  EXPECT_TRUE(SoundSFX::Play(SFXIndex::GameStartGoalTargetPennivale, false, 0, [&] { ++ended; }));
  const auto loop = SoundSFX::Play("PV_Lobby_wheel_loop", true);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(SoundSFX::PlayPitch(SFXIndex::Fusion, false, 0, 1.5f));
  EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::Collect));
  // The delayed play already counts as accepted here, yet nothing has reached the backend. That is
  // why four plays are recorded below and not five.
  EXPECT_TRUE(SoundSFX::Play(SFXIndex::ButtonClick, false, 0.1f));
  std::vector<SilentAudioBackend::Call> plays;
  for (const auto& call : audio->Calls())
    if (call.op == "play") plays.push_back(call);
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(audio->Names("play"),
            (Names{"PV_ingame_bgm_mode_FE", "PV_Lobby_wheel_loop", "PV_ingame_sfx_fusion", "PV_ingame_sfx_collect"}));
  EXPECT_TRUE(plays[1].loop);
  EXPECT_FLOAT_EQ(plays[2].pitch, 1.5f);
  EXPECT_FLOAT_EQ(plays[3].pitch, 1);
  EXPECT_FALSE(plays[3].loop);

  // A frame is 0.02 s, so five of them make up the 0.1 s delay.
  Engine::StepFrames(5);  // the delayed click
  EXPECT_EQ(audio->Names("play").back(), "PV_lobby_sfx_click");
  // With the five frames before, 55 frames or 1.1 s have passed. The one-second clip has therefore
  // ended and run its callback once, while the looping one goes on.
  Engine::StepFrames(50);  // the silent backend's clips last a second
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(loop->IsPlaying());

  // Starts an empty record, so that the last check proves that indices without a clip are turned
  // down before the backend hears of them.
  audio->ClearCalls();
  EXPECT_FALSE(SoundSFX::Play(SFXIndex::TextDepth));
  EXPECT_FALSE(SoundSFX::PlayPitch(SFXIndex::Scroll, false, 0, 2));
  EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::GetCoin));
  EXPECT_TRUE(audio->Calls().empty());
}

// The cap of 2 is filled by two calls that name no group and so count in the clip's registered
// group. A third such call is refused, while the same clip under another group name is counted
// apart and still plays.
TEST_F(SoundSFXTest, PlayCapWithoutAGroupUsesTheClipsOwnGroup) {
  SoundManager::RegisterClip({.name = "PV_ingame_sfx_collect", .group = "collect"});
  SoundManager::SetGroupCap("collect", 2);
  EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::Collect, ""));
  EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::Collect, std::nullopt));
  EXPECT_EQ(SoundManager::CappedPlayingCount("collect"), 2);
  EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::Collect));
  EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::Collect, "other"));
}

TEST_F(SoundSFXTest, EffectsOffGivesNothingAndOnAgainRestartsNothing) {
  const auto loop = SoundSFX::Play(SFXIndex::RainbowBombLoop, true);
  SoundManager::StopAllEffects();  // what switching effects off does, with the flag
  SoundManager::SetEffectsOff(true);
  EXPECT_FALSE(loop->IsPlaying());
  // Plays asked for while effects are off are refused, not queued: after switching on again the
  // record still holds only the first loop.
  EXPECT_FALSE(SoundSFX::Play(SFXIndex::ButtonClick));
  EXPECT_FALSE(SoundSFX::Play(SFXIndex::RainbowBombLoop, true));
  EXPECT_FALSE(SoundSFX::Play("PV_Lobby_wheel_loop", true));
  EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::Collect));
  SoundManager::SetEffectsOff(false);
  Engine::StepFrames(3);
  EXPECT_EQ(SoundManager::PlayingCount(), 0);
  EXPECT_EQ(audio->Names("play"), Names{"PV_ingame_sfx_15_loop"});
}

// Each delay lasts only as long as its component can run routines: switching the object off or
// destroying it before the time is up cancels the play, and a null component starts none. The
// cancelled ones use another clip than the kept one, so a stray play would show by its name.
TEST_F(SoundSFXTest, PlayCapDelayIsARoutineOfItsComponent) {
  struct Host : engine::Component {};
  engine::GameObject* kept = engine::GameObject::Create("kept");
  engine::GameObject* switchedOff = engine::GameObject::Create("off");
  engine::GameObject* destroyed = engine::GameObject::Create("destroyed");
  SoundSFX::PlayCapDelay(kept->AddComponent<Host>(), 0.1f, SFXIndex::CollectGet);
  SoundSFX::PlayCapDelay(switchedOff->AddComponent<Host>(), 0.1f, SFXIndex::Fusion);
  SoundSFX::PlayCapDelay(destroyed->AddComponent<Host>(), 0.1f, SFXIndex::Fusion);
  SoundSFX::PlayCapDelay(nullptr, 0.1f, SFXIndex::Fusion);
  // Four frames are 0.08 s, just short of the delay, so the two objects go away while all the
  // delays are still pending. The fifth frame completes 0.1 s.
  Engine::StepFrames(4);
  switchedOff->SetActive(false);
  engine::GameObject::DestroyImmediate(destroyed);
  EXPECT_TRUE(audio->Names("play").empty());
  Engine::StepFrames(1);
  EXPECT_EQ(audio->Names("play"), Names{"PV_ingame_obj_mission_get"});
  // No group was registered for this clip, so the cap counts it under the clip's own name.
  EXPECT_EQ(SoundManager::CappedPlayingCount("PV_ingame_obj_mission_get"), 1);
  // Gives the cancelled delays ample time to show up late.
  Engine::StepFrames(10);
  EXPECT_EQ(audio->Names("play").size(), 1u);
}

TEST_F(SoundSFXTest, LeftoverCheckComponentsDoNothing) {
  engine::GameObject* go = engine::GameObject::Create("checks");
  go->AddComponent<CheckMissingAudio>();
  go->AddComponent<CheckPoolData>();
  storetest::LogCapture log;
  Engine::StepFrames(2);
  SoundSFX::CheckMissingAudioFile();
  EXPECT_TRUE(audio->Calls().empty());
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
