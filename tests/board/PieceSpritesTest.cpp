// The game's pieces as the sprite set draws them once registered.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/pieces/PieceSprites.h"
#include "engine/Log.h"
#include "engine/SpriteSet.h"

using engine::SpriteImage;
using engine::SpriteSet;

namespace {

// Each test starts from a set holding only the registered pieces, asks for images by
// slash-separated names and compares their pixels. The sprite set and the log are shared by the
// whole program, so what a test adds or changes has to be undone afterwards.
class PieceSpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears first, so that images or aliases left by other tests cannot make a missing name look
    // known.
    SpriteSet::Clear();
    PieceSprites::Register();
  }
  void TearDown() override {
    // The tests' sinks hold a reference to a local vector that is gone once the test body ends.
    // The sink is dropped before anything else here can log into it.
    engine::Log::SetSink(nullptr);
    engine::Log::SetLevel(engine::LogLevel::Off);
    SpriteSet::Clear();
  }
};

// Four chips without a colour, then each colour with each kind. The plain kind is the empty string
// and adds no slash, giving "chip/red" and not "chip/red/".
std::vector<std::string> EveryChip() {
  std::vector<std::string> names{"chip/rainbow", "chip/bringdown", "chip/cracker", "chip/candy"};
  for (const std::string& c : PieceSprites::ColorNames())
    for (const std::string& k : PieceSprites::ChipKinds()) names.push_back("chip/" + c + (k.empty() ? "" : "/" + k));
  return names;
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Weighs each pixel by its alpha, so a clear background does not darken the result: one opaque red
// pixel among three clear ones gives (1, 0, 0), not (0.25, 0, 0). The image needs at least one
// pixel that is not fully clear, since the summed alpha is the divisor.
Rgb Average(const SpriteImage& img) {
  Rgb sum;
  double weight = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    const double a = img.rgba[i + 3] / 255.0;
    sum.r += a * img.rgba[i] / 255.0;
    sum.g += a * img.rgba[i + 1] / 255.0;
    sum.b += a * img.rgba[i + 2] / 255.0;
    weight += a;
  }
  return {sum.r / weight, sum.g / weight, sum.b / weight};
}

// Mean difference of premultiplied colour and alpha, 0..1.
double Difference(const SpriteImage& a, const SpriteImage& b) {
  double d = 0;
  // The loop runs over the first image's size, so both images must be equally large. Colour under
  // zero alpha counts for nothing.
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    const double aa = a.rgba[i + 3] / 255.0, ba = b.rgba[i + 3] / 255.0;
    for (size_t k = 0; k < 3; ++k) d += std::fabs(aa * a.rgba[i + k] - ba * b.rgba[i + k]) / 255.0;
    d += std::fabs(aa - ba);
  }
  // Divides by bytes, four per pixel. An opaque white pixel against a clear one adds 3 for colour
  // and 1 for alpha, so 4 / 4 = 1 is the largest result.
  return d / static_cast<double>(a.rgba.size());
}

}  // namespace

TEST_F(PieceSpritesTest, EveryChipColourAndKindHasItsOwnDrawing) {
  std::vector<std::string> logged;
  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::Log::SetSink([&](engine::LogLevel, const std::string& m) { logged.push_back(m); });
  for (const std::string& name : EveryChip()) {
    ASSERT_TRUE(SpriteSet::Has(name)) << name;
    const SpriteImage& img = SpriteSet::Get(name, 64);
    EXPECT_FALSE(img.placeholder) << name;
    EXPECT_EQ(img.width, 64) << name;
    ASSERT_EQ(img.rgba.size(), 64u * 64u * 4u) << name;
  }
  // Unknown names are logged as warnings, so an empty list confirms that the whole set was drawn
  // without a fallback.
  EXPECT_TRUE(logged.empty());

  // Within a colour, every kind looks different from every other.
  for (const std::string& c : PieceSprites::ColorNames()) {
    const std::vector<std::string>& kinds = PieceSprites::ChipKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
      for (size_t j = i + 1; j < kinds.size(); ++j) {
        const std::string a = "chip/" + c + (kinds[i].empty() ? "" : "/" + kinds[i]);
        // No check for the empty kind here: j starts at 1, so this relies on the plain kind
        // standing first in the list.
        const std::string b = "chip/" + c + "/" + kinds[j];
        // At 64 x 64 the limit is small: about 62 of the 4096 pixels changing from clear to opaque
        // white would pass it.
        EXPECT_GT(Difference(SpriteSet::Get(a, 64), SpriteSet::Get(b, 64)), 0.015) << a << " vs " << b;
      }
  }
}

TEST_F(PieceSpritesTest, TheSixColoursAverageToDistinctColours) {
  std::vector<Rgb> avg;
  for (const std::string& c : PieceSprites::ColorNames()) avg.push_back(Average(SpriteSet::Get("chip/" + c, 64)));
  for (size_t i = 0; i < avg.size(); ++i)
    for (size_t j = i + 1; j < avg.size(); ++j) {
      const double d = std::sqrt(std::pow(avg[i].r - avg[j].r, 2) + std::pow(avg[i].g - avg[j].g, 2) +
                                 std::pow(avg[i].b - avg[j].b, 2));
      // The distance is taken in a colour cube with sides of 1. If only one channel differs, 0.15
      // is about 38 steps of 255.
      EXPECT_GT(d, 0.15) << PieceSprites::ColorNames()[i] << " vs " << PieceSprites::ColorNames()[j];
    }
  // Colour ids name the same chips as colour words.
  EXPECT_EQ(SpriteSet::Get("chip/3/bomb", 48).rgba, SpriteSet::Get("chip/green/bomb", 48).rgba);
}

TEST_F(PieceSpritesTest, UnknownNamesDrawAPlaceholderAndAreLoggedOnce) {
  std::vector<std::string> logged;
  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::Log::SetSink([&](engine::LogLevel, const std::string& m) { logged.push_back(m); });
  for (const char* bad : {"chip/pink", "chip/red/number/0", "chip/red/stripes", "block/crunky/4", "cell", "wall/d",
                          "ui/button/pink", "icon/heart/empty", "goal/nothing", ""}) {
    // Asking with Has must not log. The sink is already in place, and the single entry expected
    // further down leaves no room for one from this loop.
    EXPECT_FALSE(SpriteSet::Has(bad)) << bad;
  }
  // The same name at two sizes gives two images but one log entry, so logging goes by name. Both
  // references are held together, which relies on the second Get leaving the first image in place.
  const SpriteImage& a = SpriteSet::Get("no/such/sprite", 64);
  const SpriteImage& b = SpriteSet::Get("no/such/sprite", 128);
  EXPECT_TRUE(a.placeholder);
  EXPECT_TRUE(b.placeholder);
  int magenta = 0, black = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    ASSERT_EQ(a.rgba[i + 3], 255);
    if (a.rgba[i] == 255 && a.rgba[i + 1] == 0 && a.rgba[i + 2] == 255) ++magenta;
    if (a.rgba[i] == 0 && a.rgba[i + 1] == 0 && a.rgba[i + 2] == 0) ++black;
  }
  // The two counts must add up to the full image, so no pixel may have a third colour. The checks
  // after it make sure that both colours appear.
  EXPECT_EQ(magenta + black, a.width * a.height);
  EXPECT_GT(magenta, 0);
  EXPECT_GT(black, 0);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no/such/sprite"), std::string::npos);
  SpriteSet::Get("another/one");
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(PieceSpritesTest, AliasesShapesAndSizes) {
  SpriteSet::AddAlias("EffSimpleR", "chip/red");
  EXPECT_TRUE(SpriteSet::Has("EffSimpleR"));
  EXPECT_EQ(SpriteSet::Get("EffSimpleR", 64).rgba, SpriteSet::Get("chip/red", 64).rgba);
  EXPECT_TRUE(SpriteSet::Has("goal/red"));
  EXPECT_TRUE(SpriteSet::Has("goal/jail"));

  const SpriteImage& wall = SpriteSet::Get("wall/h", 100);
  // The asked size is for the longer side and is rounded up to a step, 100 to 128. The shorter
  // side follows from the shape, 128 / 4 = 32.
  EXPECT_EQ(wall.width, 128);
  EXPECT_EQ(wall.height, 32);
  // Aspect is width over height, so the upright wall gives a quarter.
  EXPECT_FLOAT_EQ(SpriteSet::Aspect("wall/v"), 0.25f);
  EXPECT_TRUE(SpriteSet::IsSliced("ui/button"));
  EXPECT_FALSE(SpriteSet::IsSliced("chip/red"));
  const SpriteImage& big = SpriteSet::Get("ui/button", 128);
  const SpriteImage& small = SpriteSet::Get("ui/button", 64);
  EXPECT_GT(big.sliceBorder, 0);
  EXPECT_EQ(small.width, 64);
  // Half the image size should mean half the border. The tolerance of 1 allows for rounding to
  // whole pixels.
  EXPECT_NEAR(small.sliceBorder * 2, big.sliceBorder, 1);  // borders scale with the image
  EXPECT_EQ(SpriteSet::SizeStep(1), 32);
  EXPECT_EQ(SpriteSet::SizeStep(65), 96);
  // Sizes go up to the next step, 1 to 32 and 65 to 96, and stop at 512 however large the request.
  EXPECT_EQ(SpriteSet::SizeStep(5000), 512);
}
