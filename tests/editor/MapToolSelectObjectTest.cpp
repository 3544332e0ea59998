// The editor's palettes: every key has its item and picture, clicks through
// the event system select keys and open or close the side lists, and the
// modifier keys open the block search page as one https address argument.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/pieces/PieceSprites.h"
#include "editor/MapToolMainMenuCollect.h"
#include "editor/MapToolPanelsSetUp.h"
#include "editor/MapToolSelectObjectKeys.h"
#include "editor/MapToolSelectObjectPanels.h"
#include "editor/MapToolSlotKeys.h"
#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/SpriteSet.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "EditorFixture.h"
#include "foundation/GameSettingsFile.h"
#include "level/BoardCodeTable.h"
#include "level/MapBoardData.h"
#include "platform/SystemBrowser.h"
#include "support/PopupProbe.h"

namespace {

using engine::GameObject;
using MenuType = MapToolMainMenu::MenuType;

// Replaces the browser launcher with one that stores each argument list in opened and reports
// success. No real browser is started, and a test can count the launches and read the address from
// the arguments.
class EditorPalettes : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    platform::SystemBrowser::SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The settings path is set through a static call and would outlive the test, so it is cleared
    // after each one, whether or not that test changed it.
    GameSettingsFile::SetPath("");
    EditorTest::TearDown();
  }
  // A panel that was never built, or is already destroyed, counts as not shown. An existing one
  // must be active together with its parents.
  static bool Shown(const engine::WeakRef<GameObject>& panel) {
    return panel.Get() != nullptr && panel.Get()->ActiveInHierarchy();
  }
  const std::string& Key() const { return manager->SelectedSpriteKey; }

  std::vector<std::vector<std::string>> opened;
};

TEST(EditorPaletteKeys, EveryKeyHasOnePictureAndEveryLevelCodeAKey) {
  // This test has no fixture, so it resets the engine itself at the start and at the end. The
  // sprites must be registered before SpriteSet::Has can find them.
  engine::Engine::Reset();
  PieceSprites::Register();
  // Tab and key together must be unique: the same key may stand in two tabs, but not twice in one.
  std::set<std::pair<int, std::string>> seen;
  for (const MapToolSelectObjectKey& k : MapToolSelectObjectKeys::All()) {
    SCOPED_TRACE(k.key);
    EXPECT_TRUE(seen.insert({static_cast<int>(k.tab), k.key}).second) << "listed twice in its tab";
    EXPECT_TRUE(engine::SpriteSet::Has(k.sprite)) << k.sprite;
  }
  // Every obstacle, chip and rescue figure the level format holds can be painted.
  std::vector<std::string> codes;
  // Types without a code give an empty string and are skipped. The loop ends at NumberChocolate_6,
  // so a block type added after it is not covered until this bound is moved.
  for (int k = 1; k <= static_cast<int>(IBlockType::NumberChocolate_6); ++k) {
    const std::string code = BoardCodeTable::BlockCode(static_cast<IBlockType>(k));
    if (!code.empty()) codes.push_back(code);
  }
  // Six colours with four endings each give 24 codes: N1, N1H, N1V, N1B and so on up to N6B.
  for (int c = 1; c <= 6; ++c) {
    for (const char* letter : {"", "H", "V", "B"}) codes.push_back("N" + std::to_string(c) + letter);
  }
  for (const char* fixed : {"N0W", "N0L", "N0R", "N0D", "N0O", "E", "R"}) codes.push_back(fixed);
  // Ribbon keys carry two digits, so numbers below 10 get a leading zero: RBN07, but RBN10.
  for (int r = 1; r <= MapToolSlotKeys::kRibbons; ++r) codes.push_back("RBN" + std::string(r < 10 ? "0" : "") + std::to_string(r));
  // Tries the 64 pairs of width and height and keeps those that RescueSizeOf knows, so a new
  // figure within 8 by 8 is covered without a change here.
  for (int w = 1; w <= 8; ++w)
    for (int h = 1; h <= 8; ++h)
      if (MapBoardData::RescueSizeOf(w, h) != RescueGingerManSize::Null) codes.push_back("RB" + std::to_string(w) + std::to_string(h));
  for (const std::string& code : codes) EXPECT_NE(MapToolSelectObjectKeys::Find(code), nullptr) << code;
  engine::Engine::Reset();
}

TEST_F(EditorPalettes, EveryItemIsBuiltWithItsPictureAndSelectsItsKey) {
  for (const MapToolSelectObjectKey& k : MapToolSelectObjectKeys::All()) {
    // A list of "-" marks a key that has no item of its own in the palette, so there is nothing to
    // look up.
    if (k.list == "-") continue;
    SCOPED_TRACE(k.key);
    GameObject* item = ItemOf(k.tab, k.key);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetComponent<engine::Image>()->sprite, k.sprite);
  }
  Show(MenuType::Block);
  ClickItem(MenuType::Block, "N4H");
  EXPECT_EQ(Key(), "N4H");
  EXPECT_EQ(manager->SelectedMenuType, MenuType::Block);
  // Asserted, because the later check that the marker is hidden means nothing unless it was
  // visible first.
  ASSERT_TRUE(palettes.block->ObjSelectedObject.Get()->ActiveSelf());
  // The marker is hidden when the palette is shown again with another tab's key.
  manager->SelectedSpriteKey = "J";
  // Another palette is shown in between, so that the block palette is really shown anew and has to
  // compare its marker with the key. J is a slot key and matches no block item.
  Show(MenuType::Slot);
  Show(MenuType::Block);
  EXPECT_FALSE(palettes.block->ObjSelectedObject.Get()->ActiveSelf());
}

TEST_F(EditorPalettes, ObstacleItemsOpenAndCloseTheirSideLists) {
  Show(MenuType::Obstacle);
  MapToolSelectObjectObstacle& o = *palettes.obstacle;
  ClickItem(MenuType::Obstacle, "O8");
  EXPECT_TRUE(Shown(o.ListCement));
  // A second click on the same item closes the list it opened.
  ClickItem(MenuType::Obstacle, "O8");
  EXPECT_FALSE(Shown(o.ListCement));
  // Opened once more, so that the click on O13 has an open list of another item to close.
  ClickItem(MenuType::Obstacle, "O8");
  ClickItem(MenuType::Obstacle, "O13");
  EXPECT_FALSE(Shown(o.ListCement));
  EXPECT_TRUE(Shown(o.ListNumberChocolate));
  // A key from the open list is selected there and closes nothing else's.
  ClickItem(MenuType::Obstacle, "O13.3");
  EXPECT_EQ(Key(), "O13.3");
  ClickItem(MenuType::Obstacle, "O11");
  EXPECT_TRUE(Shown(o.ListSpriteDrink));
  EXPECT_FALSE(Shown(o.ListNumberChocolate));

  // The pastry bag shows its two numbers, which the next bag takes.
  ClickItem(MenuType::Obstacle, "O6");
  EXPECT_FALSE(Shown(o.ListSpriteDrink));
  ASSERT_TRUE(Shown(o.MapToolSubParamList));
  EXPECT_EQ(o.TextTitleParams[0].Get()->text, "Turn Count");
  EXPECT_EQ(o.TextTitleParams[1].Get()->text, "Num Count");
  o.InputFieldParams[0].Get()->SetText("5");
  // The handler is called directly once the text is set. The bag painted next is saved as O6.5.1:
  // the new turn count 5 and the untouched count 1.
  o.OnParamsChanged();
  Paint(3, 3);
  EXPECT_EQ(board->GetSlotInfoJsonFormat(3, 3, GoalTarget::Score), "R:O6.5.1");
  ClickItem(MenuType::Obstacle, "O1");
  EXPECT_FALSE(Shown(o.MapToolSubParamList));
}

TEST_F(EditorPalettes, DirectionPanelsFollowTheSelectedKeyAndTheDropLock) {
  MapToolSelectObjectTabDirection& d = *palettes.direction;
  // Plain objects are enough for the two generator menus, because only their active state is
  // checked. They are assigned before Show, which picks the one to display from the selected key.
  GameObject* generators = GameObject::Create("GeneratorMenu", canvas);
  GameObject* specials = GameObject::Create("GeneratorSpecialMenu", canvas);
  d.generatorMenu = generators;
  d.generatorSpecialMenu = specials;
  manager->SelectedSpriteKey = "GS";
  Show(MenuType::Direction);
  EXPECT_TRUE(specials->ActiveSelf());
  EXPECT_FALSE(generators->ActiveSelf());
  EXPECT_FALSE(Shown(d.ObjListRail));

  ClickItem(MenuType::Direction, "ImgRail");
  EXPECT_TRUE(Shown(d.ObjListRail));
  EXPECT_FALSE(specials->ActiveSelf());
  ClickItem(MenuType::Direction, "RI7");
  EXPECT_EQ(Key(), "RI7");
  // The rail and yarn items each open a list of their own, and opening one closes the other.
  ClickItem(MenuType::Direction, "ImgYarn");
  EXPECT_FALSE(Shown(d.ObjListRail));
  EXPECT_TRUE(Shown(d.ObjListYarn));

  // The lock of the selected drop item switches the key's lock; another item's does not.
  ClickItem(MenuType::Direction, "DR");
  EXPECT_EQ(Key(), "DR");
  // The lock toggle sits on the parent of the drop item, so the lookup goes up one level from the
  // item found by name.
  auto lockOf = [&](const char* name) { return ItemOf(MenuType::Direction, name)->Parent()->GetComponent<engine::Toggle>(); };
  lockOf("DR")->SetIsOn(true);
  EXPECT_EQ(Key(), "DRL");
  lockOf("DU")->SetIsOn(true);
  // The lock of DU is now on as well, but DR is the selected item, so the key must not turn into
  // DUL.
  EXPECT_EQ(Key(), "DRL");
  // Painted with the locked key, the cell falls right and is locked.
  Paint(2, 2);
  EXPECT_EQ(board->GetSlotInfoJsonFormat(2, 2, GoalTarget::Score), "R:DRL");
  lockOf("DR")->SetIsOn(false);
  EXPECT_EQ(Key(), "DR");
}

TEST_F(EditorPalettes, SlotItemsOpenTheAreaPanels) {
  Show(MenuType::Slot);
  MapToolSelectObjectTabSlot& s = *palettes.slot;
  EXPECT_FALSE(Shown(s.ObjSubMenuPanelMoving));
  ClickItem(MenuType::Slot, "SlotMoving");
  // The second click is deliberate: unlike the obstacle side lists, an area panel stays open when
  // its item is clicked again.
  ClickItem(MenuType::Slot, "SlotMoving");
  EXPECT_TRUE(Shown(s.ObjSubMenuPanelMoving));
  EXPECT_EQ(s.CurrentSubMenuType, MapToolSelectObjectTabSlot::SubMenuType::Moving);
  ClickItem(MenuType::Slot, "SlotRotation");
  EXPECT_FALSE(Shown(s.ObjSubMenuPanelMoving));
  EXPECT_TRUE(Shown(s.ObjSubMenuPanelRotation));
  // An ordinary slot key needs no area panel, so choosing one closes whichever is open.
  ClickItem(MenuType::Slot, "J");
  EXPECT_FALSE(Shown(s.ObjSubMenuPanelMoving));
  EXPECT_FALSE(Shown(s.ObjSubMenuPanelRotation));
  EXPECT_EQ(Key(), "J");
}

TEST_F(EditorPalettes, RescueItemsPaintWithTheirSizedKey) {
  Show(MenuType::Collect);
  // Even without a picture for the common key the sized key stays selected.
  manager->dicSpriteBlockList.erase("RB");
  ClickItem(MenuType::Collect, "RB24");
  EXPECT_EQ(Key(), "RB24");
  EXPECT_EQ(manager->SelectedMenuType, MenuType::Collect);
  // The figure reaches right and down from the painted cell. Two wide and four high from (1, 8),
  // it takes columns 1 to 2 and rows 8 to 5, which fits on the board.
  Paint(1, 8);
  EXPECT_EQ(board->rescueGinerManSize.At(1, 8), RescueGingerManSize::Size2x4);
}

// The goal panel's rescue list, opened by the "RB" goal, holds the rescue
// palette's items and selects and paints as they do.
TEST_F(EditorPalettes, TheRescueGoalsListHoldsTheRescueItems) {
  // Only the collect panel and the manager are passed; the two null arguments leave out what this
  // test does not use.
  MapToolPanelsSetUp::Build(nullptr, nullptr, palettes.panels.at(MenuType::Collect), manager);
  Show(MenuType::Collect);
  auto* goals = palettes.panels.at(MenuType::Collect)->GetComponentInChildren<MapToolMainMenuCollect>();
  ASSERT_NE(goals, nullptr);
  GameObject* list = goals->ObjListSelectRescueBear.Get();
  std::vector<std::string> listed, palette;
  // The items are read before a goal is chosen, so true is passed to find them under an inactive
  // list as well.
  for (auto* item : list->GetComponentsInChildren<engine::EventTrigger>(true)) listed.push_back(item->gameObject()->Name());
  for (const MapToolSelectObjectKey* k : MapToolSelectObjectKeys::Items(MenuType::Collect, "")) palette.push_back(k->key);
  // Comparing vectors checks the order too: the goal list has to present the items in the
  // palette's sequence.
  EXPECT_EQ(listed, palette);

  // Clicks at the object's place on the screen, so the event system decides what is hit, instead
  // of a handler being called directly.
  const auto tap = [](GameObject* go) { Click(engine::RectTransform::Of(go)->RootCanvas()->WorldToScreen(go->Position())); };
  tap(goals->ToggleCollectBlocks[0]->gameObject());
  tap(popuptest::FindDeep(goals->ObjListSelectCollectBlock.Get(), "RB"));
  // The rescue list has to be open before RB42 is clicked, or the click would not reach that item.
  ASSERT_TRUE(list->ActiveInHierarchy());
  tap(popuptest::FindDeep(list, "RB42"));
  EXPECT_EQ(Key(), "RB42");
  EXPECT_EQ(manager->SelectedMenuType, MenuType::Collect);
  Paint(2, 6);
  EXPECT_EQ(board->rescueGinerManSize.At(2, 6), RescueGingerManSize::Size4x2);
}

TEST_F(EditorPalettes, ModifierClicksOpenTheBlockSearchPageInstead) {
  const std::string settings = ::testing::TempDir() + "editor-search-settings.json";
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before its path is handed over.
  std::ofstream(settings) << R"({"BlockSearchServerURL": "https://search.example/"})";
  GameSettingsFile::SetPath(settings);
  Show(MenuType::Obstacle);
  ClickItem(MenuType::Obstacle, "O1");
  // O1 is selected by a plain click first, so that finding O1 again later proves the modifier
  // clicks selected nothing.
  ASSERT_EQ(Key(), "O1");

  struct Case { engine::KeyCode modifier; const char* item; const char* address; };
  // Shift searches with the type obs and Control with drop. The item's variant is cut off at the
  // dot, so O2.3 is looked up as O2.
  const Case cases[] = {
      {engine::KeyCode::LeftShift, "O2.3",
       "https://search.example/Publish/Pennivale/MapToolSearcher/blockTypeSearch.php?searchType=obs&blockType=O2&isMobile=1"},
      {engine::KeyCode::LeftControl, "O13",
       "https://search.example/Publish/Pennivale/MapToolSearcher/blockTypeSearch.php?searchType=drop&blockType=O13&isMobile=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Emptied for each case, so the size of 1 below counts this case's launch alone.
    opened.clear();
    engine::Input::QueueKey(c.modifier, true);
    // Key changes are queued, so a step follows each one: the modifier is down before the click,
    // and up again before the next case starts.
    engine::Engine::Step();
    ClickItem(MenuType::Obstacle, c.item);
    engine::Input::QueueKey(c.modifier, false);
    engine::Engine::Step();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].back(), c.address);
    // The clicked item is still remembered as selectedItem, although the selected key does not
    // follow it.
    EXPECT_EQ(palettes.obstacle->selectedItem.Get()->Name(), c.item);
    // Neither the key nor the marker moved.
    EXPECT_EQ(Key(), "O1");
    // A plain click on O13 would open this list; with the modifier held it stays closed.
    EXPECT_FALSE(Shown(palettes.obstacle->ListNumberChocolate));
  }

  // The name goes into the address encoded: it cannot add parameters.
  EXPECT_EQ(MapToolSelectObject::BlockSearchAddress("obs", "O8&x=1 y.H1").value(),
            "https://search.example/Publish/Pennivale/MapToolSearcher/blockTypeSearch.php?searchType=obs&blockType=O8%26x%3D1+y&isMobile=1");
  // Only an https search server: otherwise the search is off.
  for (const char* server : {"", "http://search.example", "https://", "file:///etc"}) {
    std::ofstream(settings) << std::string(R"({"BlockSearchServerURL": ")") + server + "\"}";
    GameSettingsFile::SetPath(settings);
    EXPECT_FALSE(MapToolSelectObject::BlockSearchAddress("obs", "O1").has_value()) << server;
  }
}

}  // namespace
