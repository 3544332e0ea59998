/*
 * Builds small UI trees under an overlay canvas, steps the engine and checks where rows, columns
 * and grids put their children and what size they end up. Layout happens inside a frame, so a test
 * sets up the tree or makes a change, steps, and then reads the result. Positions are measured
 * from the parent's top-left corner with y growing downward. Besides plain placement, the tests
 * cover when a group lays out again, how nested groups that size themselves settle, and how many
 * passes a change costs.
 */
#include <functional>
#include <vector>

#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"
#include "UiTestSupport.h"

using engine::ContentSizeFitter;
using engine::Engine;
using engine::GameObject;
using engine::GridLayoutGroup;
using engine::HorizontalLayoutGroup;
using engine::HorizontalOrVerticalLayoutGroup;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;
using engine::VerticalLayoutGroup;

namespace {

class LayoutGroupTest : public UiFixture {
 protected:
  // A 300 x 200 panel with three children of 50x20, 80x30 and 40x10.
  GameObject* Panel() {
    // The canvas is the panel's parent, so destroying panel->Parent() clears away the whole tree.
    GameObject* panel = Element("panel", Overlay("canvas")->gameObject(), {0, 0}, {300, 200});
    const Vec2 sizes[] = {{50, 20}, {80, 30}, {40, 10}};
    for (int i = 0; i < 3; ++i) Element("c" + std::to_string(i), panel, {0, 0}, sizes[i]);
    return panel;
  }
  static Vec2 Size(GameObject* go) {
    const engine::Rect r = RectTransform::Of(go)->Rect();
    return {r.width, r.height};
  }
};

// The tolerance is needed because some expected values are thirds of a width and have no exact
// float form.
void ExpectNear(Vec2 got, Vec2 want, const char* what, int child) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what << " child " << child;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what << " child " << child;
}

}  // namespace

TEST_F(LayoutGroupTest, RowsAndColumnsPlaceChildrenByPaddingSpacingAlignmentAndExpansion) {
  struct Case {
    const char* what;
    bool vertical;
    // Order is left, right, top, bottom: {10, 0, 5, 0} puts the first child at (10, 5).
    engine::RectOffset padding;
    float spacing;
    TextAnchor align;
    // Control lets the group set the child's size; expand hands spare room to the children's
    // slots. With expand alone the slot grows and the child keeps its size inside it.
    bool controlW, controlH, expandW, expandH;
    Vec2 topLeft[3];
    Vec2 size[3];
  };
  // The children's widths add up to 170, so a 300 wide row has 130 to spare, split three ways.
  const float third = 130.0f / 3;
  // Centred column: heights total 60, so it starts at (200 - 60) / 2 = 70, and the 50 wide child
  // sits at (300 - 50) / 2 = 125. Lower right row: 170 plus two gaps of 5 is 180, so it starts at
  // 300 - 180 = 120, and the 20 high child has its top at 200 - 20 = 180.
  const Case cases[] = {
      {"column, padded, spaced", true, {10, 0, 5, 0}, 4, TextAnchor::UpperLeft, false, false, false, false,
       {{10, 5}, {10, 29}, {10, 63}}, {{50, 20}, {80, 30}, {40, 10}}},
      {"column, centred", true, {}, 0, TextAnchor::MiddleCenter, false, false, false, false,
       {{125, 70}, {110, 90}, {130, 120}}, {{50, 20}, {80, 30}, {40, 10}}},
      {"column, widths stretched", true, {10, 10, 0, 0}, 0, TextAnchor::UpperLeft, true, false, true, false,
       {{10, 0}, {10, 20}, {10, 50}}, {{280, 20}, {280, 30}, {280, 10}}},
      {"row, lower right", false, {}, 5, TextAnchor::LowerRight, false, false, false, false,
       {{120, 180}, {175, 170}, {260, 190}}, {{50, 20}, {80, 30}, {40, 10}}},
      {"row, spare width shared", false, {}, 0, TextAnchor::UpperLeft, true, true, true, true,
       {{0, 0}, {50 + third, 0}, {130 + 2 * third, 0}}, {{50 + third, 200}, {80 + third, 200}, {40 + third, 200}}},
      {"row, slots expanded, sizes kept", false, {}, 0, TextAnchor::UpperCenter, false, false, true, false,
       {{third / 2, 0}, {50 + third + third / 2, 0}, {130 + 2 * third + third / 2, 0}},
       {{50, 20}, {80, 30}, {40, 10}}},
  };
  for (const Case& c : cases) {
    GameObject* panel = Panel();
    // The two groups are sibling types, so one branch must be cast to the shared base for the
    // conditional to have a single type.
    HorizontalOrVerticalLayoutGroup* g = c.vertical
                                             ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                   panel->AddComponent<VerticalLayoutGroup>())
                                             : panel->AddComponent<HorizontalLayoutGroup>();
    g->padding = c.padding;
    g->spacing = c.spacing;
    g->childAlignment = c.align;
    g->childControlWidth = c.controlW;
    g->childControlHeight = c.controlH;
    g->childForceExpandWidth = c.expandW;
    g->childForceExpandHeight = c.expandH;
    Engine::Step();
    for (int i = 0; i < 3; ++i) {
      ExpectNear(TopLeftInParent(panel->Child(i)), c.topLeft[i], c.what, i);
      ExpectNear(Size(panel->Child(i)), c.size[i], c.what, i);
    }
    // Takes the canvas along, so the next case starts without this one's tree.
    GameObject::DestroyImmediate(panel->Parent());
  }
}

TEST_F(LayoutGroupTest, LaysOutAgainOnlyWhenChildrenComeGoOrResize) {
  GameObject* panel = Panel();
  auto* g = panel->AddComponent<VerticalLayoutGroup>();
  g->spacing = 10;
  Engine::Step();
  EXPECT_EQ(TopLeftInParent(panel->Child(2)), (Vec2{0, 70}));

  // Nothing changed: no pass, so a hand-placed child stays where it was put.
  panel->Child(0)->SetLocalPosition({5, 5, 0});
  // Several frames, so that a late or periodic pass would show as well.
  Engine::StepFrames(3);
  EXPECT_EQ(panel->Child(0)->LocalPosition().x, 5);

  // The pass this causes also pulls the hand-placed child back to the top; the third child moves
  // to 40 + 10 + 30 + 10 = 90.
  RectTransform::Of(panel->Child(0))->SetSizeDelta({50, 40});  // resized
  Engine::Step();
  EXPECT_EQ(TopLeftInParent(panel->Child(0)), (Vec2{0, 0}));
  EXPECT_EQ(TopLeftInParent(panel->Child(2)), (Vec2{0, 90}));

  // The gap goes with the child: 40 + 10 = 50.
  panel->Child(1)->SetActive(false);  // inactive children take no place
  Engine::Step();
  EXPECT_EQ(TopLeftInParent(panel->Child(2)), (Vec2{0, 50}));

  // Still active, but left out of the layout, so the third child becomes the first one placed.
  panel->Child(0)->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  g->SetDirty();
  Engine::Step();
  EXPECT_EQ(TopLeftInParent(panel->Child(2)), (Vec2{0, 0}));

  // Follows the 10 high third child and one gap: 10 + 10 = 20.
  Element("added", panel, {0, 0}, {10, 10});
  Engine::Step();
  EXPECT_EQ(TopLeftInParent(panel->Child(3)), (Vec2{0, 20}));

  // Destroy takes effect at the end of the frame, so the first step still has the child and the
  // second lays out without it. The added child then moves down to index 2.
  GameObject::Destroy(panel->Child(2));
  Engine::StepFrames(2);
  EXPECT_EQ(TopLeftInParent(panel->Child(2)), (Vec2{0, 0}));
}

TEST_F(LayoutGroupTest, GridFillsRowsByColumnCountOrByWhatFitsTheWidth) {
  struct Case {
    const char* what;
    GridLayoutGroup::Constraint constraint;
    int count;
    Vec2 fifth;      // top-left of the fifth child
    Vec2 preferred;  // the grid's preferred size
  };
  // Cells advance by 110 across and 55 down from (5, 5). With two columns the fifth cell opens the
  // third row, at 5 + 2 * 55 = 115. In one row it is four steps along, at 5 + 4 * 110 = 445.
  // Flexible has 330 - 10 = 320 inside the padding, exactly three cells and two gaps, so the fifth
  // is second in the second row.
  const Case cases[] = {
      {"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, {5, 115}, {220, 170}},
      {"one row", GridLayoutGroup::Constraint::FixedRowCount, 1, {445, 5}, {550, 60}},
      {"as many as fit 330", GridLayoutGroup::Constraint::Flexible, 0, {115, 60}, {330, 115}},
  };
  for (const Case& c : cases) {
    GameObject* grid = Element("grid", Overlay("canvas")->gameObject(), {0, 0}, {330, 400});
    // Made at a size unlike the cell size, so the size check proves that the grid resized them.
    for (int i = 0; i < 5; ++i) Element("cell", grid, {0, 0}, {7, 7});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding = {5, 5, 5, 5};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    Engine::Step();
    EXPECT_EQ(TopLeftInParent(grid->Child(4)), c.fifth) << c.what;
    EXPECT_EQ(Size(grid->Child(4)), (Vec2{100, 50})) << c.what;
    EXPECT_EQ(g->PreferredSize(), c.preferred) << c.what;
    GameObject::DestroyImmediate(grid->Parent());
  }
}

TEST_F(LayoutGroupTest, FittedContentGrowsWithItsRowsAndNestedRowsSettleInOneFrame) {
  GameObject* content = Element("content", Overlay("canvas")->gameObject(), {0, 0}, {400, 0});
  // With the pivot on the top edge, a change of height moves the bottom edge.
  RectTransform::Of(content)->SetPivot({0.5f, 1});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->padding = {0, 0, 10, 10};
  column->spacing = 5;
  auto* fit = content->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Engine::Step();
  // With no rows, the height is the padding alone: 10 + 10.
  EXPECT_EQ(Size(content), (Vec2{400, 20}));

  // Each row is a fitted row of icons itself.
  auto addRow = [&](int icons) {
    GameObject* row = Element("row", content, {0, 0}, {0, 0});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 2;
    auto* f = row->AddComponent<ContentSizeFitter>();
    f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    f->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Heights climb 40, 50, 60, so a row's preferred height must come from its tallest icon, here
    // the last.
    for (int i = 0; i < icons; ++i) Element("icon", row, {0, 0}, {30, 40.0f + 10.0f * static_cast<float>(i)});
    return row;
  };
  GameObject* a = addRow(2);
  GameObject* b = addRow(3);
  // A single step has to size the rows from their icons before the column can place them and be
  // fitted around them.
  Engine::Step();
  // Width is 30 + 2 + 30 = 62.
  EXPECT_EQ(Size(a), (Vec2{62, 50}));
  EXPECT_EQ(Size(b), (Vec2{94, 60}));
  EXPECT_EQ(Size(content), (Vec2{400, 10 + 50 + 5 + 60 + 10}));
  EXPECT_EQ(TopLeftInParent(b), (Vec2{0, 65}));
  // Leaves one row and no gap: 10 + 60 + 10 = 80.
  a->SetActive(false);
  Engine::Step();
  EXPECT_EQ(Size(content), (Vec2{400, 80}));
}

// A pass follows a change that concerns the group, at the next late update,
// and nothing else: a frame without one lays nothing out.
TEST_F(LayoutGroupTest, APassFollowsEachChangeOfTheChildrenOrTheGroupAndNothingElse) {
  GameObject* panel = Panel();
  GameObject* grandchild = Element("grandchild", panel->Child(0), {0, 0}, {5, 5});
  auto* g = panel->AddComponent<VerticalLayoutGroup>();
  // Lets the passes caused by the setup run before any are counted; the step after the layout
  // element is added does the same for that change.
  Engine::StepFrames(2);
  auto* element = panel->Child(1)->AddComponent<engine::LayoutElement>();
  Engine::Step();
  struct Case {
    const char* what;
    std::function<void()> change;
    uint64_t passes;
  };
  // The cases share one panel and run in this order, each starting from what the earlier ones
  // left, so moving or removing one can change what the indices in later ones refer to.
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"a child moved", [&] { panel->Child(0)->SetLocalPosition({3, 3, 0}); }, 0},
      {"a grandchild resized", [&] { RectTransform::Of(grandchild)->SetSizeDelta({9, 9}); }, 0},
      {"a child set to the size it has", [&] { RectTransform::Of(panel->Child(0))->SetSizeDelta({50, 20}); }, 0},
      {"a child resized", [&] { RectTransform::Of(panel->Child(0))->SetSizeDelta({50, 40}); }, 1},
      {"a child deactivated", [&] { panel->Child(2)->SetActive(false); }, 1},
      {"a child activated", [&] { panel->Child(2)->SetActive(true); }, 1},
      {"a child's layout element changed", [&] { element->SetPreferredHeight(60); }, 1},
      {"a child's layout element switched off", [&] { element->SetEnabled(false); }, 1},
      {"a child moved among its siblings", [&] { panel->Child(2)->SetAsFirstSibling(); }, 1},
      {"a child added", [&] { Element("added", panel, {0, 0}, {10, 10}); }, 1},
      {"a child taken to another parent", [&] { panel->Child(3)->SetParent(panel->Parent()); }, 1},
      {"the group resized", [&] { RectTransform::Of(panel)->SetSizeDelta({300, 300}); }, 1},
      {"the group's settings, told", [&] { g->spacing = 4; g->SetDirty(); }, 1},
      {"two changes in one frame",
       [&] {
         // After the reorder, index 0 is the child that was made last and index 1 the one made
         // first.
         panel->Child(0)->SetActive(false);
         RectTransform::Of(panel->Child(1))->SetSizeDelta({20, 20});
       },
       1},
  };
  for (const Case& c : cases) {
    const uint64_t before = g->Passes();
    c.change();
    // More frames than a pass needs, so a change that went on causing passes would raise the
    // count.
    Engine::StepFrames(3);
    EXPECT_EQ(g->Passes() - before, c.passes) << c.what;
  }
  // And each pass placed the children as they stand: the last two shown
  // after one another from the top.
  EXPECT_EQ(TopLeftInParent(panel->Child(1)), (Vec2{0, 0}));
  // The 20 is the height set in the last case, the 4 the spacing set in the case before it.
  EXPECT_EQ(TopLeftInParent(panel->Child(2)), (Vec2{0, 20 + 4}));
}
