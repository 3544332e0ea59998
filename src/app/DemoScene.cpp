/*
 * Builds one still board scene in code and then lets a few small components animate it. Build sets
 * up the sorting layers, the camera and the background, then the title, the HUD, the board and the
 * button, mostly through the shared Sprite and Text helpers. Both ways of bouncing a chip meet in
 * its Animator: a tap or a button click sets the "setBounce" trigger, and ChipBounce reads the
 * resulting state each frame and turns it into a scale. There is no game state behind the picture,
 * so counts and moves are fixed text.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/pieces/PieceSprites.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SortingLayers.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "foundation/LocalizingStringManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The order matters: BuildBoard uses the index both for the row and for the number chip, so red is
// row 8 with number 1 and purple is row 3 with number 6.
const char* const kColours[6] = {"red", "orange", "yellow", "green", "blue", "purple"};

// Without a parent the object becomes a root of the scene. The object is returned so that callers
// can add behaviour, as AddChip does with the animator and collider.
GameObject* Sprite(const std::string& name, const std::string& sprite, Vec3 at, Vec2 size, const char* layer,
                   int order = 0, GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetPosition(at);
  auto* r = go->AddComponent<engine::SpriteRenderer>(sprite);
  r->SetSize(size);
  r->SetSortingLayerName(layer);
  r->SetSortingOrder(order);
  return go;
}

// Order 5 on the "UI" layer keeps text above the HUD panel (0) and the goal icons (1). The dark
// shadow is a default that callers replace through the returned renderer.
engine::TextRenderer* Text(const std::string& name, const std::string& text, Vec3 at, float size, Color color,
                           GameObject* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetPosition(at);
  auto* t = go->AddComponent<engine::TextRenderer>(text);
  t->fontSize = size;
  t->SetColor(color);
  t->shadowColor = {0.1f, 0.05f, 0.2f, 0.6f};
  t->SetSortingLayerName("UI");
  t->SetSortingOrder(5);
  return t;
}

// Cell (4, 4) is the board's centre and y grows upwards. With a pitch of 68, cell (0, 0) lies at
// (-272, -292) and cell (8, 8) at (272, 252).
Vec3 CellPosition(int x, int y) {
  return {(static_cast<float>(x) - 4) * DemoScene::kPitch, DemoScene::kBoardY + (static_cast<float>(y) - 4) * DemoScene::kPitch, 0};
}

// Squashes the chip while its animator is in "Bounce".
class ChipBounce : public engine::Component {
 public:
  // Writes the scale on every frame, back to 1 outside "Bounce", so a scale set on the chip by
  // other code does not last.
  void Update() override {
    auto* a = gameObject()->GetComponent<engine::Animator>();
    if (a == nullptr) return;
    float s = 1;
    // Half a sine wave over the state's 0.3 seconds: at 0.15 s the chip is 1.18 high and 0.82
    // wide, and at both ends it is back to 1. The 0.3 must match the length AddChip gives
    // "Bounce"; a longer state would run the sine below zero and squash the chip the other way.
    if (a->IsInState("Bounce")) s = 1 + 0.18f * std::sin(static_cast<float>(a->StateTime() / 0.3) * 3.14159265f);
    gameObject()->SetLocalScale({2 - s, s, 1});
  }
};

// A tap on a chip sets its "setBounce" trigger; the chip is found through its collider.
class TapToBounce : public engine::Component {
 public:
  // One instance on the board serves all chips. Blocks get no collider, so a tap on the jail
  // reaches the chip beneath it.
  void Update() override {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = engine::Camera::Main();
    if (cam == nullptr) return;
    GameObject* hit = engine::Physics2D::GetRayIntersection(*cam, engine::Input::MousePosition());
    if (hit == nullptr) return;
    if (auto* a = hit->GetComponent<engine::Animator>()) a->SetTrigger("setBounce");
  }
};

// Moves its object round an ellipse, so its trail shows.
class Orbit : public engine::Component {
 public:
  // Set by the creator after the component is added; BuildButton puts it on the button's centre.
  Vec3 centre;
  Vec2 radii{170, 62};
  double period = 2.4;
  void Update() override {
    // The angle comes from the running time rather than from added steps, so the speed does not
    // depend on the frame rate and no error builds up. One turn takes `period` seconds.
    const double a = engine::Time::TimeSinceStart() / period * 2 * 3.14159265358979;
    gameObject()->SetPosition({centre.x + radii.x * static_cast<float>(std::cos(a)),
                               centre.y + radii.y * static_cast<float>(std::sin(a)), 0});
  }
};

void AddChip(GameObject* board, int x, int y, const std::string& sprite) {
  GameObject* chip = Sprite("chip_" + std::to_string(x) + "_" + std::to_string(y), sprite, CellPosition(x, y),
                            {DemoScene::kPitch, DemoScene::kPitch}, "Chips", 0, board);
  auto* a = chip->AddComponent<engine::Animator>();
  a->AddState("Idle");
  // "Bounce" lasts 0.3 seconds and hands back to "Idle", so no code has to end it.
  a->AddState("Bounce", 0.3, "Idle");
  a->AddTriggerTransition("", "setBounce", "Bounce");
  chip->AddComponent<ChipBounce>();
  // The collider is a full pitch wide and high, so neighbouring chips' colliders meet and a tap
  // between two chips still finds one.
  chip->AddComponent<engine::Collider2D>(Vec2{DemoScene::kPitch, DemoScene::kPitch});
}

// A picture alone, with no animator or collider, so neither taps nor the button's bounce affect
// it.
void AddBlock(GameObject* board, int x, int y, const std::string& sprite, int order = 0) {
  Sprite("block_" + std::to_string(x) + "_" + std::to_string(y), sprite, CellPosition(x, y),
         {DemoScene::kPitch, DemoScene::kPitch}, "Blocks", order, board);
}

void BuildBoard() {
  // The button finds this root by its name and reaches the chips as its children, so the name and
  // the parenting must both stay.
  GameObject* board = GameObject::Create("Board");
  board->AddComponent<TapToBounce>();
  // 9 * 68 + 28 gives 640, a margin of 14 on each side of the cells. Order -10 puts it behind the
  // cells on the same layer.
  Sprite("backdrop", "ui/board", {0, DemoScene::kBoardY, 0}, {9 * DemoScene::kPitch + 28, 9 * DemoScene::kPitch + 28},
         "Board", -10, board);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      Sprite("cell_" + std::to_string(x) + "_" + std::to_string(y), (x + y) % 2 == 0 ? "cell/light" : "cell/dark",
             CellPosition(x, y), {DemoScene::kPitch - 2, DemoScene::kPitch - 2}, "Board", 0, board);

  // Rows 8..3: one colour each, every kind across.
  for (int c = 0; c < 6; ++c) {
    const std::string base = std::string("chip/") + kColours[c];
    // The ninth entry repeats the plain chip to fill the last column.
    const std::string kinds[9] = {base,
                                  base + "/hbomb",
                                  base + "/vbomb",
                                  base + "/bomb",
                                  base + "/chameleon",
                                  base + "/plus5",
                                  base + "/candy",
                                  base + "/number/" + std::to_string(c + 1),
                                  base};
    for (int x = 0; x < 9; ++x) AddChip(board, x, 8 - c, kinds[x]);
  }
  // Row 2: colourless pieces, then a jailed chip and the three crunky levels.
  const char* row2[5] = {"chip/rainbow", "chip/bringdown", "chip/cracker", "chip/candy", "chip/bringdown/1"};
  for (int x = 0; x < 5; ++x) AddChip(board, x, 2, row2[x]);
  AddChip(board, 5, 2, "chip/blue");
  AddBlock(board, 5, 2, "block/jail");
  // Counts down from left to right: columns 6, 7 and 8 show levels 3, 2 and 1.
  for (int x = 6; x < 9; ++x) AddBlock(board, x, 2, "block/crunky/" + std::to_string(9 - x));
  // Row 1: obstacles.
  const char* row1[9] = {"block/crow",        "block/magicalcrow", "block/pastrybag",
                         "block/slime",       "block/dig/3",       "block/dig/2/collect",
                         "block/numberchoc/4", "block/drink/blue/2", "block/milkcarton"};
  for (int x = 0; x < 9; ++x) AddBlock(board, x, 1, row1[x]);
  // Row 0: jelly (one and two layers) and milk under chips, a rock-candy cover.
  for (int x = 0; x < 9; ++x) {
    // Columns 0 to 2 get one layer of jelly, 3 and 4 two layers, 5 and 6 milk. Columns 7 and 8
    // stay null and must skip the Sprite call, since a std::string cannot be made from a null
    // pointer.
    const char* under = x < 3 ? "cell/jelly" : (x < 5 ? "cell/jelly/2" : (x < 7 ? "cell/milk" : nullptr));
    if (under != nullptr) {
      // Order 1 lifts it over the cell, which shares the "Board" layer at order 0.
      Sprite("under_" + std::to_string(x), under, CellPosition(x, 0), {DemoScene::kPitch - 4, DemoScene::kPitch - 4},
             "Board", 1, board);
    }
    // The index is always odd, so the row repeats orange, green, purple: x = 0, 1, 2 give 1, 3, 5,
    // and x = 3 gives 7 % 6 = 1 again.
    AddChip(board, x, 0, std::string("chip/") + kColours[(x * 2 + 1) % 6]);
  }
  AddBlock(board, 8, 0, "block/rockcandy");
  // Walls along cell edges.
  for (int x = 5; x < 7; ++x) {
    const Vec3 p = CellPosition(x, 0);
    // Half a pitch up from the cell's centre is the edge shared with row 1. Order 5 keeps the wall
    // above the blocks there, which have order 0 on the same layer.
    Sprite("wall_h", "wall/h", {p.x, p.y + DemoScene::kPitch / 2, 0}, {DemoScene::kPitch, 16}, "Blocks", 5, board);
  }
  const Vec3 pv = CellPosition(7, 0);
  // Stands on the edge between columns 7 and 8, at x = 204 + 34 = 238.
  Sprite("wall_v", "wall/v", {pv.x + DemoScene::kPitch / 2, pv.y, 0}, {16, DemoScene::kPitch}, "Blocks", 5, board);

  // Lightning between two chips, as the colour bomb draws it: a soft glow under a bright core.
  const Vec3 a = CellPosition(0, 2), b = CellPosition(4, 4);
  std::vector<Vec3> pts;
  // Nine points, with the two ends kept exactly on the chips' centres. Between them the offset
  // alternates, odd points going right and down by 9 and even ones left and up. Point 1 is (-238 +
  // 9, -139 - 9), that is (-229, -148).
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8;
    const float wiggle = (i == 0 || i == 8) ? 0 : ((i % 2) != 0 ? 9.0f : -9.0f);
    pts.push_back({engine::Lerp(a.x, b.x, t) + wiggle, engine::Lerp(a.y, b.y, t) - wiggle, 0});
  }
  const struct {
    const char* name;
    float width;
    Color start, end;
  } strokes[2] = {{"bolt_glow", 16, {0.5f, 0.85f, 1, 0.5f}, {0.8f, 0.55f, 1, 0.45f}},
                  {"bolt", 4, {1, 1, 1, 1}, {0.85f, 0.95f, 1, 0.9f}}};
  // The index is also the sorting order, so the glow must come first in the array to lie under the
  // core.
  for (int i = 0; i < 2; ++i) {
    auto* line = GameObject::Create(strokes[i].name, board)->AddComponent<engine::LineRenderer>();
    line->SetPositions(pts);
    line->SetWidth(strokes[i].width);
    line->startColor = strokes[i].start;
    line->endColor = strokes[i].end;
    line->SetSortingLayerName("Effects");
    line->SetSortingOrder(i);
  }
}

void BuildHud() {
  const float top = 410;
  Sprite("hud_panel", "ui/panel", {0, top, 0}, {640, 120}, "UI", 0);
  const char* goals[4] = {"goal/red", "goal/jelly", "goal/jail", "goal/bringdown"};
  const char* counts[4] = {"12", "9", "3", "2"};
  for (int i = 0; i < 4; ++i) {
    // The icons' centres fall at -230, -126, -22 and 82, which leaves the right of the panel to
    // the moves counter at 220.
    const float x = -230 + static_cast<float>(i) * 104;
    Sprite(std::string("goal_") + std::to_string(i), goals[i], {x, top + 6, 0}, {72, 72}, "UI", 1);
    Text("goal_count", counts[i], {x + 30, top - 36, 0}, 24, Color{0.35f, 0.2f, 0.1f, 1})->shadowColor = {1, 1, 1, 0.8f};
  }
  const std::string caption = LocalizingStringManager::Instance()->GetLangValue("HUD_MOVES_CAPTION");
  // Zero alpha hides the shadow that Text gives by default.
  Text("moves_label", caption, {220, top + 30, 0}, 22, Color{0.55f, 0.33f, 0.18f, 1})->shadowColor.a = 0;
  Text("moves", "<b>25</b>", {220, top - 10, 0}, 52, Color{0.93f, 0.2f, 0.35f, 1})->shadowColor = {1, 1, 1, 0.9f};
}

void BuildTitle() {
  // The words come from the sheets; their colours are the demo's own.
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  // Each word carries its own colour tag, so the white passed as the text's colour is only the
  // base.
  Text("title",
       "<b><color=#ff7aa2>" + texts->GetLangValue("DEMO_TITLE_SWAP") +
           "</color> <color=#ffffff>&</color> <color=#ffd84a>" + texts->GetLangValue("DEMO_TITLE_MATCH") +
           "</color></b>",
       {0, 560, 0}, 78, Color{1, 1, 1, 1});
  // The two highlighted words go in as named values with their colour tags already round them, so
  // the sheet entries for them hold plain words.
  Text("subtitle",
       texts->GetLangValue("DEMO_SUBTITLE",
                           {{"BLOCKS", "<color=#9fe8ff>" + texts->GetLangValue("DEMO_WORD_BLOCKS") + "</color>"},
                            {"JELLY", "<color=pink>" + texts->GetLangValue("DEMO_WORD_JELLY") + "</color>"}}),
       {0, 497, 0}, 26, Color{0.92f, 0.92f, 1, 1});
  GameObject* burst = GameObject::Create("sparkle");
  burst->SetPosition({0, 560, 0});
  auto* ps = burst->AddComponent<engine::ParticleSystem>();
  ps->duration = 1.2;
  ps->burstCount = 24;
  ps->rateOverTime = 16;
  ps->startLifetime = 1.5f;
  ps->startSpeed = 280;
  ps->startSize = 28;
  ps->endSize = 10;
  ps->gravity = 420;
  ps->emitAngle = 90;
  ps->spread = 150;
  ps->shapeRadius = 90;
  ps->spin = 200;
  ps->sprite = "fx/star";
  ps->startColor = {1, 0.95f, 0.55f, 1};
  ps->endColor = {1, 0.5f, 0.8f, 0.2f};
  ps->SetSortingLayerName("Effects");
}

void BuildButton() {
  // Serves both as the button's anchored position and as the world position the comet circles, so
  // moving it moves the two together.
  const Vec3 at{0, -425, 0};
  // A real UI button on an overlay canvas: a click bounces every chip.
  GameObject* ui = GameObject::Create("Canvas");
  ui->AddComponent<engine::Canvas>();
  engine::RectTransform::Of(ui);
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  GameObject* button = GameObject::Create("play_button", ui);
  engine::RectTransform* rect = engine::RectTransform::Of(button);
  rect->SetSizeDelta({300, 96});
  rect->SetAnchoredPosition({at.x, at.y});
  button->AddComponent<engine::Image>("ui/button");
  button->AddComponent<engine::Button>()->onClick.AddListener([] {
    // The board is looked up at click time instead of being captured, so the listener holds no
    // pointer to it, and a click without a board does nothing.
    if (GameObject* board = engine::SceneManager::ActiveScene()->FindRoot("Board"))
      for (auto* a : board->GetComponentsInChildren<engine::Animator>()) a->SetTrigger("setBounce");
  });
  GameObject* label = GameObject::Create("label", button);
  engine::RectTransform* labelRect = engine::RectTransform::Of(label);
  // Anchors on opposite corners with a zero size delta stretch the label over the whole button, so
  // it follows any change of the button's size.
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetSizeDelta({0, 0});
  auto* text = label->AddComponent<engine::Text>();
  LocalizingStringManager::Instance()->SetLangValue(text, "BUTTON_PLAY");
  // Must come after SetLangValue, which fills in the text that is wrapped here.
  text->text = "<b>" + text->text + "</b>";
  text->fontSize = 46;
  GameObject* comet = Sprite("comet", "fx/spark", at, {30, 30}, "Effects", 2);
  comet->GetComponent<engine::SpriteRenderer>()->SetColor({1, 0.95f, 0.7f, 1});
  auto* orbit = comet->AddComponent<Orbit>();
  orbit->centre = at;
  auto* trail = comet->AddComponent<engine::TrailRenderer>();
  // At 2.4 seconds a turn, 0.45 seconds of trail covers a little under a fifth of the orbit. Its
  // order of 1 keeps it under the comet's head, which has order 2.
  trail->time = 0.45;
  trail->startWidth = 14;
  trail->startColor = {1, 0.9f, 0.5f, 0.9f};
  trail->endColor = {1, 0.4f, 0.7f, 0};
  trail->SetSortingLayerName("Effects");
  trail->SetSortingOrder(1);

  const char* icons[5] = {"icon/star", "icon/star", "icon/star/empty", "icon/heart", "icon/coin"};
  // Steps of 85 from -170 to 170 keep the five icons centred on x = 0.
  for (int i = 0; i < 5; ++i)
    Sprite("icon", icons[i], {-170 + static_cast<float>(i) * 85, -555, 0}, {64, 64}, "UI", 0);
}

}  // namespace

void DemoScene::Register() { engine::SceneManager::Register(kName, Build); }

void DemoScene::Build(engine::Scene&) {
  // The board shows every piece, as a level scene does.
  PieceSprites::Register();
  // Listed from back to front: cells, chips, the blocks that cover chips, then the interface and
  // the effects. It runs before the builders below, whose sprites name these layers.
  for (const char* layer : {"Board", "Chips", "Blocks", "UI", "Effects"}) engine::SortingLayers::Define(layer);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  // An orthographic size is half the visible height, so the view is exactly kDesignHeight units
  // high and one world unit matches one design pixel.
  camera->orthographicSize = engine::Screen::kDesignHeight / 2.0f;
  camera->backgroundColor = {0.16f, 0.2f, 0.45f, 1};
  Sprite("background", "ui/background", {0, 0, 0}, {engine::Screen::kDesignWidth, engine::Screen::kDesignHeight}, "Default", -100);
  BuildTitle();
  BuildHud();
  BuildBoard();
  BuildButton();
}
