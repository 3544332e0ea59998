/*
 * Checks, through the calls a recording backend receives, that LocalPush stays silent until
 * Init_Notification, schedules an id once and can cancel what it scheduled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/LocalPush.h"
#include "platform/LocalNotifications.h"
#include "support/EngineFixture.h"

namespace {

class LocalPushTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto backend = std::make_unique<platform::RecordingLocalNotifications>();
    // Taken before the move, which leaves backend null; the recorder itself stays at the same
    // address.
    calls = &backend->calls;
    LocalPush::SetBackend(std::move(backend));
  }
  std::vector<std::string>* calls = nullptr;
};

TEST_F(LocalPushTest, NothingReachesTheLibraryBeforeInit) {
  LocalPush::SetNotification(7, "t", "title", "body", 60);
  LocalPush::DeleteNotification(7);
  LocalPush::DeleteAllNotification();
  EXPECT_TRUE(calls->empty());
  EXPECT_TRUE(LocalPush::ID.empty());
}

TEST_F(LocalPushTest, OneIdIsScheduledOnceAndClearAllCancelsEveryScheduledId) {
  LocalPush::Init_Notification();
  LocalPush::SetNotification(7, "t", "title", "body", 90);
  LocalPush::SetNotification(7, "t", "other", "body", 30);
  LocalPush::SetNotification(8, "t", "title", "body", 5);
  // Delays go in as seconds and come out as milliseconds, so 90 becomes 90000. The second request
  // for 7 is dropped and does not replace the first, so no 30000 appears.
  EXPECT_EQ(*calls, (std::vector<std::string>{"SetLocalNoti 7 90000", "SetLocalNoti 8 5000"}));

  calls->clear();
  LocalPush::DeleteAllNotification();
  EXPECT_EQ(*calls, (std::vector<std::string>{"DeleteNotiBar", "CancelLocalNoti 7", "CancelLocalNoti 8"}));
  EXPECT_TRUE(LocalPush::ID.empty());
  LocalPush::SetNotification(7, "t", "title", "body", 1);  // cleared, so it may be scheduled again
  EXPECT_EQ(calls->back(), "SetLocalNoti 7 1000");
}

}  // namespace
