// The timed events in the lobby and at a level's end: the icon with its
// remaining time and its tap, the slot machine queued by itself, and the
// event switched off while the lobby is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DateTimeText.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "live/AbstractUIIcon.h"
#include "live/CommonServerDataTable.h"
#include "live/UserLocalPartyTime.h"
#include "live/UserLocalHalloweenTime.h"
#include "support/EventRows.h"
#include "support/LobbyProbe.h"
#include "support/PopupProbe.h"
#include "ui/IPopupData.h"
#include "ui/PopupManager.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::GameObject;

using eventtest::HalloweenRow;

const DateTime kInside{2026, 10, 25, 12, 0, 0, DateTimeKind::Utc};

class EventLobbyTest : public lobbytest::OfflineGameTest {
 protected:
  void SetUp() override {
    OfflineGameTest::SetUp();
    Clock::SetFixed(kInside);
    // Spun today: the daily spin does not cover the lobby.
    engine::Prefs::SetString("LastDailyBonus", DateTimeText::Format(Clock::Now()));
    PlayerDataManager::Instance();
    engine::Engine::Step();  // the profile starts with its event records
  }

  static UserLocalHalloweenTime* Record() {
    return PlayerDataManager::Instance()->commonUserLocalData->GetData<UserLocalHalloweenTime>();
  }
  static IconHalloween* Icon(SceneLobby* lobby) {
    return lobby->iconTargetRect->gameObject()->GetComponentInChildren<IconHalloween>(true);
  }
  static std::vector<PopupType> Open() {
    std::vector<PopupType> out;
    for (const Popup* open : PopupManager::Instance()->OpenedPopups()) out.push_back(open->m_PopupType);
    return out;
  }
  static eHalloweenSlotAccessed Access(PopupType type) {
    Popup* popup = popuptest::Find(type);
    const auto* data = popup != nullptr ? popup->Data<PopupDataHalloweenSlot>() : nullptr;
    return data != nullptr ? data->eHalloweenSlotAccessed : eHalloweenSlotAccessed::AUTOMATIC;
  }
};

TEST_F(EventLobbyTest, ARunningEventShowsItsIconWithTheTimeLeftAndATapOpensTheSlotMachine) {
  ServerDataTable::Instance()->LoadTableSpecEvent({HalloweenRow()});
  SceneLobby* lobby = lobbytest::ShowLobby(20, 0, 10);
  ASSERT_NE(lobby, nullptr);
  // The free spin waits: the slot machine opens by itself.
  EXPECT_EQ(Open(), std::vector<PopupType>{PopupType::PopupSlotGame});
  ASSERT_TRUE(popuptest::Press(PopupType::PopupSlotGame, "ButtonClose"));
  engine::Engine::StepFrames(popuptest::kSettleFrames);

  IconHalloween* icon = Icon(lobby);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->gameObject()->ActiveSelf());
  EXPECT_EQ(icon->textRemainTime->text, "06d 12h");
  popuptest::Tap(icon->gameObject());
  EXPECT_EQ(Open(), std::vector<PopupType>{PopupType::PopupSlotGame});
  EXPECT_EQ(Access(PopupType::PopupSlotGame), eHalloweenSlotAccessed::ICON);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupSlotGame, "ButtonClose"));

  // The last hour counts in minutes and seconds; past the end the icon goes
  // within a tenth of a second.
  Clock::SetFixed(DateTime(2026, 10, 31, 23, 54, 51, DateTimeKind::Utc));
  engine::Engine::StepFrames(6);
  EXPECT_EQ(icon->textRemainTime->text, "05m 09s");
  Clock::SetFixed(DateTime(2026, 11, 1, 0, 0, 1, DateTimeKind::Utc));
  engine::Engine::StepFrames(11);
  EXPECT_FALSE(Record()->IsEventOn);
  EXPECT_FALSE(icon->gameObject()->ActiveSelf());
}

TEST_F(EventLobbyTest, TheLobbyShowsNoIconAndQueuesNothingUnlessTheEventRunsForThePlayer) {
  struct Case {
    const char* name;
    int level;
    const char* open;
    bool freeSpin;
    bool icon, popup;
  };
  for (const Case& c : {Case{"free spin used", 20, "y", false, true, false}, Case{"level 4", 4, "y", true, false, false},
                        Case{"closed row", 20, "Y", true, false, false}, Case{"level 5", 5, "y", true, true, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ServerDataTable::Instance()->LoadTableSpecEvent({HalloweenRow(c.open)});
    if (!c.freeSpin) Record()->UpdateFreeSpin(false);
    SceneLobby* lobby = lobbytest::ShowLobby(c.level, 0, 10);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Icon(lobby) != nullptr, c.icon);
    EXPECT_EQ(popuptest::Find(PopupType::PopupSlotGame) != nullptr, c.popup);
  }
}

TEST_F(EventLobbyTest, AnEventSwitchedOnWhileTheLobbyIsOpenGetsItsIconAtTheNextLobby) {
  SceneLobby* lobby = lobbytest::ShowLobby(20, 0, 10);
  ASSERT_NE(lobby, nullptr);
  ServerDataTable::Instance()->LoadTableSpecEvent({HalloweenRow()});
  engine::Engine::StepFrames(10);
  EXPECT_EQ(Icon(lobby), nullptr);
  ASSERT_TRUE(lobbytest::ThroughAGame());
  engine::Engine::StepFrames(10);
  lobby = lobbytest::Lobby();
  ASSERT_NE(lobby, nullptr);
  EXPECT_NE(Icon(lobby), nullptr);
}

// Nothing switches party time on in the game; given its records and its
// options it gets its icon, which for a party without end shows no time.
TEST_F(EventLobbyTest, APartyWithoutEndShowsItsIconWithoutTimeAndATapOpensItsAlert) {
  PlayerDataManager::Instance()->commonUserLocalData->listSDatas.push_back(std::make_unique<UserLocalPartyTime>());
  ServerDataTable::Instance()->LoadTableSpecEvent({eventtest::Row(2, 0, 1, 1, 1, 2)});
  CommonServerDataTable::Instance()->LoadTableSpecOption(
      {{"PARTY_TIME_ONOFF", "1"}, {"PARTY_TIME_START_LEVEL", "10"}, {"PARTY_TIME_PROGRESS_COOL_TIME", "0"}});
  SceneLobby* lobby = lobbytest::ShowLobby(11, 0, 10);
  ASSERT_NE(lobby, nullptr);
  auto* icon = lobby->iconTargetRect->gameObject()->GetComponentInChildren<IconPartyTime>(true);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->IsTimeEvent());
  EXPECT_TRUE(icon->gameObject()->ActiveSelf());
  EXPECT_TRUE(icon->objUnLimit->ActiveSelf());
  EXPECT_FALSE(icon->objLimit->ActiveSelf());
  popuptest::Tap(icon->gameObject());
  EXPECT_EQ(Open(), std::vector<PopupType>{PopupType::PopupPartyTimeAlert});
}

}  // namespace
