#pragma once
// The level scene as the game plays it, built in one place for the game, the
// board tests and the benchmarks: the window camera and the board effects'
// camera, the background, the three pools, the "Game" root (GameMain,
// BoardManager, the idle-animation director, ContentAssistant,
// AnimationAssistant, ControlAssistant) and the HUD, with the pieces'
// templates registered. Starting a level is the caller's business. Pools
// that already exist (the lasting ones of the game's pool scene) are used as
// they are; the play pool is left out on request, for a scene root that
// makes its own.
namespace engine {
class Camera;
class GameObject;
class Scene;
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

  // The pools that outlive a level, "Blocks" and "GameEffect", each unless it exists.
  static void BuildLastingPools();
  // The pool "GamePlaying" on an object of its own, in `scene` (else the active one).
  static engine::GameObject* BuildPlayPool(engine::Scene* scene = nullptr);
  static Pieces Build(bool withPlayPool = true);
};
