#pragma once
// The title root: shows the version and goes on to the lobby at once.
#include "engine/Object.h"
#include "engine/Text.h"
#include "ui/SceneClass.h"

class SceneTitle : public SceneClass {
 public:
  engine::WeakRef<engine::Text> TextVersion;
  // "Ver : <app version>-<build number>.<source revision>".
  static std::string VersionText();
  void Start() override;
};
