#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "ProfileFixture.h"
#include "data/PlayerDataManager.h"
#include "engine/Clock.h"
#include "foundation/Utils.h"
#include "net/NetCommonData.h"

TEST_F(ProfileTest, ServerRequestsCarryTheProfilesValues) {
  NetCommonData::ResetForTests();
  EXPECT_EQ(NetCommonData::DeviceId(), "");
  GameWiring::InstallServerLink();
  PlayerDataManager* profile = StartProfile();
  ASSERT_TRUE(profile->IncreaseCoin(1234));
  EXPECT_EQ(NetCommonData::DeviceId(), PlayerDataManager::GetDeviceID());
  EXPECT_FALSE(NetCommonData::DeviceId().empty());
  EXPECT_EQ(NetCommonData::Coin(), profile->Coin());
  EXPECT_EQ(NetCommonData::IsPayUser(), profile->IsPayUser());
  EXPECT_EQ(NetCommonData::UserDataRecord(), profile->GetFacebookUserData());
}

// The profile upload carries the server copy, and a download of that copy
// gives the same profile back.
TEST_F(ProfileTest, TheServerCopyHoldsTheProfileAndReadsBackIntoIt) {
  PlayerDataManager* p = StartProfile();
  p->CurrentLevelNo = 23;
  p->AllLevelCleared = true;
  ASSERT_TRUE(p->IncreaseCoin(4321));
  p->PayCount = 3;
  p->PayTotalDollar = 4.99f + 0.99f;  // a float a shade under 5.98
  p->EnabledDoubleShopCoin = true;
  p->StepPackageIndex = 2;
  p->lastLevelStreakFailCount = 4;
  const std::array<int32_t, 8> boosters{1, 2, 3, 4, 5, 6, 7, 8};
  p->BoosterCount = boosters;
  p->SetDailyBonusReceived();
  p->SetBuyBoosterPack(BoosterPackType::Hammer);

  const FacebookUserData copy = p->GetFacebookUserData();
  EXPECT_EQ(copy.gid, 23);
  EXPECT_EQ(copy.coin, p->Coin());
  EXPECT_EQ(copy.all_clear_level, 1);
  EXPECT_EQ(copy.first_play, 0);
  EXPECT_EQ(copy.pay_count, 3);
  EXPECT_EQ(copy.pay_total, 598);
  EXPECT_EQ(copy.pay_double_shop, 1);
  EXPECT_EQ(copy.step_package_index, 2);
  EXPECT_EQ(copy.count_fail_streak, 4);
  EXPECT_EQ((std::array{copy.booster_1, copy.booster_2, copy.booster_3, copy.booster_4, copy.booster_5,
                        copy.booster_6, copy.booster_7, copy.booster_8}),
            boosters);
  EXPECT_EQ(copy.booster_9, 0);
  EXPECT_EQ(copy.booster_10, 0);
  EXPECT_EQ(copy.last_login_datetime, 0);
  EXPECT_EQ(copy.last_daily_bonus, Utils::ConvertToTimestamp(engine::Clock::Now()));
  EXPECT_EQ(nlohmann::json::parse(copy.etc_1), nlohmann::json::parse(R"({"BuyBoosterV2Hammer":1})"));
  EXPECT_EQ(NetCommonData::UserDataRecord(), copy);

  // Through the JSON the server keeps, into a fresh install.
  nlohmann::json stored;
  copy.WriteJson(stored);
  FacebookUserData down;
  down.ReadJson(stored);
  ASSERT_EQ(down, copy);
  PlayerDataManager* q = Relaunch();
  q->LoadData(down);
  EXPECT_EQ(q->CurrentLevelNo, 23);
  EXPECT_TRUE(q->AllLevelCleared);
  EXPECT_EQ(q->Coin(), 4321);
  EXPECT_EQ(q->PayCount, 3);
  EXPECT_FLOAT_EQ(q->PayTotalDollar, 5.98f);
  EXPECT_TRUE(q->EnabledDoubleShopCoin);
  EXPECT_EQ(q->StepPackageIndex, 2);
  EXPECT_EQ(q->lastLevelStreakFailCount, 4);
  EXPECT_EQ(q->BoosterCount, boosters);
  EXPECT_EQ(q->lastRecvDailyBonusDateTime, engine::Clock::Now());
  EXPECT_EQ(q->dicSyncToServerEtc, (std::map<std::string, int32_t>{{"BuyBoosterV2Hammer", 1}}));
  EXPECT_EQ(q->GetFacebookUserData(), copy);
}
