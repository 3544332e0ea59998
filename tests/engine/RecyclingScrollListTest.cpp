#include <map>
#include <vector>

#include "engine/RecyclingScrollList.h"
#include "engine/ScrollRect.h"
#include "UiTestSupport.h"

using engine::Engine;
using engine::GameObject;
using engine::RectTransform;
using engine::RecyclingScrollList;
using engine::ScrollRect;

namespace {

// A row view that notes every index it is given.
class RowProbe : public engine::Component, public engine::IRecyclingListItem {
 public:
  std::vector<int> told;
  void onUpdateItem(int index) override { told.push_back(index); }
};

// A 400 x 400 view with rows of 100 hanging from its content's top edge.
class RecyclingScrollListTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    made = 0;
    GameObject* viewObject = Element("list", Overlay("canvas")->gameObject(), {0, 0}, {400, 400});
    scroll = viewObject->AddComponent<ScrollRect>();
    content = RectTransform::Of(Element("content", viewObject, {0, 0}, {400, 0}));
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    list = viewObject->AddComponent<RecyclingScrollList>();
    list->itemHeight = 100;
    list->makeItem = [this](GameObject* parent) {
      GameObject* row = Element("row", parent, {0, 0}, {0, 100});
      row->AddComponent<RowProbe>();
      ++made;
      return row;
    };
  }
  // Row index shown by each made view (-1 for an idle one), by view.
  std::map<int, const RowProbe*> Shown() {
    std::map<int, const RowProbe*> out;
    for (int i = 0; i < list->TotalItemCount(); ++i)
      if (GameObject* view = list->ViewFor(i)) out[i] = view->GetComponent<RowProbe>();
    return out;
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  RecyclingScrollList* list = nullptr;
  int made = 0;
};

}  // namespace

TEST_F(RecyclingScrollListTest, MakesOnlyTheRowsInViewAndSizesTheContentForAll) {
  struct Case {
    int total;
    int views;  // a view's worth plus one, or every row when fewer
  };
  for (const Case c : {Case{200, 5}, Case{3, 3}, Case{0, 0}}) {
    SCOPED_TRACE(c.total);
    TearDown();
    SetUp();
    list->SetTotalItemCount(c.total);
    EXPECT_EQ(made, c.views);
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 100.0f * static_cast<float>(c.total));
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), static_cast<size_t>(c.views));
    for (const auto& [index, row] : shown) {
      EXPECT_EQ(row->told, std::vector<int>{index});
      // Row i hangs i rows below the content's top edge.
      EXPECT_FLOAT_EQ(RectTransform::Of(row->gameObject())->AnchoredPosition().y, -100.0f * static_cast<float>(index));
    }
  }
}

TEST_F(RecyclingScrollListTest, ScrollingHandsTheRowsThatLeftToTheRowsComingIn) {
  list->SetTotalItemCount(200);
  ASSERT_EQ(made, 5);
  const RowProbe* first = list->ViewFor(0)->GetComponent<RowProbe>();
  const RowProbe* third = list->ViewFor(2)->GetComponent<RowProbe>();
  // At rest first (frames the list and the scroll view skip), then moved
  // two and a half rows up from outside: rows 2 to 6 are in view.
  Engine::StepFrames(5);
  content->SetAnchoredPosition({0, 250});
  Engine::Step();
  EXPECT_EQ(made, 5);
  for (int i = 2; i <= 6; ++i) EXPECT_NE(list->ViewFor(i), nullptr) << i;
  EXPECT_EQ(list->ViewFor(0), nullptr);
  // A row still in view keeps its view and is not told again.
  EXPECT_EQ(third->told, std::vector<int>{2});
  EXPECT_EQ(first->told.size(), 2u);
  EXPECT_GE(first->told.back(), 5);

  // Far down, and back to the top by a drag: still five views.
  content->SetAnchoredPosition({0, 19600});
  Engine::Step();
  EXPECT_NE(list->ViewFor(199), nullptr);
  EXPECT_NE(list->ViewFor(196), nullptr);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  content->SetAnchoredPosition({0, 150});
  Engine::Step();
  Down(kCentre);
  for (int i = 1; i <= 10; ++i) MoveTo({kCentre.x, kCentre.y - 30.0f * static_cast<float>(i)});
  Up({kCentre.x, kCentre.y - 300});
  Engine::Step();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
  EXPECT_NE(list->ViewFor(0), nullptr);
  EXPECT_EQ(made, 5);
  EXPECT_EQ(list->ViewCount(), 5u);
}

TEST_F(RecyclingScrollListTest, FewerRowsHideTheViewsLeftOverAndRefreshTellsEveryRowAgain) {
  list->SetTotalItemCount(200);
  list->SetTotalItemCount(2);
  EXPECT_EQ(made, 5);
  ASSERT_EQ(Shown().size(), 2u);
  size_t active = 0;
  for (size_t i = 0; i < content->gameObject()->ChildCount(); ++i)
    active += content->gameObject()->Child(i)->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 2u);
  const RowProbe* row = list->ViewFor(1)->GetComponent<RowProbe>();
  const size_t before = row->told.size();
  list->Refresh();
  ASSERT_EQ(row->told.size(), before + 1);
  EXPECT_EQ(row->told.back(), 1);
}
