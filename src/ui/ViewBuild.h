#pragma once
// The two smallest steps of building a screen in code: a sized, placed box
// and a picture on it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

class ViewBuild {
 public:
  static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = engine::RectTransform::Of(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
  }

  // A picture takes no taps unless asked, so it never hides a button below.
  static engine::Image* Picture(engine::GameObject* go, const std::string& sprite,
                                engine::Color color = {1, 1, 1, 1}, bool takesTaps = false) {
    auto* image = go->AddComponent<engine::Image>(sprite);
    image->SetColor(color);
    image->raycastTarget = takesTaps;
    return image;
  }
};
