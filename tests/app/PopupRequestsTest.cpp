#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace {
class PopupRequestsTest : public EngineTest {};
}  // namespace

TEST_F(PopupRequestsTest, ALongSessionKeepsOnlyTheOpenPopupsAndOneWaitingRequestPerKind) {
  PopupManager* popups = PopupManager::Instance();
  popups->Open(PopupType::PopupGameQuit);  // stays open
  for (int i = 0; i < 200; ++i) {
    popups->Add(PopupType::PopupCommonInfo);
    popups->OpenCommonPopup(PopupType::PopupCommonAlarm, "title", "text");
    popups->Close();
  }
  engine::Engine::StepFrames(2);  // the closed views go at the end of the frame
  ASSERT_EQ(popups->OpenedPopups().size(), 1u);
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupGameQuit);
  ASSERT_EQ(popups->waitingPopups.size(), 1u);
  EXPECT_EQ(popups->waitingPopups.front().Type, PopupType::PopupCommonInfo);
  // The blocker and the one open view are all that is left under the popup parent.
  EXPECT_EQ(popups->ParentPopupGroup->ChildCount(), 2u);
}
