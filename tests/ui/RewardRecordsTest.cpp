// A reward record as a player meets it: the icon the UI root shows for its
// kind, and what its grant through the profile changes.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerDataManager.h"
#include "data/RewardItemData.h"
#include "support/LogCatcher.h"
#include "support/PopupFixture.h"

namespace {

using RewardRecordsTest = ProfilePopupTest;

TEST_F(RewardRecordsTest, EachKindShowsItsIconAndTheShuffleAndUnknownKindsGrantNothing) {
  nettest::LogCatcher log;  // an unknown kind's icon is a warning
  const struct {
    RewardItemData record;
    const char* icon;
    int32_t coins;
    int32_t hammers;
  } cases[] = {
      {{ServerItemIndex::Coin, 3}, "icon/coin", 3, 0},
      {{ServerItemIndex::BoosterHammer, 2}, "icon/hammer", 0, 2},
      {{ServerItemIndex::BoosterShuffle, 2}, "icon/shuffle", 0, 0},
      {{0, 5}, "", 0, 0},
      {{22, 5}, "", 0, 0},
      {{-3, 5}, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.item_index);
    const int32_t coins = profile->Coin();
    const auto stocks = profile->BoosterCount;
    EXPECT_EQ(ui->GetServerRewardItemTypeSprite(c.record.item_index), c.icon);
    profile->RewardServerItem(static_cast<ServerItemIndex>(c.record.item_index), c.record.value,
                              ItemEarnedBy::CS_Reward, -1, false);
    EXPECT_EQ(profile->Coin(), coins + c.coins);
    auto expected = stocks;
    expected[static_cast<size_t>(BoosterType::Hammer)] += c.hammers;
    EXPECT_EQ(profile->BoosterCount, expected);
  }
}

}  // namespace
