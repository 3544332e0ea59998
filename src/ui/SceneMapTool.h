#pragma once
// The level editor's root, in the editor build's first scene: at its first
// frame it becomes the switcher's MapTool root. Kept at every scene change,
// so a test play returns to it. The editor is laid out on a desktop canvas
// (kCanvasWidth by kCanvasHeight) while it is on show; a test play runs on
// the game's own portrait canvas.
//
// BuildView makes the editor's screen in code: the top bar, the message
// line, the board's place (its 81 cell views come with the cell board), the
// palette tabs with their panels, the mode panels and the option panel.
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "ui/SceneClass.h"

class MapToolManager;

class SceneMapTool : public SceneClass {
 public:
  static constexpr const char* kName = "MapTool";
  static constexpr int kCanvasWidth = 1900;
  static constexpr int kCanvasHeight = 900;

  SceneMapTool() { DontDestroyAtSceneChange = true; }

  static void Register();
  static void Build(engine::Scene& scene);
  // The editor's screen, its controller and panels wired together.
  static MapToolManager* BuildView();
  // The desktop canvas, and the popups laid out to its height.
  static void UseEditorCanvas();

  void Start() override;
  engine::Routine OnSceneShow() override;
  void OnSceneHideStart() override;
};
