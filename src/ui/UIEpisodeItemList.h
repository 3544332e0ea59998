#pragma once
// One episode of the episode list: a header with the episode's number and
// its level range that opens into the episode's 20 level balls and closes
// again. A locked episode (the player has not reached its first level)
// ignores presses.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

enum class EpisodeItemTweenState : int { Opening = 0, Closing = 1, Open = 2, Close = 3 };

class UIEpisodeItemList : public engine::Component {
 public:
  static constexpr int kLevelsPerEpisode = 20;
  static constexpr float kOpenHeight = 780;

  int EpisodeNo = 0;
  engine::RectTransform* RectPanel = nullptr;
  engine::Text* TextEpisodeNo = nullptr;
  engine::Text* TextLevelRange = nullptr;
  engine::Image* ImageEpisodeState = nullptr;  // the open/closed arrow
  engine::RectTransform* PosLevelBallParent = nullptr;
  std::string PrefabLevelBall;  // the template of one ball
  engine::GameObject* ObjButtonLocked = nullptr;
  engine::GameObject* ObjButtonNormal = nullptr;
  EpisodeItemTweenState tweenState = EpisodeItemTweenState::Close;
  std::vector<engine::GameObject*> listObjLevelBalls;
  engine::Vec2 baseSizeDelta{0, 0};

  void Start() override;
  void SetData(int n);
  void OnPressButton(bool doNotTween);
  bool IsLocked() const;

  // The template of an episode item, and of one of its balls.
  static constexpr const char* kTemplate = "LobbyEpisodeItem";
  static void BuildView(engine::GameObject& root, const std::string& ballTemplate);

 private:
  void ClearBalls();
};

// The open/closed arrow of an episode; it only turns.
class UIEpisodeControlArrow : public engine::Component {};

// Two lists of level pairs, normal and bonus levels.
struct LevelBallJSON {
  std::vector<int> normal;
  std::vector<int> bonus;
  LevelBallJSON(int normalCount, int bonusCount)
      : normal(static_cast<size_t>(2 * normalCount)), bonus(static_cast<size_t>(2 * bonusCount)) {}
};
