/*
 * Drives the editor's two generator panels, one with a plain drop list and one with weighted
 * special chips, through taps, keys, typing and the mouse wheel. A panel's numbering gives
 * generators numbers from 1 in list order, keeps one row for each, and tells the cell views
 * through callbacks that the fixture records. Edits in a row end up in the level's per-cell
 * records in MapData::main, and RebuildFrom fills the rows from those records again. A cell must
 * therefore be in the numbering before its row can be edited.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EditorPanelFixture.h"
#include "editor/MapToolGeneratorMenu.h"
#include "editor/MapToolGeneratorSpecialMenu.h"
#include "editor/MapToolPanelWidgets.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "level/LevelLimits.h"

namespace {

class GeneratorPanelTest : public EditorPanelTest {
 protected:
  // What the cell views were last told: number and label colour per cell.
  std::map<BoardPosition, int> shownNumber;
  // Reading a cell that was never reported through operator[] gives a default value, so a missing
  // number report shows up as 0, which is no generator's number.
  std::map<BoardPosition, engine::Color> shownColour;

  // Creates either panel and hooks its numbering up to the two maps. The callbacks go in after
  // Create and before a test adds generators, so those reports are recorded.
  template <class Panel>
  Panel* Make() {
    Panel* panel = Panel::Create(canvas, {0, 0});
    panel->numbering.showNumber = [this](BoardPosition p, int n) { shownNumber[p] = n; };
    panel->numbering.colourNumber = [this](BoardPosition p, engine::Color c) { shownColour[p] = c; };
    engine::Engine::Step();
    return panel;
  }
  // The entry index counts from 0, unlike generator numbers and rows, which count from 1.
  static engine::GameObject* Entry(GeneratorDropList* row, int i) {
    return row->ImageFrames[static_cast<std::size_t>(i)]->gameObject();
  }
  // Row returns a common row type, so the cast picks out the drop-list kind and gives null for
  // another kind.
  static GeneratorDropList* DropRow(MapToolGeneratorMenu* menu, int no) {
    return dynamic_cast<GeneratorDropList*>(menu->Row(no));
  }
};

TEST_F(GeneratorPanelTest, PlacingAndRemovingGeneratorsRenumbersCellsRowsAndTheHighlight) {
  MapToolGeneratorMenu* menu = Make<MapToolGeneratorMenu>();
  MapToolGeneratorNumbering& n = menu->numbering;
  const BoardPosition a(1, 8), b(4, 8), c(7, 2);
  EXPECT_EQ(n.AddGeneratorList(a), 1);
  EXPECT_EQ(n.AddGeneratorList(b), 2);
  EXPECT_EQ(n.AddGeneratorList(c), 3);
  ASSERT_EQ(menu->RowCount(), 3);
  EXPECT_EQ(menu->Row(3)->TextGeneratorIndex->text, "3");

  // Tapping an entry of row 3 highlights generator 3 on its cell.
  Tap(Entry(DropRow(menu, 3), 0));
  EXPECT_EQ(n.selectedGeneratorNo, 3);
  EXPECT_EQ(shownColour[c], MapToolGeneratorNumbering::kHighlightColour);

  // Taking out the middle generator moves c from number 3 to 2. List, cell label, row text and
  // highlight all have to follow, or a later edit would reach the wrong generator.
  n.RemoveGeneratorList(2);
  EXPECT_EQ(n.listGeneratorSlot, (std::vector<BoardPosition>{a, c}));
  EXPECT_EQ(shownNumber[c], 2);
  // The highlight sticks to the generator and not to the number, so it moves from 3 to 2 along
  // with c.
  EXPECT_EQ(n.selectedGeneratorNo, 2);
  ASSERT_EQ(menu->RowCount(), 2);
  EXPECT_EQ(menu->Row(2)->generatorNo, 2);
  EXPECT_EQ(menu->Row(2)->TextGeneratorIndex->text, "2");
  EXPECT_EQ(n.GetSlotFromGeneratorNo(2), c);
  // Two generators are left, so number 3 finds no cell.
  EXPECT_FALSE(n.GetSlotFromGeneratorNo(3).has_value());

  // Removing the highlighted one clears the highlight; the old label turns orange again.
  n.OnSelectGeneratorDropListToHighlight(1);
  EXPECT_EQ(shownColour[c], MapToolGeneratorNumbering::kNumberColour);
  n.RemoveGeneratorList(1);
  // 0 means that nothing is highlighted; the selection does not pass to c, although c now becomes
  // number 1.
  EXPECT_EQ(n.selectedGeneratorNo, 0);
  EXPECT_EQ(shownNumber[c], 1);
  // A number without a generator changes nothing.
  n.RemoveGeneratorList(5);
  EXPECT_EQ(menu->RowCount(), 1);
}

TEST_F(GeneratorPanelTest, ChoosingAnEntrysChipWritesTheDropListAndRandomHidesThePicture) {
  MapToolGeneratorMenu* menu = Make<MapToolGeneratorMenu>();
  const BoardPosition cell(3, 8);
  Board().AddGeneratorDropList(cell);
  menu->numbering.AddGeneratorList(cell);
  GeneratorDropList* row = DropRow(menu, 1);
  engine::GameObject* blocks = menu->ObjBlockListContent.Get();

  // Choosing an entry comes first: a chip tapped in the list is written to the entry chosen at
  // that moment.
  Tap(Entry(row, 2));
  EXPECT_EQ(Entry(row, 2)->GetComponent<engine::Image>()->GetColor(), maptoolui::kFrameChosen);
  Tap(Find(blocks, "N4H"));
  const MapDataDropBlock& entry = Board().dicGeneratorDropBlock.at(cell).dropBlocks[2];
  // The code N4H is stored as a type and a colour: HBomb and 4, which the picture shows as green.
  EXPECT_EQ(entry.chipType, ChipType::HBomb);
  EXPECT_EQ(entry.chipColor, 4);
  EXPECT_TRUE(row->ImageDropBlocks[2]->Enabled());
  EXPECT_EQ(row->ImageDropBlocks[2]->sprite, "chip/green/hbomb");

  // Another entry: the first frame turns white again.
  Tap(Entry(row, 5));
  EXPECT_EQ(Entry(row, 2)->GetComponent<engine::Image>()->GetColor(), maptoolui::kFrameIdle);
  Tap(Find(blocks, "N0W"));
  // Goes back to entry 2, since the rainbow chip just went into entry 5; the random choice must
  // replace N4H and leave entry 5 alone.
  Tap(Entry(row, 2));
  Tap(Find(blocks, "RA"));
  EXPECT_FALSE(row->ImageDropBlocks[2]->Enabled());
  EXPECT_TRUE(Board().dicGeneratorDropBlock.at(cell).dropBlocks[2].IsRandom());
  // The key is cell (3, 8), followed by seven entries. Random ones are written as 0, so just entry
  // 5 carries a code.
  EXPECT_EQ(Board().dicGeneratorDropBlock.at(cell).GetJsonFormat(), "38=0:0:0:0:0:N0W:0");

  // The panel rebuilt from the model shows the same pictures.
  menu->numbering.RebuildFrom({BoardPosition(0, 8), cell});
  ASSERT_EQ(menu->RowCount(), 2);
  EXPECT_EQ(shownNumber[cell], 2);
  row = DropRow(menu, 2);
  // Entry 5 alone has a picture, since the others are random in the level.
  for (int i = 0; i < MapDataGeneratorDrop::Size; ++i) EXPECT_EQ(row->ImageDropBlocks[static_cast<std::size_t>(i)]->Enabled(), i == 5) << i;
  EXPECT_EQ(row->ImageDropBlocks[5]->sprite, "chip/rainbow");
}

TEST_F(GeneratorPanelTest, NumberKeysChooseAPlainChipOnlyWithAnEntryChosenAndNoFieldFocused) {
  MapToolGeneratorMenu* menu = Make<MapToolGeneratorMenu>();
  const BoardPosition cell(0, 8);
  menu->numbering.AddGeneratorList(cell);
  // Key 3 with no entry chosen: nothing.
  Key(engine::KeyCode::Alpha3);
  // Adding a generator to the numbering does not create its drop list in the level, so an ignored
  // key leaves no record at all.
  EXPECT_FALSE(Board().dicGeneratorDropBlock.contains(cell));

  Tap(Entry(DropRow(menu, 1), 0));
  // While a field is being typed in, its digits are no shortcut.
  engine::InputField* field = maptoolui::NumberField("Field", canvas, {0, 380}, {100, 40}, [](const std::string&) {});
  engine::Engine::Step();
  Tap(field->gameObject());
  // Makes sure the field really has the focus; otherwise the next check would not test the focus
  // rule.
  ASSERT_EQ(engine::InputField::Focused(), field);
  Key(engine::KeyCode::Alpha3);
  EXPECT_FALSE(Board().dicGeneratorDropBlock.contains(cell));
  // Return ends the edit and frees the number keys again.
  Key(engine::KeyCode::Return);
  ASSERT_EQ(engine::InputField::Focused(), nullptr);

  // The entry chosen before the field was used is still chosen, so the key now writes to it and
  // the cell's drop list comes into being.
  Key(engine::KeyCode::Alpha3);
  const MapDataDropBlock& entry = Board().dicGeneratorDropBlock.at(cell).dropBlocks[0];
  EXPECT_EQ(entry.chipType, ChipType::SimpleChip);
  // The digit is the colour number: key 3 gives a plain chip of colour 3.
  EXPECT_EQ(entry.chipColor, 3);
  EXPECT_EQ(DropRow(menu, 1)->ImageDropBlocks[0]->sprite, "chip/yellow");
}

TEST_F(GeneratorPanelTest, SpecialCodesAreLookedUpByTheirExactName) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"N1", 0}, {"N6", 5}, {"N1H", 6}, {"N6V", 17}, {"N6B", 23}, {"N0W", 24}, {"N0R", 26},
      {"n1", -1}, {"N7", -1}, {"", -1}, {"N0W ", -1}, {"RA", -1},
  };
  // The listed codes fit groups of six by colour: N6V is 2 x 6 + 5 = 17 and N6B is 3 x 6 + 5 = 23,
  // with the colourless ones from 24. The match is exact, and RA is no special code, so it gives
  // -1.
  for (const auto& [code, index] : cases) {
    EXPECT_EQ(MapToolGeneratorSpecialMenu::GetGeneratorSpecialBlockIndex(code), index) << code;
  }
}

TEST_F(GeneratorPanelTest, SpecialWeightsAreWrittenAtOnceTotalledAndHeldToTheReadersRange) {
  MapToolGeneratorSpecialMenu* menu = Make<MapToolGeneratorSpecialMenu>();
  const BoardPosition cell(5, 8);
  menu->numbering.AddGeneratorList(cell);
  // The row exists now, but the step lets the engine run a frame before its fields are tapped.
  engine::Engine::Step();
  auto* row = dynamic_cast<GeneratorSpecialDropList*>(menu->Row(1));
  ASSERT_NE(row, nullptr);
  // Captures row by reference, so once row is pointed at the rebuilt one below, the same lambda
  // reads the new fields.
  auto field = [&](const std::string& code) { return row->dicItems.at(code)->input.Get(); };
  // Looks the record up again on each call. It does not exist yet at this point, and at() would
  // throw until the first weight has been typed.
  const auto& weights = [&]() -> const auto& { return Board().dicGeneratorSpecialDropBlock.at(cell).dropBlocks; };

  TypeInto(field("N1"), "40");
  TypeInto(field("N2H"), "40");
  EXPECT_EQ(row->TotalProb(), 80);
  EXPECT_EQ(row->TextTotalProb->text, "80");
  // The total is a warning and not a limit: 80 is stored all the same but shown in red, and 100
  // turns it white.
  EXPECT_EQ(row->TextTotalProb->GetColor(), maptoolui::kRed);
  TypeInto(field("N0W"), "20");
  EXPECT_EQ(row->TextTotalProb->text, "100");
  EXPECT_EQ(row->TextTotalProb->GetColor(), maptoolui::kWhite);
  EXPECT_EQ(weights()[0].prob, 40);
  // N2H is at index 7: six plain colours first, then the second of the H group.
  EXPECT_EQ(weights()[7].prob, 40);
  EXPECT_EQ(weights()[24].prob, 20);
  EXPECT_EQ(weights()[24].chipType, ChipType::RainbowBomb);

  // The level reader takes weights of 0 up to its limit; a field beyond shows what was kept.
  struct Case {
    const char* typed;
    int kept;
  };
  // A single weight may exceed 100, too large a value is cut to the limit, and a negative one or a
  // lone minus sign becomes 0. The last case leaves N3 at 0, which the checks on the level text
  // and the total below rely on.
  for (const Case& c : {Case{"150", 150}, Case{"20000", LevelLimits::MaxWeight}, Case{"-5", 0}, Case{"-", 0}}) {
    // Clears the field first, as TypeInto would append to the weight left by the case before.
    Retype(field("N3"), c.typed);
    EXPECT_EQ(weights()[2].prob, c.kept) << c.typed;
    EXPECT_EQ(field("N3")->GetText(), std::to_string(c.kept)) << c.typed;
  }
  // Weights of 0 are left out, so N3 does not appear although it was edited.
  EXPECT_EQ(Board().dicGeneratorSpecialDropBlock.at(cell).GetJsonFormat(), "GS|58=N1-40:N2H-40:N0W-20");

  // A code outside the list and a number without a generator write nothing.
  EXPECT_FALSE(menu->SetProb(1, "N9", 10).has_value());
  EXPECT_FALSE(menu->SetProb(2, "N1", 10).has_value());
  // The refused call for number 2 must not leave an empty record behind.
  EXPECT_EQ(Board().dicGeneratorSpecialDropBlock.size(), 1u);

  // Rebuilt from the model, the row shows the weights again.
  menu->numbering.RebuildFrom({cell});
  engine::Engine::Step();
  row = dynamic_cast<GeneratorSpecialDropList*>(menu->Row(1));
  EXPECT_EQ(field("N2H")->GetText(), "40");
  // 40 + 40 + 20 is worked out again from the level, with nothing typed into the new row.
  EXPECT_EQ(row->TextTotalProb->text, "100");
}

// Rows past the panel's height are reached by turning the wheel over the list.
TEST_F(GeneratorPanelTest, ManySpecialGeneratorsScrollIntoTheListWithTheWheel) {
  MapToolGeneratorSpecialMenu* menu = Make<MapToolGeneratorSpecialMenu>();
  // Must be more rows than the panel can show at once; the check that the last row starts out of
  // sight depends on it.
  constexpr int kRows = 6;
  for (int x = 0; x < kRows; ++x) {
    Board().AddGeneratorSpecialDropList(BoardPosition(x, 8));
    menu->numbering.AddGeneratorList(BoardPosition(x, 8));
  }
  engine::Engine::Step();
  engine::RectTransform* view = engine::RectTransform::Of(menu->ScrollGeneratorList->gameObject());
  // Tests whether the centre of the row's N1 field lies inside the list's visible rectangle, since
  // a row can exist while it is scrolled out of view.
  const auto shown = [&](int no) {
    auto* row = dynamic_cast<GeneratorSpecialDropList*>(menu->Row(no));
    const engine::Rect field = engine::RectTransform::Of(row->dicItems.at("N1")->input->gameObject())->ScreenRect();
    return view->ScreenRect().Contains({field.x + field.width / 2, field.y + field.height / 2});
  };
  // Moves the pointer over the list first, because the wheel acts on what lies under it. Negative
  // notches go down the list.
  const auto wheel = [&](float notches) {
    const engine::Rect r = view->ScreenRect();
    engine::Input::QueueMouseMove({r.x + r.width / 2, r.y + r.height / 2});
    engine::Input::QueueMouseWheel({0, notches});
    engine::Engine::Step();
  };
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(kRows));

  wheel(-30);  // stops at the last row
  ASSERT_TRUE(shown(kRows));
  EXPECT_FALSE(shown(1));
  auto* last = dynamic_cast<GeneratorSpecialDropList*>(menu->Row(kRows));
  // The tap goes to the field's place on the screen, so this also shows that a scrolled row takes
  // input and writes to its own cell, (5, 8).
  TypeInto(last->dicItems.at("N1")->input.Get(), "30");
  EXPECT_EQ(Board().dicGeneratorSpecialDropBlock.at(BoardPosition(kRows - 1, 8)).dropBlocks[0].prob, 30);

  // More notches than needed again, so the list ends up back at the first row.
  wheel(30);
  EXPECT_TRUE(shown(1));
}

}  // namespace
