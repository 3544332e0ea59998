// The popup stack and queue, driven through the popups' own views: taps at
// the buttons' screen positions through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/UITweener.h"
#include "foundation/GlobalSetting.h"
#include "support/PopupFixture.h"
#include "support/PopupProbe.h"
#include "ui/Popup.h"
#include "ui/PopupCombination.h"
#include "ui/PopupCommon.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"
#include "ui/SceneControlManager.h"
#include "ui/UITweenList.h"

using engine::GameObject;
using popuptest::Find;
using popuptest::Press;

namespace {

// Reads the manager's state as plain lists of kinds, so a test can compare the whole stack or
// queue at once. The taps go through the views; the lists are only read.
class PopupManagerTest : public PopupTest {
 protected:

  std::vector<PopupType> Stack() const {
    std::vector<PopupType> out;
    for (const Popup* p : popups->OpenedPopups()) out.push_back(p->m_PopupType);
    return out;
  }
  // Listed in waiting order: the first entry is the next to open.
  std::vector<PopupType> Queue() const {
    std::vector<PopupType> out;
    for (const WaitingPopupItem& w : popups->waitingPopups) out.push_back(w.Type);
    return out;
  }
  bool BlockerShown() const { return popups->ObjBackBlocking->ActiveSelf(); }
  // A tap on the blocker, clear of the panel in the middle.
  // A top corner: a panel that slides up from below still covers the bottom.
  static void TapBlocker() {
    engine::Engine::StepFrames(popuptest::kSettleFrames);
    // Screen y grows upward, so Height() - 20 lies 20 below the top edge.
    popuptest::TapAt({20, static_cast<float>(engine::Screen::Height()) - 20});
  }
  // Views still on screen under the popup parent, the blocker left out.
  int ViewsShown() const {
    // Counts what hangs under the parent and not what the stack says, so it finds a view that left
    // the stack but stayed on screen.
    int n = 0;
    for (size_t i = 0; i < popups->ParentPopupGroup->ChildCount(); ++i) {
      const GameObject* child = popups->ParentPopupGroup->Child(i);
      if (child != popups->ObjBackBlocking && child->ActiveSelf() && !child->IsDestroying()) ++n;
    }
    return n;
  }
};

}  // namespace

// Add returns true only when the request was put in the queue. False covers the rest: opened at
// once, already waiting, already current, or a kind without a view.
TEST_F(PopupManagerTest, AddOpensAtOnceOnAnEmptyStackQueuesBehindAnOpenOneAndOncePerKind) {
  EXPECT_FALSE(popups->Add(PopupType::PopupGameQuit));
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupGameQuit});
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupGameQuit);
  EXPECT_TRUE(popups->Add(PopupType::PopupSetting));
  EXPECT_FALSE(popups->Add(PopupType::PopupSetting));   // already waits
  EXPECT_FALSE(popups->Add(PopupType::PopupGameQuit));  // already current
  EXPECT_FALSE(popups->Add(PopupType::PopupFortuneCookie));  // no view
  EXPECT_EQ(Queue(), std::vector<PopupType>{PopupType::PopupSetting});
  EXPECT_EQ(popups->Open(PopupType::PopupFortuneCookie), nullptr);
  // A second open of the current kind gives the open popup back, unchanged.
  Popup* quit = popups->CurrentPopupObject();
  // Asks for the open kind with closing by the blocker turned off. The same popup comes back and
  // the flag it was opened with stays true, so a repeated open cannot alter a popup in use.
  EXPECT_EQ(popups->Open(PopupType::PopupGameQuit, false), quit);
  EXPECT_TRUE(quit->enableBackBlockingClose);
}

// GameQuit is open while Setting and then ShopCoin wait. Each close empties the stack and lets in
// exactly one request, so Setting comes first and ShopCoin keeps waiting until Setting closes too.
TEST_F(PopupManagerTest, WaitingRequestsOpenFirstInFirstOutOnePerEmptying) {
  popups->Open(PopupType::PopupGameQuit);
  ASSERT_TRUE(popups->Add(PopupType::PopupSetting));
  ASSERT_TRUE(popups->Add(PopupType::PopupShopCoin));
  ASSERT_TRUE(Press(PopupType::PopupGameQuit, "ButtonClose"));
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupSetting});
  EXPECT_EQ(Queue(), std::vector<PopupType>{PopupType::PopupShopCoin});
  ASSERT_TRUE(Press(PopupType::PopupSetting, "ButtonOK"));
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupShopCoin});
  EXPECT_TRUE(Queue().empty());
  ASSERT_TRUE(Press(PopupType::PopupShopCoin, "ButtonClose"));
  EXPECT_TRUE(Stack().empty());
  // With the stack and the queue both empty, the current kind goes back to PopupNone and the
  // blocker is taken down.
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupNone);
  EXPECT_FALSE(BlockerShown());
}

// Presses each answer of the yes/no popup and notes which action ran and whether a popup was still
// open at that moment.
TEST_F(PopupManagerTest, AnswersCloseFirstThenRunTheirActionUnlessHeld) {
  struct Case {
    const char* button;
    bool holdOK, holdNegative;
    bool stillOpen;
  };
  // Holding keeps the popup open through its answer's action. OK and No each have a flag of their
  // own, and the last row sets both to show that neither affects the close button.
  const Case cases[] = {
      {"ButtonOK", false, false, false},    {"ButtonOK", true, false, true},
      {"ButtonNo", false, false, false},    {"ButtonNo", false, true, true},
      {"ButtonClose", true, true, false},  // close is never held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.holdOK ? " holdOK" : "") + (c.holdNegative ? " holdNegative" : ""));
    // A held case leaves its popup open. Opening the same kind again would hand that one back with
    // the earlier case's actions and flags, so it is cleared first, without running its close
    // action.
    popups->CloseAllPopup(false);
    std::vector<std::string> ran;
    bool openWhileRunning = false;
    // Makes an action that writes down its name and whether a popup is open while it runs. The
    // name is captured by copy because the parameter is gone once this function returns; the rest
    // refers to variables that last for the whole case.
    const auto record = [&](const char* what) {
      return [&, what] {
        ran.push_back(what);
        openWhileRunning = popups->IsOpenPopupNow();
      };
    };
    popups->Open(PopupType::PopupCommonYesNo, true, record("close"), record("ok"), record("negative"), c.holdOK,
                 c.holdNegative);
    ASSERT_TRUE(Press(PopupType::PopupCommonYesNo, c.button));
    const std::string expected = std::string(c.button) == "ButtonOK" ? "ok"
                                 : std::string(c.button) == "ButtonNo" ? "negative"
                                                                       : "close";
    // Exactly one action may run. An OK that also ran the close action would leave two entries
    // here.
    EXPECT_EQ(ran, std::vector<std::string>{expected});
    // The order is proved from inside the action: false means the popup had already left the stack
    // when its action ran.
    EXPECT_EQ(openWhileRunning, c.stillOpen);
    EXPECT_EQ(popups->IsOpenPopupNow(), c.stillOpen);
  }
}

// Two popups share one blocker, so it has to move between them as the upper one opens and closes.
TEST_F(PopupManagerTest, AnOverlappingPopupLiesOnTheBlockerWhichGoesBackToTheBottomWhenItCloses) {
  // Opened with closing by the blocker turned off, which the last tap of the test relies on.
  Popup* below = popups->Open(PopupType::PopupGameQuit, false);
  // The final true asks for the overlapping layout; the three flags before it stay false.
  Popup* over = popups->Open(PopupType::PopupSetting, true, {}, {}, {}, false, false, false, true);
  const int blocker = popups->ObjBackBlocking->SiblingIndex();
  // Siblings draw in order, so standing one place before the upper popup puts the blocker just
  // behind it and over the lower one.
  EXPECT_EQ(blocker, over->gameObject()->SiblingIndex() - 1);
  EXPECT_GT(blocker, below->gameObject()->SiblingIndex());
  ASSERT_TRUE(Press(PopupType::PopupSetting, "ButtonClose"));
  EXPECT_EQ(popups->ObjBackBlocking->SiblingIndex(), 0);
  EXPECT_EQ(popups->CurrentPopupObject(), below);
  // The popup below has its own blocker setting again: no close by a tap.
  TapBlocker();
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupGameQuit});
}

// The final false asks for no blocking. That leaves the blocker untouched in both directions:
// still hidden if it was hidden, still shown if an earlier popup had raised it.
TEST_F(PopupManagerTest, AnOpenWithoutBlockingKeepsTheBlockerAsItIs) {
  popups->Open(PopupType::PopupGameQuit, true, {}, {}, {}, false, false, false, false, false, false);
  EXPECT_FALSE(BlockerShown());
  popups->CloseAllPopup(false);
  popups->Open(PopupType::PopupGameQuit);
  popups->Open(PopupType::PopupSetting, true, {}, {}, {}, false, false, false, false, false, false);
  EXPECT_TRUE(BlockerShown());
}

// Closing by the blocker takes the flag given to Open and the popup's own UseClosingByBlocker. The
// table runs all four combinations, and only true with true closes.
TEST_F(PopupManagerTest, ATapOnTheBlockerClosesOnlyWhenBothSwitchesAreOn) {
  struct Case {
    bool enableBackCloseButton, useClosingByBlocker, closes;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.enableBackCloseButton) + std::to_string(c.useClosingByBlocker));
    popups->CloseAllPopup(false);
    int closed = 0;
    Popup* popup = popups->Open(PopupType::PopupGameQuit, c.enableBackCloseButton, [&closed] { ++closed; });
    // This switch is not an argument of Open, so it is set on the popup before the tap.
    popup->UseClosingByBlocker = c.useClosingByBlocker;
    TapBlocker();
    // The close action must run once when the tap closes the popup, and not at all when the tap is
    // ignored.
    EXPECT_EQ(closed, c.closes ? 1 : 0);
    EXPECT_EQ(popups->IsOpenPopupNow(), !c.closes);
  }
}

// The closed event is opt-in for each popup through IsCloseEvent, and a listener must no longer
// find the view on screen when it hears of it.
TEST_F(PopupManagerTest, AMarkedPopupRaisesTheClosedEventWithItsKindAfterItsViewIsGone) {
  std::vector<PopupType> heard;
  // Starts as true, so the check below also fails if the listener never runs.
  bool viewShown = true;
  // A weak reference reads as null once the object is destroyed, so the listener can ask about a
  // view that may already be gone.
  engine::WeakRef<GameObject> shop;
  popups->eventPoupClose.AddListener([&](PopupType type) {
    heard.push_back(type);
    viewShown = shop.Get() != nullptr && shop->ActiveSelf();
  });
  popups->Open(PopupType::PopupSetting);  // not marked
  Popup* marked = popups->Open(PopupType::PopupShopCoin);
  marked->IsCloseEvent = true;
  shop = marked->gameObject();
  ASSERT_TRUE(Press(PopupType::PopupShopCoin, "ButtonClose"));
  EXPECT_EQ(heard, std::vector<PopupType>{PopupType::PopupShopCoin});
  EXPECT_FALSE(viewShown);
  // Closes the unmarked Setting popup that lay below; the count staying at 1 shows that it raised
  // nothing.
  popups->Close();
  EXPECT_EQ(heard.size(), 1u);
}

// Uses a small view registered for this test, with two list objects, and measures on the clock
// when each one first grows from zero scale.
TEST_F(PopupManagerTest, ListObjectsPopInOneAfterAnother) {
  engine::Templates::Register(PopupViews::TemplateName(PopupType::PopupRewardItems), [](GameObject& root) {
    engine::RectTransform::Of(&root)->SetSizeDelta({400, 400});
    auto* popup = root.AddComponent<Popup>();
    for (const char* name : {"First", "Second"}) {
      GameObject* item = GameObject::Create(name, &root);
      item->AddComponent<engine::Image>("ui/round");
      popup->ListTweenObjects.emplace_back(item);
    }
  });
  Popup* popup = popups->Open(PopupType::PopupRewardItems);
  ASSERT_NE(popup, nullptr);
  engine::Engine::Step();  // its first frame: the tweens start
  const double start = engine::Time::UnscaledTime();
  // Each object adds 0.1 s, so First waits 0.1, Second waits 0.2, and the total equals the last
  // one's delay.
  EXPECT_FLOAT_EQ(popup->totalListDelay, 0.2f);
  const GameObject* items[] = {popup->ListTweenObjects[0].Get(), popup->ListTweenObjects[1].Get()};
  // -1 stands for not moved yet. An object that never moves keeps it and fails the time checks.
  double firstMoved[2] = {-1, -1};
  // 50 frames of 0.02 s make one second, well past the 0.4 s at which the second object is due.
  for (int frame = 0; frame < 50; ++frame) {
    engine::Engine::Step();
    for (int i = 0; i < 2; ++i)
      if (firstMoved[i] < 0 && items[i]->LocalScale().x != 0) firstMoved[i] = engine::Time::UnscaledTime() - start;
  }
  // 0.1 and 0.2 seconds, plus 0.2 for the view's own scale-in; one frame is 0.02.
  EXPECT_NEAR(firstMoved[0], 0.3, 0.021);
  // The tolerance is one frame and a little more, since a movement can only be noticed at a
  // frame's end.
  EXPECT_NEAR(firstMoved[1], 0.4, 0.021);
}

// A view's tween that counts the frames it played.
class CountingTween : public engine::UITweener {
 public:
  int frames = 0;

 protected:
  void OnUpdate(float, bool) override { ++frames; }
};

// Opening a view must play the tweens in its open list to the end and only reset those in its
// close list, so that they are ready for the closing.
TEST_F(PopupManagerTest, AViewsOpenTweenListPlaysFromItsStartWhenTheViewOpens) {
  engine::Templates::Register(PopupViews::TemplateName(PopupType::PopupRewardItems), [](GameObject& root) {
    engine::RectTransform::Of(&root)->SetSizeDelta({400, 400});
    root.AddComponent<Popup>();
    auto* opening = GameObject::Create("Opening", &root)->AddComponent<CountingTween>();
    // 0.1 s is 5 frames, so the 10 frames run below are enough for it to finish.
    opening->duration = 0.1f;
    auto* closing = GameObject::Create("Closing", &root)->AddComponent<CountingTween>();
    auto* list = root.AddComponent<UITweenList>();
    list->m_listTweenOpen = {opening};
    list->m_listTweenClose = {closing};
  });
  Popup* popup = popups->Open(PopupType::PopupRewardItems);
  ASSERT_NE(popup, nullptr);
  // The pointers made in the template belong to its builder function, so the opened view's tweens
  // are looked up by name.
  auto* opening = popuptest::FindDeep(popup->gameObject(), "Opening")->GetComponent<CountingTween>();
  auto* closing = popuptest::FindDeep(popup->gameObject(), "Closing")->GetComponent<CountingTween>();
  engine::Engine::StepFrames(10);
  EXPECT_EQ(opening->Factor(), 1);  // played to its end
  EXPECT_FALSE(opening->Enabled());
  EXPECT_EQ(closing->Factor(), 0);  // put at its start, not played
  EXPECT_FALSE(closing->Enabled());
}

// A popup's scale-in raises the target frame rate, and its end lowers it again in the game scene.
TEST_F(PopupManagerTest, TheFrameRateIsHighWhileAPopupScalesInAndLowAfterwardsInTheGameScene) {
  SceneControlManager::CurrentSceneType = SceneType::Game;
  // Starting from the low rate makes the rise visible; starting at FPS, the first check would pass
  // even if nothing had changed it.
  engine::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  popups->Open(PopupType::PopupGameQuit);
  engine::Engine::Step();
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::FPS);
  engine::Engine::StepFrames(25);  // 0.5 s > 0.4 s
  EXPECT_EQ(engine::Time::TargetFrameRate(), GlobalSetting::LOW_FPS);
}

// An empty argument means "leave the view's own text", so each call here passes one real text and
// one empty one.
TEST_F(PopupManagerTest, CommonPopupsShowTheGivenTextsAndKeepTheirOwnForAnEmptyOne) {
  auto* alarm = dynamic_cast<PopupCommon*>(popups->OpenCommonPopup(PopupType::PopupCommonAlarm, "Error", ""));
  ASSERT_NE(alarm, nullptr);
  EXPECT_EQ(alarm->TextTitle->text, "Error");
  EXPECT_FALSE(alarm->TextMessage == nullptr);
  // Copied out now, because the label goes away with its view when the popup closes.
  const std::string own = alarm->TextMessage->text;
  popups->CloseAllPopup(false);
  // Null does not mean that nothing opened: the popup is on the stack, as the next line checks,
  // but it has no title and message of the common kind to fill. It therefore has to be closed
  // before the next step.
  EXPECT_EQ(popups->OpenCommonPopup(PopupType::PopupGameQuit, "t", "m"), nullptr);  // not a common view
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupGameQuit);
  popups->CloseAllPopup(false);
  auto* info = dynamic_cast<PopupCommon*>(popups->OpenCommonPopup(PopupType::PopupCommonInfo, "", "Hello"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->TextMessage->text, "Hello");
  EXPECT_EQ(own, "");
}

// Popups have their own camera, and their parent lives in the persistent scene, so loading another
// scene does not take them away.
TEST_F(PopupManagerTest, PopupsDrawThroughThePopupCameraOverTheSceneCameras) {
  engine::Camera* camera = popups->PopupCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->depth, 10);
  popups->Open(PopupType::PopupGameQuit);
  auto* title = Find(PopupType::PopupGameQuit)->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(popups->ParentPopupGroup->GetScene(), &engine::SceneManager::Persistent());
}

// Mends: closing everything leaves nothing on screen and keeps the queue;
// a view destroyed outside Close is dropped from the stack when met.
TEST_F(PopupManagerTest, CloseAllLeavesNoViewOnScreenAndTheWaitingRequestsQueued) {
  // The close action opens another popup while everything is being closed, so clearing only the
  // popups present at the start would leave ShopCoin behind.
  popups->Open(PopupType::PopupGameQuit, true, [this] { popups->Open(PopupType::PopupShopCoin); });
  ASSERT_TRUE(popups->Add(PopupType::PopupSetting));
  popups->CloseAllPopup(true);  // the close action opens another popup meanwhile
  EXPECT_TRUE(Stack().empty());
  // Asked apart from the stack, because an empty stack alone does not show that the views are
  // gone.
  EXPECT_EQ(ViewsShown(), 0);
  EXPECT_EQ(popups->CurrentPopupObject(), nullptr);
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupNone);
  EXPECT_FALSE(BlockerShown());
  // CloseAllPopup empties the stack without letting the next request in, unlike an ordinary close.
  // Setting waits until another popup has opened and closed.
  EXPECT_EQ(Queue(), std::vector<PopupType>{PopupType::PopupSetting});
  // The next popup to close lets the waiting one in.
  popups->Open(PopupType::PopupGameQuit);
  ASSERT_TRUE(Press(PopupType::PopupGameQuit, "ButtonClose"));
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupSetting});
}

// Destroys views directly, past Close, and expects the manager to notice: first with another popup
// below, then with the stack running empty.
TEST_F(PopupManagerTest, AViewDestroyedOutsideCloseIsDroppedFromTheStackWhenMet) {
  Popup* below = popups->Open(PopupType::PopupGameQuit);
  Popup* top = popups->Open(PopupType::PopupSetting);
  ASSERT_TRUE(popups->Add(PopupType::PopupShopCoin));
  GameObject::Destroy(top->gameObject());
  // Lets the destruction go through, so the manager meets a dead entry on top of the stack.
  engine::Engine::Step();
  EXPECT_EQ(popups->CurrentPopupObject(), below);
  EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupGameQuit);
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupGameQuit});
  GameObject::Destroy(below->gameObject());
  // The second frame gives the manager time to see the empty stack and open the waiting request.
  engine::Engine::StepFrames(2);
  // The stack emptied: the waiting request came in.
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupShopCoin});
  popups->Close();
  EXPECT_TRUE(Stack().empty());
}

// Opens each listed kind on its own and expects a first label with text, a way to answer, and a
// close button that runs the close action once. A new kind added to the list is covered without a
// change here, unless it needs an exception.
TEST_F(PopupManagerTest, EveryKindWithAViewShowsItsTitleAndClosesByItsCloseButton) {
  // The list client's popup shows only with the promoted title's banner.
  popuptest::LoadPromotionList();
  const std::vector<PopupType> kinds = popups->m_PopupList->listPopupType;
  // Guards the loop: with an empty or shortened list it would pass while checking little or
  // nothing.
  ASSERT_GE(kinds.size(), 40u);
  for (PopupType type : kinds) {
    SCOPED_TRACE(std::string(PopupTypeName(type)));
    // The goal banner closes on its own schedule (its own tests).
    if (type == PopupType::PopupGameMessageStart) continue;
    // The bonus boxes show their close button once a box has opened (their own tests).
    if (type == PopupType::PopupBonusLevelClearReward) continue;
    // The spins show theirs once a spin has landed, or on a paid day (their own tests).
    if (type == PopupType::PopupEventDailySpinReward || type == PopupType::PopupSeansonSpinEventBlackFriday ||
        type == PopupType::PopupSeansonSpinEventChristmas || type == PopupType::PopupSeansonSpinEventValentine)
      continue;
    int closed = 0;
    Popup* popup = popups->Open(type, true, [&closed] { ++closed; });
    ASSERT_NE(popup, nullptr);
    // Gives the view its first frame, so texts that are filled in then are there to read.
    engine::Engine::Step();
    const auto labels = popup->gameObject()->GetComponentsInChildren<engine::Text>();
    ASSERT_FALSE(labels.empty());
    EXPECT_NE(labels.front()->text, "");  // the title
    // The item store and the coin shops answer by their rows' buy buttons, the
    // packs and the sale by their own, the slot machine by its spin buttons (their own tests).
    if (type != PopupType::PopupInGameItemStore && type != PopupType::PopupShopCoin &&
        type != PopupType::PopupCoinDoubleShop && type != PopupType::PopupSlotGame &&
        popuptest::FindDeep(popup->gameObject(), "ButtonBuy") == nullptr) {
      // Reached only by kinds outside the exceptions that have no ButtonBuy, so the answer must be
      // a ButtonOK.
      EXPECT_NE(popuptest::FindDeep(popup->gameObject(), "ButtonOK"), nullptr);
    }
    ASSERT_TRUE(Press(type, "ButtonClose"));
    EXPECT_EQ(closed, 1);
    // A booster's pack leads on to the booster's store.
    const bool boosterPack = type == PopupType::PopupBoosterPackCandyPack || type == PopupType::PopupBoosterPackHammer ||
                             type == PopupType::PopupBoosterPackHBomb || type == PopupType::PopupBoosterPackVBomb;
    // The store opens as a result of the close, so it is checked and then cleared; otherwise the
    // next kind would open on top of it.
    if (boosterPack) {
      EXPECT_EQ(popups->CurrentPopupType, PopupType::PopupInGameItemStore);
      popups->CloseAllPopup(false);
    }
    EXPECT_FALSE(popups->IsOpenPopupNow());
  }
}

// The open popup must survive the load, and so must the queue behind it, which is shown by closing
// the one and seeing the other come in.
TEST_F(PopupManagerTest, PopupsAndWaitingRequestsOutliveASceneChange) {
  engine::SceneManager::Register("Other", [](engine::Scene&) { GameObject::Create("Thing"); });
  popups->Open(PopupType::PopupGameQuit);
  ASSERT_TRUE(popups->Add(PopupType::PopupSetting));
  engine::SceneManager::Load("Other");
  // The frames let the scene change go through before the stack is read.
  engine::Engine::StepFrames(2);
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupGameQuit});
  ASSERT_TRUE(Press(PopupType::PopupGameQuit, "ButtonClose"));
  EXPECT_EQ(Stack(), std::vector<PopupType>{PopupType::PopupSetting});
}
