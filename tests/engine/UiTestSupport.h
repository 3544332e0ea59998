#pragma once
// Small builders and pointer steps for UI tests: an overlay canvas at scale
// 1 on a 720 x 1280 screen, image elements, and taps and drags through the
// input queue (one frame each).
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetSize(720, 1280);
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }

  static engine::Canvas* Overlay(const std::string& name, int order = 0) {
    auto* c = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
    c->SetSortingOrder(order);
    return c;
  }
  // An image element of `size` at `pos` from its parent's centre.
  static engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                                     engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::Image>();
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
  }
  static void Down(engine::Vec2 p) {
    engine::Input::QueueMouseButton(0, true, p);
    engine::Engine::Step();
  }
  static void Up(engine::Vec2 p) {
    engine::Input::QueueMouseButton(0, false, p);
    engine::Engine::Step();
  }
  static void MoveTo(engine::Vec2 p) {
    engine::Input::QueueMouseMove(p);
    engine::Engine::Step();
  }
  static void Click(engine::Vec2 p) {
    engine::Input::QueueMouseButton(0, true, p);
    engine::Input::QueueMouseButton(0, false, p);
    engine::Engine::Step();
  }
  // Top-left corner of an element in its parent's rectangle, y downward
  // from the parent's top edge.
  static engine::Vec2 TopLeftInParent(engine::GameObject* go) {
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    const engine::Rect r = rt->Rect();
    const engine::Rect pr = engine::RectTransform::Of(go->Parent())->Rect();
    const engine::Vec3 p = go->LocalPosition();
    return {p.x + r.x - pr.x, (pr.y + pr.height) - (p.y + r.y + r.height)};
  }

  static constexpr engine::Vec2 kCentre{360, 640};
  engine::EventSystem* events = nullptr;
};
