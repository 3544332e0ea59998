#pragma once
// The level scene as the game plays it, built in one place for the game, the
// board tests and the benchmarks: the window camera and the board effects'
// camera, the background, the three pools, the "Game" root (GameMain,
// BoardManager, ContentAssistant, AnimationAssistant, ControlAssistant) and
// the HUD, with the pieces' templates registered. Starting a level is the
// caller's business.
namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class AnimationAssistant;
class BoardManager;
class ContentAssistant;
class ControlAssistant;
class CPanelGameUI;
class GameMain;

class LevelScene {
 public:
  // Where the board's centre sits, in world units: the HUD's position.
  static constexpr float kBoardY = -40;

  struct Pieces {
    engine::Camera* camera = nullptr;
    engine::Camera* effectCamera = nullptr;
    GameMain* game = nullptr;
    BoardManager* board = nullptr;
    ContentAssistant* content = nullptr;
    AnimationAssistant* animator = nullptr;
    ControlAssistant* control = nullptr;
    CPanelGameUI* hud = nullptr;
  };

  static Pieces Build();
};
