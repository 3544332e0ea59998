// The engine's sprite set on its own: its generic shapes, and the designs a
// game registers under first words of its own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SpriteSet.h"

using engine::SpriteDesign;
using engine::SpriteImage;
using engine::SpriteSet;

namespace {

// The sprite set is static and outlives a test, so it is emptied before and after each one; a
// design left behind would still answer names in the next test.
class SpriteSetTest : public ::testing::Test {
 protected:
  void SetUp() override { SpriteSet::Clear(); }
  void TearDown() override {
    engine::Log::SetSink(nullptr);
    engine::Log::SetLevel(engine::LogLevel::Off);
    SpriteSet::Clear();
  }
};

// A square of one colour, "tile/<r|g>".
std::optional<SpriteDesign> Tiles(const std::vector<std::string>& w, std::vector<std::string>* seen) {
  // The words are noted before they are checked, so a refused name shows up too. They include the
  // first word: "tile/r" arrives as {"tile", "r"}, hence the size of 2.
  if (seen != nullptr) *seen = w;
  if (w.size() != 2 || (w[1] != "r" && w[1] != "g")) return std::nullopt;
  const engine::Color colour = w[1] == "r" ? engine::Color{1, 0, 0, 1} : engine::Color{0, 1, 0, 1};
  // The 2 is width over height, so a picture 64 wide comes out 32 high. The colour is captured by
  // value because the drawing may run after this function has returned.
  return SpriteDesign{2, 0, [colour](engine::SpriteCanvas& c) {
                        c.Fill([](engine::Vec2) { return -1.0f; }, colour);
                      }};
}

}  // namespace

TEST_F(SpriteSetTest, TheEnginesOwnShapesNeedNoGame) {
  for (const char* name : {"ui/button", "ui/button/red", "ui/button/grey", "ui/panel/dark", "ui/bar/fill",
                           "ui/white", "ui/background", "fx/spark", "fx/beam", "fx/confetti"}) {
    EXPECT_TRUE(SpriteSet::Has(name)) << name;
    // Get answers an unknown name with a placeholder picture, so this flag is what tells a real
    // drawing apart.
    EXPECT_FALSE(SpriteSet::Get(name, 64).placeholder) << name;
  }
  // Without the game's designs its pieces are unknown.
  EXPECT_FALSE(SpriteSet::Has("chip/red"));
  EXPECT_FALSE(SpriteSet::HasDesign("chip"));
}

TEST_F(SpriteSetTest, ARegisteredDesignDrawsItsNamesUntilTakenBack) {
  std::vector<std::string> seen;
  EXPECT_TRUE(SpriteSet::Get("tile/r", 64).placeholder);  // drawn before it was known
  SpriteSet::RegisterDesign("tile", [&seen](const std::vector<std::string>& w) { return Tiles(w, &seen); });
  EXPECT_TRUE(SpriteSet::HasDesign("tile"));
  const SpriteImage& red = SpriteSet::Get("tile/r", 64);
  EXPECT_EQ(seen, (std::vector<std::string>{"tile", "r"}));
  EXPECT_FALSE(red.placeholder);
  EXPECT_EQ(red.width, 64);
  EXPECT_EQ(red.height, 32);
  EXPECT_EQ(red.rgba[0], 255);
  EXPECT_EQ(red.rgba[1], 0);
  EXPECT_FLOAT_EQ(SpriteSet::Aspect("tile/g"), 2.0f);
  // Tiles returns nullopt for "b", so the name is unknown although its first word has a design.
  EXPECT_FALSE(SpriteSet::Has("tile/b"));
  SpriteSet::AddAlias("Grass", "tile/g");
  EXPECT_EQ(SpriteSet::Get("Grass", 64).rgba, SpriteSet::Get("tile/g", 64).rgba);

  // A new design for the word replaces the old, pictures drawn included.
  SpriteSet::RegisterDesign("tile", [](const std::vector<std::string>& w) -> std::optional<SpriteDesign> {
    if (w.size() != 2) return std::nullopt;
    return SpriteDesign{1, 0, [](engine::SpriteCanvas& c) { c.Fill([](engine::Vec2) { return -1.0f; }, engine::Color{0, 0, 1, 1}); }};
  });
  const SpriteImage& blue = SpriteSet::Get("tile/r", 64);
  EXPECT_EQ(blue.height, 64);
  EXPECT_EQ(blue.rgba[0], 0);
  EXPECT_EQ(blue.rgba[2], 255);

  SpriteSet::RegisterDesign("tile", nullptr);
  EXPECT_FALSE(SpriteSet::HasDesign("tile"));
  EXPECT_TRUE(SpriteSet::Get("tile/r", 64).placeholder);
  // Registered once more so that Clear has a design to remove.
  SpriteSet::RegisterDesign("tile", [](const std::vector<std::string>& w) { return Tiles(w, nullptr); });
  SpriteSet::Clear();
  EXPECT_FALSE(SpriteSet::Has("tile/r"));
}

TEST_F(SpriteSetTest, TheEnginesWordsStayItsOwn) {
  // This design ignores its words and would draw a red tile for any "ui" name, so "ui/tile"
  // staying unknown shows that the registration did not take the word over.
  SpriteSet::RegisterDesign("ui", [](const std::vector<std::string>&) { return Tiles({"tile", "r"}, nullptr); });
  EXPECT_TRUE(SpriteSet::IsSliced("ui/button"));
  EXPECT_FALSE(SpriteSet::Has("ui/tile"));
}
