/*
 * Drives the sound manager against a silent backend that records each call, so tests can compare
 * what was asked of the audio device without hearing anything. A play passes from SoundManager to
 * the backend, which loads the clip and gives a voice; the returned handle then controls that
 * play, and engine frames decide when delays run out and plays end. The manager is static state,
 * so the fixture resets it, points the resource root at a temp folder with sound files and
 * installs a fresh backend, in that order. Times are checked in frames of 0.02 s.
 */
#include "engine/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/Resources.h"
#include "engine/SilentAudioBackend.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using engine::Engine;
using engine::SilentAudioBackend;
using engine::SoundClip;
using engine::SoundManager;
using engine::Time;
using Names = std::vector<std::string>;

namespace {

// Clips "click" (1 s), "boom" (0.5 s), "boom2", "bgm_lobby", "bgm_game" on a silent backend.
class SoundManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MakeSound();
  }
  // Engine::Reset resets the sound manager too, so cases that reset call this again.
  void MakeSound() {
    SoundManager::Reset();
    engine::Resources::SetRoot(dir.Path().string());
    // Empty files are enough: they only have to be found, since the silent backend does not need
    // real audio for a length.
    for (const char* name : {"click", "boom", "boom2", "bgm_lobby"}) dir.Write(std::string("Sound/") + name + ".ogg", "");
    dir.Write("Sound/bgm_game.wav", "");
    auto backend = std::make_unique<SilentAudioBackend>();
    // The manager owns the backend after the move below. This pointer is valid only while that
    // backend is installed, so a test that sets another one must point it there.
    audio = backend.get();
    audio->SetClipLength("boom", 0.5);
    SoundManager::SetBackend(std::move(backend));
    // Drops whatever installing the backend recorded, so that a test's own first call is at index
    // 0.
    audio->ClearCalls();
  }

  // The frame in which `done` first holds, or -1 within 300 frames.
  static int64_t FrameWhen(const std::function<bool()>& done) {
    // The result is the engine's absolute frame number, not the number of frames stepped, so
    // callers start from a reset engine or subtract their starting frame.
    return Engine::StepUntil(done, 300) < 0 ? -1 : Time::FrameCount();
  }

  storetest::TempFolder dir;
  SilentAudioBackend* audio = nullptr;
};

TEST_F(SoundManagerTest, PlayUsesClipDefaultsAndTheHandleControlsThePlay) {
  SoundManager::RegisterClip({.name = "click", .group = "", .volume = 0.6f, .pitch = 1.2f});
  const auto h = SoundManager::Play("click");
  ASSERT_TRUE(h);
  ASSERT_EQ(audio->Calls().size(), 2u);
  EXPECT_EQ(audio->Calls()[0].op, "load");
  // The backend picks the voice number, so the expected call below borrows it from the recorded
  // one and checks the other fields.
  const auto play = audio->Calls()[1];
  EXPECT_EQ(play, (SilentAudioBackend::Call{
                      .op = "play", .name = "click", .voice = play.voice, .volume = 0.6f, .pitch = 1.2f, .loop = false}));
  EXPECT_TRUE(h->IsPlaying());

  h->SetVolume(0.3f);
  EXPECT_FLOAT_EQ(h->Volume(), 0.3f);
  EXPECT_EQ(audio->Calls().back(), (SilentAudioBackend::Call{.op = "volume", .voice = play.voice, .volume = 0.3f}));
  h->Stop();
  EXPECT_FALSE(h->IsPlaying());
  EXPECT_EQ(audio->Calls().back(), (SilentAudioBackend::Call{.op = "stop", .voice = play.voice}));
  const size_t calls = audio->Calls().size();
  h->Stop();
  h->SetVolume(1);
  EXPECT_EQ(audio->Calls().size(), calls);  // a finished play takes no more calls
  // A handle whose play is over reads as volume 0, even after the SetVolume above.
  EXPECT_FLOAT_EQ(h->Volume(), 0);

  // Options given with a play win over the registered 0.6 and 1.2.
  const auto loud = SoundManager::Play("click", {.loop = true, .volume = 0.9f, .pitch = 0.5f});
  ASSERT_TRUE(loud);
  EXPECT_NE(*loud, *h);
  EXPECT_FLOAT_EQ(audio->Calls().back().volume, 0.9f);
  EXPECT_FLOAT_EQ(audio->Calls().back().pitch, 0.5f);
  EXPECT_TRUE(audio->Calls().back().loop);
  EXPECT_EQ(audio->Names("load"), Names{"click"});  // loaded once
}

TEST_F(SoundManagerTest, PlayEndsAfterItsLengthOverPitchAndCallsBackInThatFrame) {
  struct Case {
    float pitch;
    int64_t endFrame;  // at 50 frames a second, from frame 0
  };
  // The clip lasts 0.5 s. At pitch 1 that is 25 frames; at pitch 2 it is 0.25 s or 12.5 frames,
  // rounded up to 13; at pitch 0.5 it is 1 s, so 50 frames.
  for (const Case c : {Case{1, 25}, Case{2, 13}, Case{0.5f, 50}}) {
    SCOPED_TRACE(c.pitch);
    // Brings the frame count and the sound state back to a fresh start for each pitch; the sounds
    // have to be set up again afterwards.
    Engine::Reset();
    MakeSound();
    int64_t endedAt = -1;
    const int64_t start = Time::FrameCount();
    const auto h = SoundManager::Play("boom", {.pitch = c.pitch, .onEnd = [&] { endedAt = Time::FrameCount(); }});
    ASSERT_TRUE(h);
    EXPECT_EQ(FrameWhen([&] { return endedAt >= 0; }) - start, c.endFrame);
    // Read inside the callback, so it proves the callback ran in the very frame in which the play
    // ended, not one later.
    EXPECT_EQ(endedAt - start, c.endFrame);
    EXPECT_FALSE(h->IsPlaying());
  }
}

TEST_F(SoundManagerTest, LoopsAndStoppedPlaysNeverCallBack) {
  int calls = 0;
  const auto loop = SoundManager::Play("boom", {.loop = true, .onEnd = [&] { ++calls; }});
  const auto stopped = SoundManager::Play("boom", {.onEnd = [&] { ++calls; }});
  Engine::StepFrames(3);
  stopped->Stop();
  // Eight lengths of the 25-frame clip, so a loop that wrongly reported an end would have done so
  // by now.
  Engine::StepFrames(200);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(SoundManager::PlayingCount(), 1);
}

TEST_F(SoundManagerTest, AnEndCallbackMayStartTheNextPlay) {
  std::optional<engine::SoundHandle> next;
  // The new play is added while the manager is still ending the old one, so its bookkeeping has to
  // stand a change made from inside a callback.
  SoundManager::Play("boom", {.onEnd = [&] { next = SoundManager::Play("boom"); }});
  Engine::StepFrames(25);
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->IsPlaying());
  EXPECT_EQ(audio->Names("play"), (Names{"boom", "boom"}));
  // The second play began in frame 25, so it ends in frame 50.
  Engine::StepFrames(25);
  EXPECT_FALSE(next->IsPlaying());
}

TEST_F(SoundManagerTest, DelayIsScaledSecondsResolvedInFrames) {
  struct Case {
    double timeScale;
    double delay;
    int64_t startFrame;
  };
  // At 0.02 s a frame, 0.1 s is 5 frames; at half scale each frame counts 0.01 s, so 10. A delay
  // of 0.011 s is less than one frame and is rounded up to 1.
  for (const Case c : {Case{1, 0.1, 5}, Case{0.5, 0.1, 10}, Case{1, 0.011, 1}}) {
    SCOPED_TRACE(c.timeScale);
    Engine::Reset();
    MakeSound();
    Time::SetTimeScale(c.timeScale);
    const auto h = SoundManager::Play("click", {.delay = c.delay});
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->IsPlaying());  // waiting counts as playing
    // The handle exists at once, but the backend is not asked to play until the delay is over.
    EXPECT_TRUE(audio->Names("play").empty());
    EXPECT_EQ(FrameWhen([&] { return !audio->Names("play").empty(); }), c.startFrame);
    SoundManager::StopAllEffects();
  }
}

TEST_F(SoundManagerTest, AStoppedOrMutedDelayedPlayNeverStarts) {
  const auto stopped = SoundManager::Play("click", {.delay = 0.1});
  stopped->Stop();
  SoundManager::Play("click", {.delay = 0.1});
  SoundManager::SetEffectsOff(true);
  // Twice the 5-frame delay, so both plays would have started. The count of 0 below shows that a
  // muted waiting play is dropped, not kept waiting.
  Engine::StepFrames(10);
  EXPECT_TRUE(audio->Names("play").empty());
  EXPECT_EQ(SoundManager::PlayingCount(), 0);
}

TEST_F(SoundManagerTest, CappedPlaysAreRefusedOverTheirGroupsCap) {
  SoundManager::RegisterClip({.name = "boom", .group = "blast"});
  SoundManager::RegisterClip({.name = "boom2", .group = "blast"});
  SoundManager::SetGroupCap("blast", 2);
  EXPECT_EQ(SoundManager::ClipGroup("boom"), "blast");
  EXPECT_EQ(SoundManager::ClipGroup("click"), "click");  // unregistered: its own group
  EXPECT_EQ(SoundManager::GroupCap("click"), SoundManager::kDefaultCap);

  EXPECT_TRUE(SoundManager::PlayCapped("boom"));
  // Keeps the two ends apart: the first boom ends in frame 25, while boom2, begun in frame 5, is
  // still playing then.
  Engine::StepFrames(5);
  EXPECT_TRUE(SoundManager::PlayCapped("boom2"));
  // The cap counts the group and not the clip: one boom and one boom2 fill both places of "blast".
  EXPECT_FALSE(SoundManager::PlayCapped("boom"));
  EXPECT_FALSE(SoundManager::PlayCapped("boom2"));
  EXPECT_FALSE(SoundManager::PlayCapped("click", "blast"));  // counted in the group asked for
  EXPECT_TRUE(SoundManager::Play("boom"));                   // plain plays are not capped
  EXPECT_EQ(SoundManager::CappedPlayingCount("blast"), 2);

  Engine::StepFrames(20);  // the first boom has ended
  EXPECT_EQ(SoundManager::CappedPlayingCount("blast"), 1);
  EXPECT_TRUE(SoundManager::PlayCapped("boom"));
  // Refused plays never reach the backend. The third entry is the uncapped play and the fourth the
  // one let in after the first boom ended.
  EXPECT_EQ(audio->Names("play"), (Names{"boom", "boom2", "boom", "boom"}));

  SoundManager::SetGroupCap("click", 0);  // a cap is at least one
  EXPECT_EQ(SoundManager::GroupCap("click"), 1);
  EXPECT_TRUE(SoundManager::PlayCapped("click"));
  EXPECT_FALSE(SoundManager::PlayCapped("click"));
}

TEST_F(SoundManagerTest, EffectsOffSilencesEveryEffectPlayButNotMusic) {
  // Looped, so it cannot end by itself and only StopAllEffects can account for its end.
  const auto before = SoundManager::Play("click", {.loop = true});
  SoundManager::SetEffectsOff(true);
  EXPECT_TRUE(SoundManager::EffectsOff());
  EXPECT_FALSE(SoundManager::Play("click"));
  EXPECT_FALSE(SoundManager::Play("click", {.loop = true}));
  EXPECT_FALSE(SoundManager::Play("click", {.delay = 0.5}));
  EXPECT_FALSE(SoundManager::PlayCapped("click"));
  EXPECT_TRUE(before->IsPlaying());  // the switch alone stops nothing
  EXPECT_TRUE(SoundManager::PlayMusic("bgm_lobby"));

  SoundManager::StopAllEffects();
  EXPECT_FALSE(before->IsPlaying());
  EXPECT_EQ(SoundManager::CurrentMusic(), "bgm_lobby");
  SoundManager::SetEffectsOff(false);
  Engine::StepFrames(2);
  EXPECT_EQ(SoundManager::PlayingCount(), 0);  // nothing comes back
  EXPECT_TRUE(SoundManager::Play("click"));
  // Only the loop from before the switch and the play after it was turned back on; the refused
  // ones left no call.
  EXPECT_EQ(audio->Names("play"), (Names{"click", "click"}));
  EXPECT_EQ(audio->Names("music"), Names{"bgm_lobby"});
}

TEST_F(SoundManagerTest, MusicKeepsOneTrackAndItsVolume) {
  SoundManager::SetMusicClip("Lobby", "bgm_lobby");
  SoundManager::RegisterClip({.name = "bgm_game", .group = "", .volume = 0.5f});
  EXPECT_TRUE(SoundManager::PlayMusic("Lobby"));
  EXPECT_TRUE(SoundManager::PlayMusic("Lobby"));  // already on: not restarted
  EXPECT_EQ(SoundManager::CurrentMusic(), "Lobby");
  EXPECT_TRUE(SoundManager::PlayMusic("bgm_game"));  // a name that is no music set is a clip name
  EXPECT_EQ(audio->Names("music"), (Names{"bgm_lobby", "bgm_game"}));
  // From the change of track; asking again for the track already on stopped nothing.
  EXPECT_EQ(audio->Names("stop-music").size(), 1u);
  EXPECT_FLOAT_EQ(audio->Calls().back().volume, 0.5f);

  SoundManager::SetMusicVolume(0);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
  EXPECT_EQ(audio->Calls().back(), (SilentAudioBackend::Call{.op = "music-volume", .volume = 0}));
  // Limited to 1, which times the clip's own 0.5 gives the 0.5 sent to the backend.
  SoundManager::SetMusicVolume(3);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 1);
  EXPECT_FLOAT_EQ(audio->Calls().back().volume, 0.5f);  // times the clip's own volume

  // A new backend takes the music over.
  auto next = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend* nextAudio = next.get();
  SoundManager::SetBackend(std::move(next));  // the old one is gone now
  EXPECT_EQ(nextAudio->Names("music"), Names{"bgm_game"});
  // The old backend was destroyed when it was replaced, so the fixture's pointer has to move on
  // before it is used again.
  audio = nextAudio;

  // A name without a file still ends the current track, so the music goes off instead of carrying
  // on with the old one.
  EXPECT_FALSE(SoundManager::PlayMusic("NoSuchMusic"));
  EXPECT_EQ(SoundManager::CurrentMusic(), "");
  EXPECT_EQ(audio->Names("stop-music").size(), 1u);
  SoundManager::StopMusic();
  EXPECT_EQ(audio->Names("stop-music").size(), 1u);  // none was on
}

TEST_F(SoundManagerTest, MissingClipIsSilentAndLoggedOncePerName) {
  storetest::LogCapture log;
  engine::Log::SetLevel(engine::LogLevel::Info);
  EXPECT_FALSE(SoundManager::Play("nope"));
  EXPECT_FALSE(SoundManager::Play("nope", {.loop = true, .delay = 0.2}));
  EXPECT_FALSE(SoundManager::PlayCapped("nope"));
  EXPECT_FALSE(SoundManager::PlayMusic("nope"));
  // Looped, delayed, capped and music requests share one memory of missing names, so four failures
  // give one line.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_FALSE(SoundManager::Play("other"));
  EXPECT_EQ(log.lines.size(), 2u);
  // The missing file is noticed before the backend is involved, so not even a load is recorded.
  EXPECT_TRUE(audio->Calls().empty());
  // Past the 10 frames of the delayed request, which was refused when made and so must not turn up
  // later.
  Engine::StepFrames(20);
  EXPECT_EQ(SoundManager::PlayingCount(), 0);
}

// The files found for clips outlive the manager's reset: a clip plays as
// the sound folder holds it now, whichever folder that is.
TEST_F(SoundManagerTest, AClipPlaysAsItsSoundFolderNowHoldsIt) {
  storetest::TempFolder other;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool plays;
  };
  // The steps build on each other and must run in this order: the last one plays because late.ogg
  // from the second step still lies in the first folder. A miss must not be remembered either, or
  // the second step would stay silent.
  const std::vector<Step> steps = {
      {"no file yet", [] {}, false},
      {"its file written", [&] { dir.Write("Sound/late.ogg", ""); }, true},
      {"another folder without it", [&] { engine::Resources::SetRoot(other.Path().string()); }, false},
      {"written there as a wav", [&] { other.Write("Sound/late.wav", ""); }, true},
      {"taken away there", [&] { std::filesystem::remove(other.Path() / "Sound" / "late.wav"); }, false},
      {"the first folder again", [&] { engine::Resources::SetRoot(dir.Path().string()); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    SoundManager::Reset();  // forgets the clips it loaded, as a level's reset does
    EXPECT_EQ(SoundManager::Play("late").has_value(), step.plays);
    EXPECT_EQ(SoundManager::PlayMusic("late"), step.plays);
  }
}

TEST_F(SoundManagerTest, ClipTableComesFromThePackedJson) {
  // Written after the fixture's reset, and no reset follows, so the table has to be read on first
  // use and not when the manager is reset.
  dir.Write("Sound/clips.json", R"({
    "defaultCap": 2,
    "groups": {"blast": 1},
    "clips": {"boom": {"group": "blast", "volume": 0.25}, "click": {"pitch": 1.5}},
    "music": {"Lobby": "bgm_lobby"}})");
  EXPECT_EQ(SoundManager::ClipGroup("boom"), "blast");
  EXPECT_EQ(SoundManager::ClipGroup("click"), "click");
  EXPECT_EQ(SoundManager::GroupCap("blast"), 1);
  // No cap is listed for "click", so the table's defaultCap applies in place of the built-in one.
  EXPECT_EQ(SoundManager::GroupCap("click"), 2);
  EXPECT_FLOAT_EQ(SoundManager::Clip("boom").volume, 0.25f);
  EXPECT_FLOAT_EQ(SoundManager::Clip("click").pitch, 1.5f);
  EXPECT_TRUE(SoundManager::PlayMusic("Lobby"));
  EXPECT_EQ(audio->Names("music"), Names{"bgm_lobby"});
}

TEST_F(SoundManagerTest, MalformedClipTableChangesNothing) {
  // The first text has a valid group cap ahead of a clip with a wrong type, so it shows that a
  // table is taken whole or not at all. The second is JSON but no object, and the third is cut
  // off.
  for (const char* text : {"{\"groups\": {\"blast\": 1}, \"clips\": {\"boom\": {\"group\": 7}}}", "[1]", "{"}) {
    SCOPED_TRACE(text);
    // Makes the manager read the table again; without it the outcome of the previous text would
    // still stand.
    SoundManager::Reset();
    dir.Write("Sound/clips.json", text);
    storetest::LogCapture log;
    EXPECT_EQ(SoundManager::ClipGroup("boom"), "boom");
    EXPECT_EQ(SoundManager::GroupCap("blast"), SoundManager::kDefaultCap);
    // Two questions were asked but only one line logged, so a bad table is not read again for each
    // question.
    EXPECT_EQ(log.lines.size(), 1u);
  }
}

}  // namespace
