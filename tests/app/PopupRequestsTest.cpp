#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/PopupManager.h"

namespace {
class PopupRequestsTest : public EngineTest {};
}  // namespace

TEST_F(PopupRequestsTest, ALongSessionKeepsEveryOpenAskAndAShortHistoryOfClosedOnes) {
  PopupManager* popups = PopupManager::Instance();
  popups->Open(PopupType::PopupGameQuit);  // stays open
  for (int i = 0; i < 200; ++i) {
    popups->Add(PopupType::PopupCommonInfo);
    popups->requests.back().closed = true;
  }
  popups->OpenCommonPopup(PopupType::PopupCommonAlarm, "title", "text");
  EXPECT_LE(popups->requests.size(), 66u);
  EXPECT_EQ(popups->requests.front().type, PopupType::PopupGameQuit);
  EXPECT_EQ(popups->requests.back().type, PopupType::PopupCommonAlarm);
  EXPECT_EQ(popups->LastRequest(PopupType::PopupGameQuit), &popups->requests.front());
}
