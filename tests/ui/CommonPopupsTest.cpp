// The common message popups, the app-quit question and the tutorial page,
// answered through taps on their own views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ServerDataTable.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "foundation/LocalizingStringManager.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "ui/PopupAppQuit.h"
#include "ui/PopupCommon.h"
#include "ui/PopupLiteTutorial.h"
#include "ui/PopupManager.h"
#include "ui/SceneControlManager.h"

using popuptest::Find;
using popuptest::FindDeep;
using popuptest::Press;

namespace {

// Opens each popup through the manager that PopupTest made, taps its buttons by name with Press,
// and checks the texts shown, the callback that ran and whether the popup was gone by then.
// Expected texts come from the string table through Lang, or from the view itself, so a change of
// wording breaks no test. Popups are closed between cases, because the checks ask whether any
// popup at all is open. The quit request outlasts the popup that made it, so the order of the
// cases matters wherever quitting is checked.
class CommonPopupsTest : public PopupTest {
 protected:
  static std::string Lang(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }
};

}  // namespace

TEST_F(CommonPopupsTest, AnAlarmWithAnEmptyMessageShowsItsTitleAndTheViewsOwnMessage) {
  // Opened without texts, the view shows the message it came with. It is copied out here because
  // this popup is closed before the comparison.
  auto* fresh = dynamic_cast<PopupCommon*>(popups->Open(PopupType::PopupCommonAlarm));
  ASSERT_NE(fresh, nullptr);
  const std::string own = fresh->TextMessage->text;
  popups->CloseAllPopup(false);
  // The two arguments are treated apart: the given title replaces the shown one, while the empty
  // message must not blank the text read above.
  auto* alarm = dynamic_cast<PopupCommonAlarm*>(popups->OpenCommonPopup(PopupType::PopupCommonAlarm, "Error", ""));
  ASSERT_NE(alarm, nullptr);
  EXPECT_EQ(alarm->TextTitle->text, "Error");
  EXPECT_EQ(alarm->TextMessage->text, own);
  // The four-text form sets nothing.
  popups->CloseAllPopup(false);
  // Neither "T" nor "M" may turn up: the title is the table's notice title and the message is
  // empty.
  auto* custom = dynamic_cast<PopupCommon*>(
      popups->OpenCommonCustomPopup(PopupType::PopupCommonCustom, "T", "M", "Y", "N"));
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->TextTitle->text, Lang("POPUP_NOTICE_TITLE"));
  EXPECT_EQ(custom->TextMessage->text, "");
}

TEST_F(CommonPopupsTest, EachCommonViewAnswersItsButtonsTaps) {
  struct Case {
    PopupType type;
    const char* button;
    std::string answered;  // "" when the view has no such button
  };
  // The info and alarm rows for "ButtonNo" expect Press to return false without a tap, and no
  // callback to run.
  const std::vector<Case> cases{
      {PopupType::PopupCommonYesNo, "ButtonOK", "ok"},       {PopupType::PopupCommonYesNo, "ButtonNo", "no"},
      {PopupType::PopupCommonYesNo, "ButtonClose", "close"}, {PopupType::PopupCommonInfo, "ButtonOK", "ok"},
      {PopupType::PopupCommonInfo, "ButtonClose", "close"},  {PopupType::PopupCommonInfo, "ButtonNo", ""},
      {PopupType::PopupCommonAlarm, "ButtonOK", "ok"},       {PopupType::PopupCommonAlarm, "ButtonClose", "close"},
      {PopupType::PopupCommonAlarm, "ButtonNo", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PopupTypeName(c.type)) + " " + c.button);
    std::string answered;
    bool openAtAnswer = true;
    // Builds one callback per button. Each appends its word, so a second call would show as
    // "okclose" or "okok" and fail. `what` is captured by value because it is a parameter of the
    // outer lambda, gone once that returns.
    auto answer = [&](const char* what) {
      return [&, what] {
        answered += what;
        openAtAnswer = popups->IsOpenPopupNow();
      };
    };
    // The callbacks go in the order close, ok, no.
    ASSERT_NE(popups->OpenCommonPopup(c.type, "Title", "Message", answer("close"), answer("ok"), answer("no")),
              nullptr);
    const bool pressed = Press(c.type, c.button);
    EXPECT_EQ(pressed, !c.answered.empty());
    EXPECT_EQ(answered, c.answered);
    if (pressed) {
      EXPECT_FALSE(openAtAnswer);  // closed before its action ran
      EXPECT_FALSE(popups->IsOpenPopupNow());
    }
    // Where nothing was pressed the popup is still open and would be there in the next case.
    popups->CloseAllPopup(false);
  }
}

TEST_F(CommonPopupsTest, OkOnTheAppQuitQuestionQuitsAfterItClosedAndItsActionRan) {
  for (bool switchOn : {false, true}) {
    SCOPED_TRACE(switchOn ? "switch on, no list of other games" : "switch off");
    // Starts the fixture over, so that the quit request from the first pass does not make
    // quitAtAction true in the second. SetUp also fetches `popups` again.
    TearDown();
    SetUp();
    ServerDataTable::Instance()->EnableAndroidAppQuitCrossPromotionPopup = switchOn;
    // The flags start at the values the checks reject, so an action that never runs cannot pass.
    bool quitAtAction = true, openAtAction = true, ran = false;
    popups->Open(PopupType::PopupAppQuit, true, {}, [&] {
      ran = true;
      quitAtAction = engine::Engine::QuitRequested();
      openAtAction = popups->IsOpenPopupNow();
    });
    ASSERT_TRUE(Press(PopupType::PopupAppQuit, "ButtonOK"));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(openAtAction);
    EXPECT_FALSE(quitAtAction);
    EXPECT_TRUE(engine::Engine::QuitRequested());
    EXPECT_FALSE(popups->IsOpendPopupObject(PopupType::PopupAppQuitCrossPromotion));
  }
  // The table is shared and the last pass left the switch on; later tests should find it off.
  ServerDataTable::Instance()->EnableAndroidAppQuitCrossPromotionPopup = false;
}

TEST_F(CommonPopupsTest, TheAppQuitQuestionsOtherAnswersOnlyClose) {
  for (const char* button : {"ButtonNo", "ButtonClose"}) {
    SCOPED_TRACE(button);
    popups->Open(PopupType::PopupAppQuit);
    ASSERT_TRUE(Press(PopupType::PopupAppQuit, button));
    EXPECT_FALSE(popups->IsOpenPopupNow());
    EXPECT_FALSE(engine::Engine::QuitRequested());
  }
  // The back-button binding closes, then quits.
  auto* quit = dynamic_cast<PopupAppQuit*>(popups->Open(PopupType::PopupAppQuit));
  ASSERT_NE(quit, nullptr);
  // Called directly, not through a tap, and last, since it leaves the quit request set that the
  // loop expects to be clear.
  quit->OnEventAppQuitByBackButton();
  EXPECT_FALSE(popups->IsOpenPopupNow());
  EXPECT_TRUE(engine::Engine::QuitRequested());
}

TEST_F(CommonPopupsTest, TheTutorialPageShowsItsPageAndTheTextsNumberedFromOne) {
  for (int index : {3, 0, 6}) {
    SCOPED_TRACE(index);
    auto* tutorial = dynamic_cast<PopupLiteTutorial*>(popups->Open(PopupType::PopupLiteTutorial, false));
    ASSERT_NE(tutorial, nullptr);
    // The page loop indexes seven groups, so any other count has to stop the test here.
    ASSERT_EQ(tutorial->ObjTutorailGroups.size(), 7u);
    tutorial->SetData(index);
    for (int page = 0; page < 7; ++page)
      EXPECT_EQ(tutorial->ObjTutorailGroups[static_cast<size_t>(page)]->ActiveSelf(), page == index) << page;
    // Pages count from 0 and string keys from 1: index 3 shows group 3 with TUTORIAL_TITLE_4, and
    // index 6, the last page, uses TUTORIAL_TITLE_7.
    const std::string suffix = std::to_string(index + 1);
    EXPECT_EQ(tutorial->TextTutorialTitle->text, Lang("TUTORIAL_TITLE_" + suffix));
    EXPECT_EQ(tutorial->TextTutorialDesc->text, Lang("TUTORIAL_DESC_" + suffix));
    // If the lookup gave an empty string, the comparison above would still hold; this rules that
    // out.
    EXPECT_NE(tutorial->TextTutorialDesc->text, "");
    // A tap beside the page does not close it; its OK does.
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    popuptest::TapAt({20, 20});
    EXPECT_EQ(popups->CurrentPopupObject(), tutorial);
    ASSERT_TRUE(Press(PopupType::PopupLiteTutorial, "ButtonOK"));
    EXPECT_FALSE(popups->IsOpenPopupNow());
  }
}
