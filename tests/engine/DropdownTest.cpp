#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/Text.h"
#include "UiTestSupport.h"

using engine::Dropdown;
using engine::Engine;
using engine::GameObject;
using engine::Vec2;

namespace {

// A 300 x 60 dropdown of three options; each row of its list is as tall.
class DropdownTest : public UiFixture {
 protected:
  Dropdown* Make(Vec2 at) {
    GameObject* go = Element("dropdown", Overlay("canvas")->gameObject(), at, {300, 60});
    auto* d = go->AddComponent<Dropdown>();
    d->options = {"Easy", "Normal", "Hard"};
    d->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    Engine::Step();
    return d;
  }
  static std::string Caption(Dropdown* d) { return d->captionText->text; }

  std::vector<int> changes;
};

}  // namespace

TEST_F(DropdownTest, ATapOpensTheListOverOtherUiAndAnOptionTapChoosesAndCloses) {
  Dropdown* d = Make({0, 0});
  EXPECT_EQ(Caption(d), "Easy");
  // A button on a later overlay covers the place where the list opens.
  int coverTaps = 0;
  GameObject* cover = Element("cover", Overlay("over", 100)->gameObject(), {0, -200}, {720, 300});
  cover->AddComponent<engine::Button>()->onClick.AddListener([&] { ++coverTaps; });

  Click(kCentre);
  ASSERT_TRUE(d->IsExpanded());
  // Rows below the dropdown: the third one's middle is 150 below the dropdown's.
  Click({kCentre.x, kCentre.y - 30 - 60 * 2 - 30});
  EXPECT_EQ(coverTaps, 0);
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->Value(), 2);
  EXPECT_EQ(Caption(d), "Hard");
  EXPECT_EQ(changes, std::vector<int>{2});

  // The same option again changes nothing.
  Click(kCentre);
  const engine::WeakRef<GameObject> list = d->List();
  ASSERT_NE(list.Get(), nullptr);
  Click({kCentre.x, kCentre.y - 30 - 60 * 2 - 30});
  EXPECT_EQ(changes, std::vector<int>{2});
  Engine::Step();
  EXPECT_EQ(list.Get(), nullptr);  // gone with its rows
}

TEST_F(DropdownTest, ATapOutsideClosesTheListWithoutAChoice) {
  Dropdown* d = Make({0, 0});
  Click(kCentre);
  ASSERT_TRUE(d->IsExpanded());
  Click({50, 1200});
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->Value(), 0);
  EXPECT_TRUE(changes.empty());
  Click(kCentre);  // and a second tap on the dropdown closes it too
  Click(kCentre);
  EXPECT_FALSE(d->IsExpanded());
}

TEST_F(DropdownTest, NearTheBottomTheListOpensAbove) {
  Dropdown* d = Make({0, -600});  // its bottom edge 10 above the screen's
  Click({kCentre.x, kCentre.y - 600});
  ASSERT_TRUE(d->IsExpanded());
  // The options keep their order: the last one sits right above the dropdown.
  Click({kCentre.x, kCentre.y - 600 + 30 + 30});
  EXPECT_EQ(d->Value(), 2);
  EXPECT_FALSE(d->IsExpanded());
  Click({kCentre.x, kCentre.y - 600});
  Click({kCentre.x, kCentre.y - 600 + 30 + 60 * 2 + 30});
  EXPECT_EQ(d->Value(), 0);
}

TEST_F(DropdownTest, SettingTheValueNotifiesOnlyOnAChange) {
  Dropdown* d = Make({0, 0});
  struct Step {
    int set;
    bool notify;
    int value;
    std::vector<int> changes;
  };
  const Step steps[] = {
      {0, true, 0, {}},   {1, true, 1, {1}},    {1, true, 1, {1}},
      {2, false, 2, {1}}, {7, true, 2, {1}},    {-3, true, 0, {1, 0}},
  };
  for (const Step& s : steps) {
    if (s.notify) {
      d->SetValue(s.set);
    } else {
      d->SetValueWithoutNotify(s.set);
    }
    EXPECT_EQ(d->Value(), s.value) << s.set;
    EXPECT_EQ(changes, s.changes) << s.set;
    EXPECT_EQ(Caption(d), d->options[static_cast<size_t>(s.value)]) << s.set;
  }
  d->options = {"One"};
  d->RefreshShownValue();
  EXPECT_EQ(Caption(d), "One");
}

TEST_F(DropdownTest, ALongListShowsTheRowsThatFitAndScrollsFromTheChosenOne) {
  Dropdown* d = Make({0, 0});
  d->options.clear();
  for (int i = 0; i < 50; ++i) d->options.push_back("LEVEL " + std::to_string(i + 1));
  d->RefreshShownValue();
  // 610 below the dropdown hold ten rows; row r of those shown has its middle here.
  const auto row = [](int r) { return Vec2{kCentre.x, kCentre.y - 30 - 60.0f * static_cast<float>(r) - 30}; };

  Click(kCentre);
  ASSERT_TRUE(d->IsExpanded());
  Click(row(3));
  EXPECT_EQ(d->Value(), 3);

  Click(kCentre);  // opens with the chosen option on top
  Click(row(1));
  EXPECT_EQ(d->Value(), 4);

  Click(kCentre);
  engine::Input::QueueMouseMove(row(5));
  engine::Input::QueueMouseWheel({0, -2});  // two rows down
  Engine::Step();
  Click(row(0));
  EXPECT_EQ(d->Value(), 6);

  // Near the end the last row sits at the bottom of the list.
  d->SetValue(47);
  Click(kCentre);
  Click(row(9));
  EXPECT_EQ(d->Value(), 49);

  // A row scrolled out of the list is not there to tap: over the dropdown
  // itself only the outside of the list answers, and closes it.
  Click(kCentre);
  Click(kCentre);
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->Value(), 49);

  // Dragging the rows scrolls them and chooses nothing.
  d->SetValue(0);
  Click(kCentre);
  const engine::Vec2 from = row(8);
  Down(from);
  MoveTo(from + Vec2{0, 60});
  MoveTo(from + Vec2{0, 180});
  Up(from + Vec2{0, 180});
  EXPECT_TRUE(d->IsExpanded());
  EXPECT_EQ(d->Value(), 0);
  Engine::StepFrames(120);  // any glide ends
  Click(row(0));
  EXPECT_GE(d->Value(), 3);
}
