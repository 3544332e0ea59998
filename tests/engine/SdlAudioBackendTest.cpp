#include "engine/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "StoreTestSupport.h"
#include "engine/Resources.h"
#include "engine/SoundManager.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using engine::SdlAudioBackend;

namespace {

// A mono 16-bit PCM WAV file of `frames` silent samples at 22050 Hz.
std::string Wav(uint32_t frames) {
  std::string out;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
  out += "RIFF";
  u32(36 + frames * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);          // PCM
  u16(1);          // mono
  u32(22050);      // rate
  u32(22050 * 2);  // bytes a second
  u16(2);          // bytes a frame
  u16(16);         // bits
  out += "data";
  u32(frames * 2);
  out.append(frames * 2, '\0');
  return out;
}

// Real SDL_mixer, but on SDL's dummy driver, so nothing sounds and no device is needed.
class SdlAudioBackendTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir.Write("Sound/quarter.wav", Wav(22050 / 4));
    dir.Write("Sound/broken.ogg", "not audio");
  }
  std::filesystem::path File(const char* name) const { return dir.Path() / "Sound" / name; }

  storetest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  storetest::TempFolder dir;
};

TEST_F(SdlAudioBackendTest, LoadsPlaysAndStopsClipsAndMusic) {
  SdlAudioBackend audio;
  const auto length = audio.LoadClip("quarter", File("quarter.wav"));
  ASSERT_TRUE(length);
  EXPECT_NEAR(*length, 0.25, 0.002);
  EXPECT_EQ(audio.LoadClip("quarter", File("quarter.wav")), length);
  EXPECT_FALSE(audio.LoadClip("broken", File("broken.ogg")));
  EXPECT_FALSE(audio.LoadClip("absent", File("absent.ogg")));

  const auto a = audio.PlayClip("quarter", 1, 1, false);
  const auto b = audio.PlayClip("quarter", 0.5f, 2, true);  // a resampled copy
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(audio.PlayClip("absent", 1, 1, false), 0u);
  audio.SetVoiceVolume(b, 0.2f);
  audio.StopVoice(b);
  audio.StopVoice(b);
  audio.StopVoice(12345);

  // More voices than the first mixer channels: the mixer grows.
  for (int i = 0; i < 40; ++i) EXPECT_NE(audio.PlayClip("quarter", 1, 1, true), 0u) << i;

  EXPECT_TRUE(audio.PlayMusic("quarter", File("quarter.wav"), 0.5f));
  EXPECT_FALSE(audio.PlayMusic("broken", File("broken.ogg"), 1));
  audio.SetMusicVolume(0);
  audio.StopMusic();
}

TEST_F(SdlAudioBackendTest, WithoutADeviceItPlaysSilentAndKeepsTime) {
  storetest::ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
  {
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.IsSilentFallback());
  }

  // Through the sound manager: the end still comes after the clip's length.
  engine::SoundManager::Reset();
  engine::Resources::SetRoot(dir.Path().string());
  engine::SoundManager::SetBackend(std::make_unique<SdlAudioBackend>());
  int64_t endedAt = -1;
  ASSERT_TRUE(engine::SoundManager::Play("quarter", {.onEnd = [&] { endedAt = engine::Time::FrameCount(); }}));
  engine::Engine::StepUntil([&] { return endedAt >= 0; }, 100);
  EXPECT_EQ(endedAt, 13);  // 0.25 s at 50 frames a second, from a clip of 5512 frames at 22050 Hz
}

}  // namespace
