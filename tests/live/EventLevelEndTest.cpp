// A cleared level's "next" during the Halloween event: the slot machine is
// queued before the next level's start popup when the player goes on to a
// multiple of ten.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameWiring.h"
#include "engine/Clock.h"
#include "live/UserLocalHalloweenTime.h"
#include "support/EventRows.h"
#include "ui/ResultPopupFixture.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

class EventLevelEndTest : public ResultPopupTest {
 protected:
  void SetUp() override {
    ResultPopupTest::SetUp();
    GameWiring::Install();
    engine::Clock::SetFixed(DateTime(2026, 10, 25, 12, 0, 0, DateTimeKind::Utc));
    // The profile started before the wiring: its record joins as the wiring would add it.
    profile->commonUserLocalData->listSDatas.push_back(std::make_unique<UserLocalHalloweenTime>());
    ServerDataTable::Instance()->LoadTableSpecEvent({eventtest::HalloweenRow()});
  }

  // The popups open and waiting, in the order they come.
  static std::vector<PopupType> Coming() {
    std::vector<PopupType> out = Popups();
    for (const WaitingPopupItem& waiting : PopupManager::Instance()->waitingPopups) out.push_back(waiting.Type);
    return out;
  }
};

TEST_F(EventLevelEndTest, TheSlotMachineComesBeforeTheStartPopupOfLevelTen) {
  struct Case {
    int next;
    std::vector<PopupType> coming;
  };
  for (const Case& c : {Case{10, {PopupType::PopupSlotGame, PopupType::PopupGameStart}},
                        Case{11, {PopupType::PopupGameStart}}, Case{20, {PopupType::PopupSlotGame, PopupType::PopupGameStart}}}) {
    SCOPED_TRACE(c.next);
    MapData::main->gid = c.next - 1;
    profile->CurrentLevelNo = c.next;
    game->SetScore(5000);
    game->StarPoint = 2;
    game->OnEventCloseBonusLevelClearReward();  // the clear popup opens
    ASSERT_NE(popuptest::Find(PopupType::PopupGameClearNew), nullptr);
    ASSERT_TRUE(popuptest::Press(PopupType::PopupGameClearNew, "ButtonOK"));
    EXPECT_EQ(Coming(), c.coming);
    PopupManager::Instance()->waitingPopups.clear();
    PopupManager::Instance()->CloseAllPopup(false);
    engine::Engine::Step();
  }
}

}  // namespace
