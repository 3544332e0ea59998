// The clips the build synthesizes: every clip the game plays is a packed WAV
// file that the audio device can load, and the build makes the same bytes
// every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/SdlAudioBackend.h"
#include "engine/SoundManager.h"
#include "engine/StoreTestSupport.h"
#include "foundation/SoundSFX.h"
#include "support/EngineFixture.h"

namespace {

// Played by name, outside the effect table: the level's music (GameMain's
// "BGM"), the lobby's, and the spin wheel's loop and end.
const std::vector<std::string> kMusic{"BGM", "Lobby"};
const std::vector<std::string> kByName{"PV_Lobby_wheel_loop", "PV_Lobby_wheel_end"};

struct Wav {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// The fields of a canonical RIFF/WAVE file; nothing when it is not one.
std::optional<Wav> ReadWav(const std::vector<uint8_t>& b) {
  auto u16 = [&b](size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | u16(at + 2) << 16); };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVEfmt ", 8) != 0 ||
      std::memcmp(b.data() + 36, "data", 4) != 0 || u32(40) != b.size() - 44 || u32(4) != b.size() - 8)
    return std::nullopt;
  Wav w{.format = u16(20), .channels = u16(22), .bits = u16(34), .rate = u32(24), .samples = {}};
  for (size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<int16_t>(u16(at)));
  return w;
}

std::set<std::string> TableClips() {
  std::set<std::string> clips;
  for (const auto& [index, clip] : SoundSFX::Table()) clips.insert(clip);
  return clips;
}

// The loudness and the brightness (the loudness of the steps between
// neighbouring samples) of a 2048-sample window every 10 ms: a passage played
// again repeats them, at whatever offset in samples it starts.
constexpr double kHop = 220, kWindow = 2048;
std::vector<std::array<double, 2>> Features(const std::vector<int16_t>& s) {
  std::vector<double> level(s.size() + 1, 0.0), edge(s.size() + 1, 0.0);
  for (size_t i = 1; i < s.size(); ++i) {
    const double v = s[i], step = v - s[i - 1];
    level[i + 1] = level[i] + v * v;
    edge[i + 1] = edge[i] + step * step;
  }
  std::vector<std::array<double, 2>> features;
  for (size_t at = 1; at + kWindow <= s.size(); at += kHop)
    features.push_back({std::sqrt((level[at + kWindow] - level[at]) / kWindow),
                        std::sqrt((edge[at + kWindow] - edge[at]) / kWindow)});
  return features;
}

// The shortest lag, in seconds, after which the clip comes back as it was:
// its features then differ from themselves that lag later by less than 5% of
// their size, over all the overlap (5 s at least). Nothing when no lag of a
// second or more does.
std::optional<double> RepeatsAfter(const std::vector<int16_t>& s) {
  const auto f = Features(s);
  const double perSecond = 22050 / kHop;
  for (size_t lag = static_cast<size_t>(perSecond); lag + static_cast<size_t>(5 * perSecond) < f.size(); ++lag) {
    double diff = 0, sum = 0;
    for (size_t i = 0; i + lag < f.size(); ++i)
      for (size_t k = 0; k < 2; ++k) {
        diff += std::abs(f[i][k] - f[i + lag][k]);
        sum += f[i][k] + f[i + lag][k];
      }
    if (2 * diff < 0.05 * sum) return static_cast<double>(lag) / perSecond;
  }
  return std::nullopt;
}

bool Loops(const std::string& clip) {
  return clip.ends_with("_loop") || std::find(kMusic.begin(), kMusic.end(), clip) != kMusic.end();
}

class SoundClipFilesTest : public EngineTest {
 protected:
  void TearDown() override {
    engine::SoundManager::Reset();
    EngineTest::TearDown();
  }
  // SDL's dummy driver: real decoding, no device needed.
  storetest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SoundClipFilesTest, EveryClipTheGamePlaysIsALoadableWav) {
  std::set<std::string> clips = TableClips();
  clips.insert(kByName.begin(), kByName.end());
  clips.insert(kMusic.begin(), kMusic.end());
  ASSERT_EQ(clips.size(), 83u + 4u);
  engine::SdlAudioBackend audio;
  for (const std::string& clip : clips) {
    SCOPED_TRACE(clip);
    const auto file = engine::Resources::Find("Sound/" + clip + ".wav");
    ASSERT_TRUE(file);
    const auto wav = ReadWav(*engine::Resources::LoadBytes("Sound/" + clip + ".wav"));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->format, 1);  // PCM
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->rate, 22050u);
    const auto loudest = std::ranges::max(wav->samples, {}, [](int16_t s) { return std::abs(int{s}); });
    EXPECT_GT(std::abs(int{loudest}), 3000);  // not silent

    const auto length = audio.LoadClip(clip, *file);
    ASSERT_TRUE(length);
    if (std::find(kMusic.begin(), kMusic.end(), clip) != kMusic.end()) {
      EXPECT_TRUE(*length >= 60 && *length <= 90) << *length;
    } else {
      EXPECT_TRUE(*length >= 0.05 && *length <= 1.5) << *length;
    }
  }
}

TEST_F(SoundClipFilesTest, TheMusicAndTheEffectsPlayThroughTheSoundManager) {
  engine::SoundManager::SetBackend(std::make_unique<engine::SdlAudioBackend>());
  for (const std::string& music : kMusic) EXPECT_TRUE(engine::SoundManager::PlayMusic(music)) << music;
  int ended = 0;
  ASSERT_TRUE(SoundSFX::Play(SFXIndex::ButtonClick, false, 0, [&] { ++ended; }));
  ASSERT_TRUE(SoundSFX::PlayCap(SFXIndex::Combo_10));
  engine::Engine::StepFrames(10);  // a click is far shorter than 0.2 s
  EXPECT_EQ(ended, 1);
}

// A loop starts again where it ended: the step from its last sample to its
// first is no bigger than the biggest step between neighbours inside it.
TEST_F(SoundClipFilesTest, LoopsJoinWithoutAClick) {
  std::set<std::string> clips = TableClips();
  clips.insert(kByName.begin(), kByName.end());
  clips.insert(kMusic.begin(), kMusic.end());
  int loops = 0;
  for (const std::string& clip : clips) {
    if (!Loops(clip)) continue;
    SCOPED_TRACE(clip);
    ++loops;
    const auto wav = ReadWav(*engine::Resources::LoadBytes("Sound/" + clip + ".wav"));
    ASSERT_TRUE(wav);
    const auto& s = wav->samples;
    int inside = 0;
    for (size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), inside);
  }
  EXPECT_EQ(loops, 8);  // five effect loops, the wheel's, and the two musics
}

// Each music clip plays a minute and more before it starts again: at no lag
// within the clip does it come back to itself, as a shorter loop would. The
// same measure finds the repeat of a clip made of its own first 10.3 s over
// and over.
TEST_F(SoundClipFilesTest, TheMusicRunsAMinuteBeforeItRepeats) {
  for (const std::string& clip : kMusic) {
    SCOPED_TRACE(clip);
    const auto wav = ReadWav(*engine::Resources::LoadBytes("Sound/" + clip + ".wav"));
    ASSERT_TRUE(wav);
    const auto& s = wav->samples;
    ASSERT_GE(s.size(), 60u * 22050);
    const auto repeat = RepeatsAfter(s);
    EXPECT_FALSE(repeat) << "it comes back after " << *repeat << " s";

    std::vector<int16_t> tiled;
    const auto period = static_cast<std::ptrdiff_t>(10.3 * 22050);
    while (tiled.size() < s.size()) tiled.insert(tiled.end(), s.begin(), s.begin() + period);
    const auto tiledRepeat = RepeatsAfter(tiled);
    ASSERT_TRUE(tiledRepeat);
    EXPECT_NEAR(*tiledRepeat, 10.3, 0.02);
  }
}

// The tool run again writes the same bytes, leaves other files alone and
// takes away clips that no recipe makes any more.
TEST_F(SoundClipFilesTest, TheToolWritesTheSameBytesEveryRun) {
  storetest::TempFolder out;
  out.Write("gone.wav", "an old clip");
  out.Write("notes.txt", "kept");
  const std::string command = std::string("\"") + GAME_SYNTH_SOUNDS + "\" \"" + out.Path().string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "gone.wav"));
  EXPECT_TRUE(std::filesystem::exists(out.Path() / "notes.txt"));
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out.Path())) {
    if (entry.path().extension() != ".wav") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> made{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(engine::Resources::LoadBytes("Sound/" + entry.path().filename().string()), made);
    ++compared;
  }
  EXPECT_EQ(compared, 87);
}

}  // namespace
