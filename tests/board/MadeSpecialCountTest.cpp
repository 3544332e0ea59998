// The analytics counters of specials made in a level count the player's own
// swaps only: a special that lands on the chip stamped last, in the player's
// turn. A cascade's special, or the computer's, is not counted.
#include <gtest/gtest.h>

#include "services/AppEventTempBox.h"

TEST(MadeSpecialCountTest, OnlyThePlayersOwnSwapCountsBySpecialKind) {
  struct Case {
    const char* name;
    Powerup special;
    int stamp;
    bool playersTurn;
    int block3x3, block4x1, block5x1;
  };
  const Case cases[] = {
      {"row bomb", Powerup::ColorHBomb, 7, true, 0, 1, 0},
      {"column bomb", Powerup::ColorVBomb, 7, true, 0, 1, 0},
      {"area bomb", Powerup::SimpleBomb, 7, true, 1, 0, 0},
      {"colour bomb", Powerup::RainbowBomb, 7, true, 0, 0, 1},
      {"a kind no match makes", Powerup::Plus5Move, 7, true, 0, 0, 0},
      {"a cascade: an older stamp", Powerup::SimpleBomb, 6, true, 0, 0, 0},
      {"the computer's turn", Powerup::RainbowBomb, 7, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppEventTempBox box;
    box.CountMadeSpecial(c.special, c.stamp, 7, c.playersTurn);
    EXPECT_EQ(box.howManyMakeBlock3x3, c.block3x3);
    EXPECT_EQ(box.howManyMakeBlock4x1, c.block4x1);
    EXPECT_EQ(box.howManyMakeBlock5x1, c.block5x1);
    EXPECT_EQ(box.howManyMakeBlock2x2, 0);
  }
}

TEST(MadeSpecialCountTest, CountersAddUpOverTheLevelAndRestartAtTheNextOne) {
  AppEventTempBox box;
  for (int i = 0; i < 3; ++i) box.CountMadeSpecial(Powerup::ColorHBomb, i, i, true);
  box.CountMadeSpecial(Powerup::SimpleBomb, 4, 4, true);
  EXPECT_EQ(box.howManyMakeBlock4x1, 3);
  EXPECT_EQ(box.howManyMakeBlock3x3, 1);
  box.InitGamePlay();
  EXPECT_EQ(box.howManyMakeBlock4x1, 0);
  EXPECT_EQ(box.howManyMakeBlock3x3, 0);
}
