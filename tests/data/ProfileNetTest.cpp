#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "data/PlayerDataManager.h"
#include "net/NetCommonData.h"

TEST_F(ProfileTest, ServerRequestsCarryTheProfilesValues) {
  NetCommonData::ResetForTests();
  EXPECT_EQ(NetCommonData::DeviceId(), "");
  PlayerDataManager* profile = StartProfile();
  ASSERT_TRUE(profile->IncreaseCoin(1234));
  EXPECT_EQ(NetCommonData::DeviceId(), PlayerDataManager::GetDeviceID());
  EXPECT_FALSE(NetCommonData::DeviceId().empty());
  EXPECT_EQ(NetCommonData::Coin(), profile->Coin());
  EXPECT_EQ(NetCommonData::IsPayUser(), profile->IsPayUser());
  EXPECT_EQ(NetCommonData::UserDataRecord(), profile->GetJsonSaveDataForBackup());
  NetCommonData::ResetForTests();
}
