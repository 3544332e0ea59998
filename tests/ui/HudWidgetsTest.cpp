// The HUD in the game scene as the player meets it level after level, and
// its small widgets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <string>

#include "app/AppState.h"
#include "app/FirstLoadScene.h"
#include "app/GameScene.h"
#include "app/GameWiring.h"
#include "app/LevelBot.h"
#include "board/GameMain.h"
#include "level/MapData.h"
#include "data/BoosterType.h"
#include "data/PlayerDataManager.h"
#include "data/ServerDataTable.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/StoreTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LobbyProbe.h"
#include "support/PopupProbe.h"
#include "ui/CPanelGameUI.h"
#include "ui/InGameTextDepth.h"
#include "ui/InGameUIBoosterUsingGuide.h"
#include "ui/InGameUICollectBlock.h"
#include "ui/InGameUICollectBlockTreasure.h"
#include "ui/InGameUIOrientationVariable.h"
#include "ui/InGameUIScoreTarget.h"
#include "ui/RotationCheckGameCamera.h"
#include "ui/UIManager.h"
#include "ui/SceneControlManager.h"
#include "ui/SceneLobby.h"

namespace {

// Checks the HUD in two ways: through real scene loads, where the booster bar has to slide in
// again for each level, and through widgets built by hand from plain objects, whose images, texts
// and sprites are assigned directly before their methods are called. This fixture wires the game
// offline over a temporary data folder and loads the local table, and the booster guide's fixture
// builds on it. The scene tests hold a weak reference to the old HUD and wait for it to go null,
// since the old and the new level both count as the game scene.
class HudSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAppState(data.Path());
    GameWiring::Install();
    GameWiring::InstallOffline();
    // Both scenes have to be registered before a test loads them, and the table has to be read
    // before a test builds a level from its catalogue.
    GameScene::Register();
    SceneLobby::Register();
    ServerDataTable::Instance()->LoadTableFromLocalFile();
  }
  void TearDown() override {
    // The engine goes down before the app state is reset. The folder is a member of the fixture,
    // so it still exists during both calls and goes only when the fixture is destroyed.
    EngineTest::TearDown();
    ResetAppState(data.Path());
  }
  // The booster bar's x once the level's slides are over (0.8 s delay, 0.6 s
  // slide), with every button of the profile's list on it.
  static float BarXAfterItsSlide() {
    // 120 frames have to cover the 1.4 s of delay and slide together; a longer slide would need
    // more, or x would be read on the way.
    engine::Engine::StepFrames(120);
    CPanelGameUI* hud = CPanelGameUI::Instance();
    // ASSERT macros need a function that returns void, so a missing HUD or layout is reported as
    // 1e9, which fails the caller's comparison with -320 and avoids a null access.
    if (hud == nullptr || hud->varPortrait.Get() == nullptr) return 1e9f;
    const InGameUIOrientationPortrait* layout = hud->varPortrait.Get();
    EXPECT_TRUE(layout->gameObject()->ActiveInHierarchy());
    // One button per entry in the profile's list: a bar that reaches the right x but is empty or
    // only partly filled still fails.
    EXPECT_EQ(layout->boosterUI.size(), PlayerDataManager::Instance()->enableBoosterIndexes.size());
    for (const auto& button : layout->boosterUI)
      EXPECT_TRUE(button.Get() != nullptr && button.Get()->ActiveInHierarchy());
    engine::RectTransform* bar = layout->TweenValueBoosterButton.Get();
    return bar != nullptr ? bar->AnchoredPosition().x : 1e9f;
  }

  storetest::TempFolder data;
};

TEST_F(HudSceneTest, TheBoosterBarSlidesInAgainAfterTheGameSceneReloads) {
  // Stands in for choosing level 1 in the lobby: the map and the current scene type are set by
  // hand before the switch to the game scene.
  MapData::main = std::make_unique<MapData>(ServerDataTable::Instance()->Catalogue(), 1);
  SceneControlManager::CurrentSceneType = SceneType::Lobby;
  SceneControlManager::Instance()->LoadScene(SceneType::Game);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
  // The weak reference goes null when this HUD is destroyed. A raw pointer would dangle, and a new
  // HUD could even get the same address.
  const engine::WeakRef<CPanelGameUI> first(CPanelGameUI::Instance());
  // The bar slides out, then the level is played again in a reloaded scene.
  CPanelGameUI::Instance()->HideUITween();
  // Gives the bar time to leave its resting place, so that the -320 at the end has to come from a
  // new slide and not from a bar that never moved.
  engine::Engine::StepFrames(30);
  SceneControlManager::Instance()->ReloadGameScene();
  // The level's own HUD went with its scene.
  ASSERT_GE(engine::Engine::StepUntil([&first] { return first.Get() == nullptr; }, 400), 0);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  ASSERT_NE(CPanelGameUI::Instance(), nullptr);
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
}

TEST_F(HudSceneTest, TheNextLevelFromTheClearPopupShowsTheBoosterBar) {
  // As the app starts: the first scene, the lobby, and the bot taps into level 1.
  FirstLoadScene::Register();
  engine::SceneManager::Load(FirstLoadScene::kName);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Lobby));
  LevelBot* bot =
      engine::GameObject::CreateIn("LevelBot", engine::SceneManager::Persistent())->AddComponent<LevelBot>();
  bot->maxMoves = 40;
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game, 600));
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
  ASSERT_GE(engine::Engine::StepUntil([] { return LevelBot::Decided(true); }, 30000), 0);
  // A decided level may also be lost, and the clear popup awaited below belongs to a win, so the
  // test stops here otherwise.
  ASSERT_TRUE(GameMain::main->IsGameSuccess(false));
  // From here the test presses the buttons itself; a bot still running could tap in between.
  bot->SetEnabled(false);
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameClearNew) != nullptr; }, 600), 0);
  const engine::WeakRef<CPanelGameUI> first(CPanelGameUI::Instance());
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameClearNew, "ButtonOK"));
  ASSERT_GE(engine::Engine::StepUntil([] { return popuptest::Find(PopupType::PopupGameStart) != nullptr; }, 600), 0);
  ASSERT_TRUE(popuptest::Press(PopupType::PopupGameStart, "ButtonOK"));
  // Level 1 and level 2 both use SceneType::Game, so Shown alone could be satisfied by the scene
  // that is about to go. Waiting for the first HUD to disappear makes the checks below look at the
  // new one.
  ASSERT_GE(engine::Engine::StepUntil([&first] { return first.Get() == nullptr; }, 400), 0);
  ASSERT_TRUE(lobbytest::Shown(SceneType::Game));
  // Rules out that level 1 was simply loaded again.
  ASSERT_EQ(MapData::Main()->gid, 2);
  EXPECT_FLOAT_EQ(BarXAfterItsSlide(), -320);
}

using engine::GameObject;

// Makes a named 40 by 40 UI object to serve as one part of a widget. The tests put components on
// such boxes and assign them to the widget's fields, in place of a loaded view.
GameObject* UiBox(const std::string& name, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  engine::RectTransform::Of(go)->SetSizeDelta({40, 40});
  return go;
}

// --- treasure counter

struct TreasureCase {
  const char* name;
  // `count` is how many treasures of that grade are still left after the find, not how many were
  // found.
  int count, grade;
  int lit;  // the image that shows its found picture; -1: none
};

class TreasureTest : public EngineTest, public testing::WithParamInterface<TreasureCase> {
 protected:
  // Builds a counter for g1, g2 and g3 treasures of grades 1, 2 and 3. The base picture and the
  // sprite lists have to be in place before SetData, which fills the row from them. The lists
  // start at grade 1, so a grade's picture is at index grade - 1. The base sits in the row beside
  // the widget, and the added pictures are expected under that same parent.
  InGameUICollectBlockTreasure* Made(int g1, int g2, int g3) {
    GameObject* row = UiBox("Row");
    GameObject* widget = UiBox("Treasure", row);
    auto* treasure = widget->AddComponent<InGameUICollectBlockTreasure>();
    treasure->ObjBaseTreasure = UiBox("Base", row);
    treasure->SpriteTreasuresByGrade = {"found/1", "found/2", "found/3"};
    treasure->SpriteTreasuresDisableByGrade = {"hidden/1", "hidden/2", "hidden/3"};
    treasure->SetData(g1, g2, g3);
    return treasure;
  }
  // Returns the whole row in order, so a comparison also catches a wrong picture that lit up along
  // with the right one.
  static std::vector<std::string> Sprites(const InGameUICollectBlockTreasure* t) {
    std::vector<std::string> out;
    for (const auto& image : t->listImageTreasures) out.push_back(image.Get()->sprite);
    return out;
  }
};

TEST_F(TreasureTest, OnePicturePerTreasureGradeThreeFirstNamedByPlace) {
  InGameUICollectBlockTreasure* t = Made(1, 2, 3);
  // 1 + 2 + 3 pictures: grade 3 takes indexes 0 to 2, grade 2 takes 3 and 4, and grade 1 takes 5.
  EXPECT_EQ(t->allCollectCount, 6);
  EXPECT_EQ(Sprites(t), (std::vector<std::string>{"hidden/3", "hidden/3", "hidden/3", "hidden/2", "hidden/2",
                                                   "hidden/1"}));
  // The base serves as the first picture itself; the others are named by their place counted from
  // 1, so index 1 is "2".
  EXPECT_EQ(t->listImageTreasures[0].Get()->gameObject(), t->ObjBaseTreasure.Get());
  for (size_t i = 1; i < t->listImageTreasures.size(); ++i) {
    const GameObject* go = t->listImageTreasures[i].Get()->gameObject();
    EXPECT_EQ(go->Name(), std::to_string(i + 1));
    EXPECT_EQ(go->Parent(), t->ObjBaseTreasure.Get()->Parent());
  }
}

TEST_P(TreasureTest, AFoundTreasureLightsItsGradesPicture) {
  InGameUICollectBlockTreasure* t = Made(1, 2, 3);
  std::vector<std::string> expected = Sprites(t);
  // The picture to light is the grade's first index plus its total, less the count left, less one.
  // Grade 2 starts at 3 and has two: one left gives 3 + 2 - 1 - 1 = 3, none left gives 4.
  t->UpdateTargetCount(GetParam().count, GetParam().grade);
  if (GetParam().lit >= 0)
    expected[static_cast<size_t>(GetParam().lit)] = "found/" + std::to_string(GetParam().grade);
  EXPECT_EQ(Sprites(t), expected);
}

// In the last three rows nothing may change. Three left of grade 3 gives 0 + 3 - 3 - 1 = -1,
// before the row; -1 left of grade 1 gives 5 + 1 + 1 - 1 = 6, past its six pictures; grade 4 has
// no pictures. The case names become part of the test names, so they must be unique and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Grades, TreasureTest,
                         testing::Values(TreasureCase{"grade3_two_left", 2, 3, 0},
                                         TreasureCase{"grade3_none_left", 0, 3, 2},
                                         TreasureCase{"grade2_one_left", 1, 2, 3},
                                         TreasureCase{"grade2_none_left", 0, 2, 4},
                                         TreasureCase{"grade1_none_left", 0, 1, 5},
                                         TreasureCase{"more_left_than_there_are", 3, 3, -1},
                                         TreasureCase{"negative_count_past_the_end", -1, 1, -1},
                                         TreasureCase{"unknown_grade", 0, 4, -1}),
                         [](const testing::TestParamInfo<TreasureCase>& p) { return std::string(p.param.name); });

// --- booster guide

struct GuideCase {
  const char* name;
  int shuffleStock;
  // Whether the shuffle's badge is back once the guide is hidden. The other kinds are expected to
  // get theirs back in both cases.
  bool shuffleBadge;
};

class BoosterGuideTest : public HudSceneTest, public testing::WithParamInterface<GuideCase> {
 protected:
  void SetUp() override {
    HudSceneTest::SetUp();
    GameObject* go = UiBox("Guide");
    guide = go->AddComponent<InGameUIBoosterUsingGuide>();
    guide->bg = UiBox("bg", go);
    guide->boosterIcon = UiBox("icon", go)->AddComponent<engine::Image>();
    guide->boosterIconShadow = UiBox("shadow", go)->AddComponent<engine::Image>();
    guide->circle = UiBox("circle", go);
    // Starts hidden, so that finding it active later shows that TurnOnOnlyOneBoosterUI turned it
    // on.
    guide->circle.Get()->SetActive(false);
    guide->textGuide = UiBox("text", go)->AddComponent<engine::Text>();
    // The list is indexed by BoosterType and sized by Max, so each kind has an entry, but only the
    // hammer gets a picture. The test needs a second kind that has none.
    guide->SpriteBoosterIcon.assign(static_cast<size_t>(BoosterType::Max), "");
    guide->SpriteBoosterIcon[static_cast<size_t>(BoosterType::Hammer)] = "icon/hammer";
    for (BoosterType kind : kinds) {
      GameObject* button = UiBox("ButtonBooster");
      // The size is read before the button is added, so the five stand at x 0, 100, 200, 300 and
      // 400. Distinct places let the test tell which button the circle went to.
      button->SetPosition({100.0f * static_cast<float>(buttons.size()), -500, 0});
      UiBox("Button_number", button);
      buttons.push_back(button->AddComponent<engine::Button>());
      guide->RegistBoosterButton(buttons.back(), kind);
    }
    // Left inactive, so that SetActive(true) in a test is a real change, which is what makes the
    // guide hide the badges.
    go->SetActive(false);
  }
  bool Badge(size_t i) const { return buttons[i]->gameObject()->FindChild("Button_number")->ActiveSelf(); }

  const std::vector<BoosterType> kinds{BoosterType::Hammer, BoosterType::CandyPack, BoosterType::HBomb,
                                       BoosterType::VBomb, BoosterType::Shuffle};
  InGameUIBoosterUsingGuide* guide = nullptr;
  std::vector<engine::Button*> buttons;
};

TEST_P(BoosterGuideTest, ShownItHidesTheBadgesAndLeavesOneButtonHiddenItGivesThemBack) {
  // The stock is set here and not in SetUp, because SetUp also runs for the plain TEST_F below,
  // where GetParam has no value to give.
  PlayerDataManager::Instance()->BoosterCount[static_cast<size_t>(BoosterType::Shuffle)] = GetParam().shuffleStock;
  guide->gameObject()->SetActive(true);
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_FALSE(Badge(i)) << i;
  guide->SetIconImage(BoosterType::Hammer);
  EXPECT_EQ(guide->boosterIcon.Get()->sprite, "icon/hammer");
  EXPECT_EQ(guide->boosterIconShadow.Get()->sprite, "icon/hammer");
  // A kind without a picture leaves the icon as it is.
  guide->SetIconImage(BoosterType::VBomb);
  EXPECT_EQ(guide->boosterIcon.Get()->sprite, "icon/hammer");

  const float x0 = guide->textGuide.Get()->gameObject()->LocalPosition().x;
  // The index follows the order of registration, so 2 is the HBomb button. Besides choosing the
  // button, a call shifts the text by 0.001 in x; the second call takes the shift back, so
  // repeated calls do not make the text drift.
  guide->TurnOnOnlyOneBoosterUI(2);
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->Interactable(), i == 2) << i;
  EXPECT_TRUE(guide->circle.Get()->ActiveSelf());
  EXPECT_EQ(guide->circle.Get()->Position(), buttons[2]->gameObject()->Position());
  EXPECT_NEAR(guide->textGuide.Get()->gameObject()->LocalPosition().x, x0 + 0.001f, 1e-6f);
  guide->TurnOnOnlyOneBoosterUI(2);
  EXPECT_NEAR(guide->textGuide.Get()->gameObject()->LocalPosition().x, x0, 1e-6f);

  guide->gameObject()->SetActive(false);
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(buttons[i]->Interactable());
    // With a stock of 0 the shuffle's badge stays hidden; with 2 it returns like the others.
    EXPECT_EQ(Badge(i), kinds[i] != BoosterType::Shuffle || GetParam().shuffleBadge);
  }
}

INSTANTIATE_TEST_SUITE_P(Shuffle, BoosterGuideTest,
                         testing::Values(GuideCase{"no_shuffles_hide_its_badge", 0, false},
                                         GuideCase{"shuffles_in_stock_show_it", 2, true}),
                         [](const testing::TestParamInfo<GuideCase>& p) { return std::string(p.param.name); });

TEST_F(BoosterGuideTest, TheShuffleSwitchesIconAndBackgroundAndNothingHappensBeforeRegistering) {
  guide->gameObject()->SetActive(true);
  guide->SetBackGroundOff();
  EXPECT_FALSE(guide->bg.Get()->ActiveSelf());
  guide->SetBackGroundOn();
  EXPECT_TRUE(guide->bg.Get()->ActiveSelf());
  guide->SetIconOff();
  EXPECT_FALSE(guide->boosterIcon.Get()->Enabled());
  EXPECT_FALSE(guide->boosterIconShadow.Get()->Enabled());
  guide->SetIconOn();
  EXPECT_TRUE(guide->boosterIcon.Get()->Enabled());
  // An unregistered guide leaves the buttons alone either way.
  GameObject* other = UiBox("Other");
  auto* bare = other->AddComponent<InGameUIBoosterUsingGuide>();
  (void)bare;
  // The disabled button is the marker: a registered guide makes its buttons interactable when it
  // is hidden, so a bare guide that touched this one would turn it back on.
  buttons[0]->SetInteractable(false);
  other->SetActive(false);
  other->SetActive(true);
  EXPECT_FALSE(buttons[0]->Interactable());
}

// --- depth digits, score target, camera size

TEST_F(HudSceneTest, DepthDigitsShowThisLayerOfHowMany) {
  GameObject* go = GameObject::Create("Depth");
  auto* depth = go->AddComponent<InGameTextDepth>();
  // A number takes the entry one below it, so 1 and 3 show "digit/1" and "digit/3", and three
  // entries leave 9 without a picture.
  depth->SpritesNumberFont = {"digit/1", "digit/2", "digit/3"};
  depth->SRCurrentNumber = GameObject::Create("Current", go)->AddComponent<engine::SpriteRenderer>();
  depth->SRMaxNumber = GameObject::Create("Max", go)->AddComponent<engine::SpriteRenderer>();
  depth->SetNumber(1, 3);
  EXPECT_EQ(depth->SRCurrentNumber.Get()->Sprite(), "digit/1");
  EXPECT_EQ(depth->SRMaxNumber.Get()->Sprite(), "digit/3");
  depth->SetNumber(2, 9);  // no picture for 9: the max keeps its digit
  EXPECT_EQ(depth->SRCurrentNumber.Get()->Sprite(), "digit/2");
  EXPECT_EQ(depth->SRMaxNumber.Get()->Sprite(), "digit/3");
}

TEST_F(HudSceneTest, TheScoreTargetStepsOnOneRewardAtATime) {
  // The rewards 1, 2 and 3 passed to SetData below are expected to show these entries in order, so
  // reward 1 is the coin at index 0.
  UIManager::Instance()->SpriteRewardItemType = {"icon/coin", "icon/hammer", "icon/gift"};
  GameObject* go = GameObject::Create("ScoreTarget");
  auto* target = go->AddComponent<InGameUIScoreTarget>();
  target->ImageRewardItemTarget = UiBox("Image", go)->AddComponent<engine::Image>();
  // Hidden first, so that the check after SetData shows that SetData turned it on.
  target->ImageRewardItemTarget.Get()->gameObject()->SetActive(false);
  target->TextTargetScore = UiBox("Text", go)->AddComponent<engine::Text>();
  target->UpdateScore(99999);  // nothing before its data
  EXPECT_EQ(target->reachedTargetPointIndex, 0);
  target->SetData({1000, 2000, 3000}, {1, 2, 3});
  EXPECT_TRUE(target->ImageRewardItemTarget.Get()->gameObject()->ActiveSelf());
  struct Step {
    int32_t score;
    int index;
    const char* text;
    const char* icon;
  };
  // The steps share one target, so their order matters. 999 is short of 1,000 and changes nothing;
  // exactly 1000 counts as reached and moves to index 1. 5000 is past both 2,000 and 3,000 but
  // moves only to index 2, and 9000 finds no further entry. The text shows the target now aimed
  // at, with a thousands separator.
  const std::vector<Step> steps{{999, 0, "1,000", "icon/coin"},
                                {1000, 1, "2,000", "icon/hammer"},
                                // A jump past both scores still moves on one.
                                {5000, 2, "3,000", "icon/gift"},
                                // The last reward stays.
                                {9000, 2, "3,000", "icon/gift"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.score);
    target->UpdateScore(step.score);
    EXPECT_EQ(target->reachedTargetPointIndex, step.index);
    EXPECT_EQ(target->TextTargetScore.Get()->text, step.text);
    EXPECT_EQ(target->ImageRewardItemTarget.Get()->sprite, step.icon);
  }
}

struct RotationCase {
  const char* name;
  // The camera's size before the step; `after` is the size expected once one frame has run with
  // the device in the position `held`.
  float size;
  engine::DeviceOrientation held;
  float after;
};

class RotationTest : public EngineTest, public testing::WithParamInterface<RotationCase> {
 protected:
  // The orientation is set on the engine's input and not on an object of the test, so it is put
  // back to Unknown to keep the next test from starting with a turned device.
  void TearDown() override {
    engine::Input::SetDeviceOrientation(engine::DeviceOrientation::Unknown);
    EngineTest::TearDown();
  }
};

TEST_P(RotationTest, TheCameraSizeFollowsHowTheDeviceIsHeld) {
  GameObject* go = GameObject::Create("Main Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographicSize = GetParam().size;
  go->AddComponent<RotationCheckGameCamera>();
  // Set before the single step, so the new size has to be there after one frame; a gradual change
  // would fail.
  engine::Input::SetDeviceOrientation(GetParam().held);
  engine::Engine::Step();
  EXPECT_FLOAT_EQ(camera->orthographicSize, GetParam().after);
}

using engine::DeviceOrientation;
// 5.7 is the upright size and 3.4 the side one. Portrait, upside down and face up lead to 5.7 from
// the other sizes tried, 3.4 and 9, while face down and unknown leave the size as it was.
INSTANTIATE_TEST_SUITE_P(
    Held, RotationTest,
    testing::Values(RotationCase{"upright", 3.4f, DeviceOrientation::Portrait, 5.7f},
                    RotationCase{"upside_down", 9, DeviceOrientation::PortraitUpsideDown, 5.7f},
                    RotationCase{"face_up", 3.4f, DeviceOrientation::FaceUp, 5.7f},
                    RotationCase{"on_its_left_side", 5.7f, DeviceOrientation::LandscapeLeft, 3.4f},
                    RotationCase{"on_its_right_side", 5.7f, DeviceOrientation::LandscapeRight, 3.4f},
                    // Only the upright size turns into the side one.
                    RotationCase{"side_from_another_size", 9, DeviceOrientation::LandscapeLeft, 9},
                    RotationCase{"upright_stays", 5.7f, DeviceOrientation::Portrait, 5.7f},
                    RotationCase{"face_down", 3.4f, DeviceOrientation::FaceDown, 3.4f},
                    RotationCase{"unknown", 5.7f, DeviceOrientation::Unknown, 5.7f}),
    [](const testing::TestParamInfo<RotationCase>& p) { return std::string(p.param.name); });

}  // namespace
