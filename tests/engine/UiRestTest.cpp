// The event system raycasts only after a pointer move, press or release or
// a change of the UI under the pointer; a resting pointer still hears
// every change under it.
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/RectMask2D.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/UiTestSupport.h"

using engine::Camera;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Engine;
using engine::EventSystem;
using engine::GameObject;
using engine::Image;
using engine::PointerEventData;
using engine::Vec2;

namespace {

// One log for all listeners, so events of different objects keep their order among each other. It
// outlives a test, which is why the fixture empties it.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Writes down the pointer events its object hears.
class Ear : public engine::Component,
            public engine::IPointerEnterHandler,
            public engine::IPointerExitHandler,
            public engine::IPointerDownHandler,
            public engine::IPointerUpHandler,
            public engine::IPointerClickHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }

 private:
  // The object's name comes first, giving entries such as "Front enter". Names therefore have to
  // differ within a test.
  void Note(const char* what) { Heard().push_back(gameObject()->Name() + " " + what); }
};

class UiRestTest : public UiFixture {
 protected:
  // The table tests call this again for each case without a TearDown in between, so it has to
  // leave an empty log however often it runs.
  void SetUp() override {
    UiFixture::SetUp();
    Heard().clear();
  }
  void TearDown() override {
    Heard().clear();
    UiFixture::TearDown();
  }
  // Centred on its parent unless a position is given, so it reaches 100 to each side and covers
  // the pointer at the centre. A position of 400 along one axis puts it clear of the pointer.
  static GameObject* Button(const std::string& name, GameObject* parent, Vec2 pos = {}) {
    GameObject* go = Element(name, parent, pos, {200, 200});
    go->AddComponent<Ear>();
    return go;
  }
  // What was heard since the last call.
  static std::vector<std::string> Take() {
    // Swapping hands over the events and empties the log in one go, so each call opens a new
    // stretch of listening.
    std::vector<std::string> out;
    out.swap(Heard());
    return out;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step();
  }
};

using Events = std::vector<std::string>;

// Two buttons of equal size lie over each other at the centre, with Front the later sibling and so
// on top. The pointer stays put while one change decides which of them it is over.
TEST_F(UiRestTest, ARestingPointerHearsTheUiChangeUnderIt) {
  struct Case {
    const char* what;
    bool frontStartsActive;
    Vec2 frontAt;
    std::function<void(GameObject* front, GameObject* back)> change;
    Events heard;         // in the two frames after the change (a destroyed one goes at the frame's end)
    const char* clicked;  // what a tap there then clicks
  };
  // Exits are expected before enters. In the pivot case the button keeps its size, but with a
  // pivot x of -1 its left edge lies 200 to the right of the pivot point, which takes it off the
  // centre.
  const Case cases[] = {
      {"a button appears under it", false, {}, [](GameObject* f, GameObject*) { f->SetActive(true); },
       {"Back exit", "Front enter"}, "Front"},
      // (an inactive object hears nothing, its exit included)
      {"the button under it is deactivated", true, {}, [](GameObject* f, GameObject*) { f->SetActive(false); },
       {"Back enter"}, "Back"},
      {"the button under it is destroyed", true, {}, [](GameObject* f, GameObject*) { GameObject::Destroy(f); },
       {"Back enter"}, "Back"},
      {"a button is moved under it", true, {400, 0}, [](GameObject* f, GameObject*) { f->SetLocalPosition({}); },
       {"Back exit", "Front enter"}, "Front"},
      {"the button under it stops taking rays", true, {},
       [](GameObject* f, GameObject*) { f->GetComponent<Image>()->raycastTarget = false; }, {"Front exit", "Back enter"},
       "Back"},
      {"a group stops blocking rays", true, {},
       [](GameObject* f, GameObject*) { f->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       {"Front exit", "Back enter"}, "Back"},
      {"the button under it goes behind", true, {}, [](GameObject* f, GameObject*) { f->SetAsFirstSibling(); },
       {"Front exit", "Back enter"}, "Back"},
      {"the one behind comes to the front", true, {}, [](GameObject*, GameObject* b) { b->SetAsLastSibling(); },
       {"Front exit", "Back enter"}, "Back"},
      {"the button under it grows away", true, {},
       [](GameObject* f, GameObject*) { engine::RectTransform::Of(f)->SetPivot({-1, 0.5f}); },
       {"Front exit", "Back enter"}, "Back"},
  };
  for (const Case& c : cases) {
    SetUp();
    Canvas* canvas = Overlay("Canvas");
    Button("Back", canvas->gameObject());
    GameObject* front = Button("Front", canvas->gameObject(), c.frontAt);
    GameObject* back = canvas->gameObject()->FindChild("Back");
    // Set before the pointer arrives, so a button that starts inactive has never been entered.
    front->SetActive(c.frontStartsActive);
    MoveTo(kCentre);
    Frames(3);
    // Drops the enter of the first arrival; only what the change causes is compared.
    Take();
    c.change(front, back);
    Frames(2);
    EXPECT_EQ(Take(), c.heard) << c.what;
    // With nothing more changing, no event may repeat in the frames that follow.
    Frames(3);
    EXPECT_EQ(Take(), Events{}) << c.what << ": the pointer rests";
    // The tap must reach the same button the hover events named, so press and hover cannot
    // disagree about what is on top.
    Click(kCentre);
    const std::string clicked = c.clicked;
    EXPECT_EQ(Take(), (Events{clicked + " down", clicked + " up", clicked + " click"})) << c.what;
  }
}

// The 0.5 s moves take 25 frames and 30 are stepped, so each move is over before the log is read.
// The button crosses the pointer over several frames, yet one enter and one exit are all that may
// be heard.
TEST_F(UiRestTest, ATweenCarriesAButtonUnderARestingPointerAndAway) {
  Canvas* canvas = Overlay("Canvas");
  GameObject* front = Button("Front", canvas->gameObject(), {400, 0});
  MoveTo(kCentre);
  Frames(2);
  EXPECT_EQ(Take(), Events{});
  engine::Tweens::LocalMove(front, {0, 0, 0}, 0.5);
  Frames(30);
  EXPECT_EQ(Take(), Events{"Front enter"});
  // Moving up by 400 leaves the button's lower edge at 300, well clear of the pointer.
  engine::Tweens::LocalMove(front, {0, 400, 0}, 0.5);
  Frames(30);
  EXPECT_EQ(Take(), Events{"Front exit"});
}

// What is on top here depends on canvases and cameras rather than on siblings, so the changes
// touch no button at all.
TEST_F(UiRestTest, CanvasOrderChangesReachARestingPointer) {
  struct Case {
    const char* what;
    // Sorting order is tested with a shared camera; in the other cases each canvas has its own,
    // and the depth of the cameras decides.
    bool oneCamera;  // both canvases drawn by the front camera
    std::function<void(Canvas* front, Camera* frontCamera)> change;
  };
  const Case cases[] = {
      {"the front canvas sorts below", true, [](Canvas* f, Camera*) { f->SetSortingOrder(-1); }},
      {"the front camera draws first", false, [](Canvas*, Camera* cam) { cam->depth = -5; }},
      {"the front camera is turned off", false, [](Canvas*, Camera* cam) { cam->SetEnabled(false); }},
      {"the front camera stops drawing its layer", false, [](Canvas*, Camera* cam) { cam->cullingMask = 0u; }},
      {"the front canvas takes no rays", false, [](Canvas* f, Camera*) { f->raycastTarget = false; }},
      {"the front canvas leaves its camera", false, [](Canvas* f, Camera*) { f->worldCamera = nullptr; }},
  };
  for (const Case& c : cases) {
    SetUp();
    // Two camera canvases over each other (the later one on top when they share a camera).
    Canvas* made[2] = {};
    Camera* cams[2] = {};
    for (int i = 0; i < 2; ++i) {
      cams[i] = GameObject::Create(i == 0 ? "BackCamera" : "FrontCamera")->AddComponent<Camera>();
      cams[i]->orthographicSize = 640;
      // Gives the front camera depth 1 and the back one 0, so the front is drawn later and lies on
      // top. A depth of -5 in the table reverses that.
      cams[i]->depth = static_cast<float>(i);
    }
    for (int i = 0; i < 2; ++i) {
      made[i] = GameObject::Create(i == 0 ? "BackCanvas" : "FrontCanvas")->AddComponent<Canvas>();
      made[i]->renderMode = engine::RenderMode::ScreenSpaceCamera;
      // With a shared camera both canvases take index 1, the camera the change is handed;
      // otherwise each takes the one made for it.
      made[i]->worldCamera = cams[c.oneCamera ? 1 : i];
      Button(i == 0 ? "Back" : "Front", made[i]->gameObject());
    }
    MoveTo(kCentre);
    Frames(2);
    EXPECT_EQ(Take(), Events{"Front enter"}) << c.what;
    c.change(made[1], cams[1]);
    // A single frame has to be enough for the change to be heard.
    Engine::Step();
    const Events heard = Take();
    // An overlay is drawn over every camera: a canvas that left its camera stays on top.
    if (std::string(c.what) == "the front canvas leaves its camera") {
      EXPECT_EQ(heard, Events{}) << c.what;
      EXPECT_EQ(EventSystem::RaycastAll(kCentre).front().gameObject->Name(), "Front") << c.what;
      // A null camera in the hit shows that the canvas now answers as an overlay, not that the old
      // hit was kept.
      EXPECT_EQ(EventSystem::RaycastAll(kCentre).front().camera, nullptr) << c.what;
    } else {
      EXPECT_EQ(heard, (Events{"Front exit", "Back enter"})) << c.what;
    }
  }
}

// Counts raycasts as differences from a saved value, since only the growth matters. Each stretch
// takes a new reading first, so the costs of the steps do not mix.
TEST_F(UiRestTest, AFrameWithNothingChangedMakesNoRaycast) {
  Canvas* canvas = Overlay("Canvas");
  Button("Button", canvas->gameObject());
  GameObject* other = Button("Other", canvas->gameObject(), {0, 400});
  // Something that moves outside every canvas changes nothing a ray hits.
  GameObject* world = GameObject::Create("World");
  MoveTo(kCentre);
  Frames(2);
  const auto raycasts = [] { return EventSystem::RaycastCount(); };
  uint64_t before = raycasts();
  for (int i = 0; i < 10; ++i) {
    // The object moves in every frame, so a check that reacted to any moved transform would raise
    // the count.
    world->SetLocalPosition({static_cast<float>(i), 0, 0});
    Engine::Step();
  }
  EXPECT_EQ(raycasts(), before) << "a resting pointer over a still UI";

  // The count is read before a frame is stepped: the press raycasts during the call itself, as do
  // the release and the move further down.
  Down(kCentre);
  EXPECT_EQ(raycasts(), before + 1) << "a press";
  Frames(5);
  EXPECT_EQ(raycasts(), before + 1) << "a held press that does not move";
  Up(kCentre);
  EXPECT_EQ(raycasts(), before + 2) << "a release";
  EXPECT_EQ(Take(), (Events{"Button enter", "Button down", "Button up", "Button click"}));

  before = raycasts();
  // Five to the right is still inside the button, so the move costs a raycast but changes no
  // target.
  MoveTo(kCentre + Vec2{5, 0});
  EXPECT_EQ(raycasts(), before + 1) << "a move";
  before = raycasts();
  // The moved button is far from the pointer, yet it can take rays, so its move has to be checked
  // once; the frames after it cost nothing.
  other->SetLocalPosition({0, 420, 0});
  Frames(3);
  EXPECT_EQ(raycasts(), before + 1) << "one change, one raycast";
  before = raycasts();
  engine::Tweens::LocalMove(other, {0, 300, 0}, 0.1);
  Frames(10);
  // The tween takes five frames. Asking for at least four leaves room for one that brings no
  // raycast of its own.
  EXPECT_GE(raycasts(), before + 4) << "a UI that moves is raycast while it moves";
  before = raycasts();
  // The tween has ended and the UI is still again, so the count must stop growing at once.
  Frames(5);
  EXPECT_EQ(raycasts(), before) << "and not after";
}

// A target comes under a resting pointer by a change above it too, or by
// starting to take rays; on an overlay and on a camera's canvas alike, it
// is heard the frame after, and a tap then reaches it.
TEST_F(UiRestTest, ATargetComesUnderARestingPointerByAChangeAboveIt) {
  struct Case {
    const char* what;
    // Chosen so that the button misses the centre before the change and covers it after.
    Vec2 holderAt, frontAt;  // the holder from the centre, the button from the holder
    bool takesRays;
    std::function<void(GameObject* holder, GameObject* front)> change;
  };
  // In the turning case the holder sits at (0, -400) and the button 400 to its right; a quarter
  // turn carries that offset to (0, 400), which puts the button on the centre. Scaled by 5, a 200
  // wide button around x = 400 reaches from -100 to 900, and at a width of 1200 from -200 to 1000.
  const Case cases[] = {
      {"its plain holder moves", {400, 0}, {}, true, [](GameObject* h, GameObject*) { h->SetLocalPosition({}); }},
      {"its plain holder turns", {0, -400}, {400, 0}, true,
       [](GameObject* h, GameObject*) { h->SetLocalEulerAngles({0, 0, 90}); }},
      {"its plain holder widens", {400, 0}, {}, true,
       [](GameObject* h, GameObject*) { h->SetLocalScale({5, 1, 1}); }},
      // (the button stretches over its holder's width)
      {"its plain holder grows", {400, 0}, {}, true,
       [](GameObject* h, GameObject*) { engine::RectTransform::Of(h)->SetSizeDelta({1200, 200}); }},
      {"it starts to take rays", {}, {}, false,
       [](GameObject*, GameObject* f) { f->GetComponent<Image>()->raycastTarget = true; }},
  };
  for (const bool onCamera : {false, true}) {
    for (const Case& c : cases) {
      SetUp();
      Canvas* canvas = Overlay("Canvas");
      if (onCamera) {
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->orthographicSize = 640;
        // Moves the camera off the origin, so the screen centre is no longer the world origin and
        // a mix-up of the two spaces would show.
        cam->gameObject()->SetLocalPosition({50, -30, -10});
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam;
      }
      GameObject* holder = GameObject::Create("Holder", canvas->gameObject());
      engine::RectTransform* hr = engine::RectTransform::Of(holder);
      hr->SetSizeDelta({200, 200});
      hr->SetAnchoredPosition(c.holderAt);
      GameObject* front = Button("Front", holder, c.frontAt);
      engine::RectTransform* fr = engine::RectTransform::Of(front);
      // Anchored to the holder's left and right edges with no extra width, the button is as wide
      // as its holder and follows it when it grows. Its height stays at 200.
      fr->SetAnchors({0, 0.5f}, {1, 0.5f});
      fr->SetSizeDelta({0, 200});
      front->GetComponent<Image>()->raycastTarget = c.takesRays;
      const std::string what = std::string(c.what) + (onCamera ? " (camera)" : " (overlay)");
      MoveTo(kCentre);
      Frames(3);
      // Proves that the pointer starts over nothing, so the enter below has to come from the
      // change.
      EXPECT_EQ(Take(), Events{}) << what;
      c.change(holder, front);
      Frames(2);
      // The holder has no graphic and hears nothing itself; the one event comes from the button
      // below it in the tree.
      EXPECT_EQ(Take(), Events{"Front enter"}) << what;
      Click(kCentre);
      EXPECT_EQ(Take(), (Events{"Front down", "Front up", "Front click"})) << what;
    }
  }
}

// What no ray can see changes no answer: the resting pointer raycasts not
// once, hears nothing, and a tap still reaches the button under it.
TEST_F(UiRestTest, AChangeNoRayCanSeeMakesNoRaycast) {
  // Handed to the changes, which may alter any of the three objects; they are made anew for every
  // case.
  struct Parts {
    GameObject* button;
    GameObject* label;  // a text over the button that takes no rays
    GameObject* plain;  // an object on the canvas with no graphic
  };
  struct Case {
    const char* what;
    std::function<void(const Parts&)> change;
  };
  // The entries fall into three kinds: changes of looks alone, changes to objects that take no
  // rays, and setters given the value already in place. The last kind matters for code that writes
  // a layout again in every frame.
  const Case cases[] = {
      {"a text's content", [](const Parts& p) { p.label->GetComponent<engine::Text>()->text = "12345"; }},
      {"a colour", [](const Parts& p) { p.button->GetComponent<Image>()->SetColor({1, 0, 0, 1}); }},
      {"a sprite", [](const Parts& p) { p.button->GetComponent<Image>()->sprite = "ui/board"; }},
      {"a text that takes no rays moves and grows",
       [](const Parts& p) {
         // Takes five frames, so the text is in motion for half of the frames counted and still
         // must not cause a raycast.
         engine::Tweens::LocalMove(p.label, {0, 300, 0}, 0.1);
         engine::RectTransform::Of(p.label)->SetSizeDelta({600, 80});
       }},
      {"a plain object moves, turns and grows",
       [](const Parts& p) {
         p.plain->SetLocalPosition({10, 10, 0});
         p.plain->SetLocalEulerAngles({0, 0, 30});
         engine::RectTransform::Of(p.plain)->SetSizeDelta({900, 900});
       }},
      {"a group and a mask come over no target",
       [](const Parts& p) {
         p.plain->AddComponent<CanvasGroup>()->blocksRaycasts = true;
         p.plain->AddComponent<engine::RectMask2D>();
       }},
      {"a plain object's component goes", [](const Parts& p) { GameObject::Destroy(p.plain->GetComponent<Ear>()); }},
      {"the button is set where it stands",
       [](const Parts& p) {
         // Writes each value back as it was read, in local and in world terms. A setter that
         // marked the UI as changed without comparing would show up in the count.
         engine::RectTransform* rt = engine::RectTransform::Of(p.button);
         rt->SetAnchoredPosition(rt->AnchoredPosition());
         rt->SetSizeDelta(rt->SizeDelta());
         rt->SetAnchors(rt->AnchorMin(), rt->AnchorMax());
         rt->SetPivot(rt->Pivot());
         p.button->SetLocalScale(p.button->LocalScale());
         p.button->SetPosition(p.button->Position());
         p.button->SetEulerAngles(p.button->EulerAngles());
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    Canvas* canvas = Overlay("Canvas");
    const Parts parts{Button("Button", canvas->gameObject()),
                      GameObject::Create("Label", canvas->gameObject()),
                      GameObject::Create("Plain", canvas->gameObject())};
    // Lies over the middle of the button, where the pointer rests, but lets rays through, so the
    // button is the one entered and tapped.
    parts.label->AddComponent<engine::Text>("0")->raycastTarget = false;
    engine::RectTransform::Of(parts.label)->SetSizeDelta({200, 80});
    engine::RectTransform::Of(parts.plain);
    // Gives one of the cases a component to destroy. It has to stay silent, since its object has
    // nothing a ray can hit.
    parts.plain->AddComponent<Ear>();
    MoveTo(kCentre);
    Frames(3);
    EXPECT_EQ(Take(), Events{"Button enter"}) << c.what;
    // Read after the pointer has settled, so the raycasts of its arrival are not counted.
    const uint64_t before = EventSystem::RaycastCount();
    c.change(parts);
    Frames(10);
    EXPECT_EQ(EventSystem::RaycastCount(), before) << c.what;
    EXPECT_EQ(Take(), Events{}) << c.what;
    // Tapping at the end shows that the skipped raycasts left no stale answer behind.
    Click(kCentre);
    EXPECT_EQ(Take(), (Events{"Button down", "Button up", "Button click"})) << c.what;
  }
}

}  // namespace
