/*
 * Redraws a level ball from the player's progress. OnPressButton, reached through UpdateItem,
 * compares the ball's level with the current one and switches the named children: lower levels are
 * cleared and get stars, the equal one is current, higher ones are disabled. Each picture is set
 * on or off every time, so a reused ball keeps nothing of its former level.
 */
#include "ui/UILevelBall.h"

#include <algorithm>
#include <string>

#include "data/PlayerDataManager.h"
#include "data/SeasonSpinEventData.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

engine::GameObject* Part(engine::GameObject* ball, const char* name) { return ball->FindChild(name); }

// Accepts a missing child, so a ball may be built without some of the pictures.
void Show(engine::GameObject* part, bool on) {
  if (part != nullptr) part->SetActive(on);
}

const char* SeasonName(SeasonSpinEvent event) {
  switch (event) {
    case SeasonSpinEvent::BlackFriday: return "BlackFriday";
    case SeasonSpinEvent::Christmas: return "Christmas";
    case SeasonSpinEvent::Valentine: return "Valentine";
    default: return "";
  }
}

}  // namespace

// A cleared level has earned at least one star, also where the profile kept none.
void UILevelBall::ShowStars(const PlayerDataManager* player, int level) {
  int earned = 1;
  if (auto it = player->dicPlayedLevelStarPoint.find(level); it != player->dicPlayedLevelStarPoint.end())
    earned = std::clamp(it->second, 1, 3);
  // Two earned stars give full, full, empty. Slots without an image are skipped.
  for (int i = 0; i < 3; ++i)
    if (engine::Image* star = ImageStars[static_cast<size_t>(i)])
      star->sprite = i < earned ? kStarSprite : kEmptyStarSprite;
}

void UILevelBall::OnPressButton(bool, int idx) {
  engine::GameObject* ball = gameObject();
  const PlayerDataManager* player = PlayerDataManager::Instance();
  const int n = idx + 1;
  const int c = player->CurrentLevelNo;
  ball->SetName(std::to_string(n));
  if (engine::GameObject* label = Part(ball, "TextLevel"))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(n);
  Show(Part(ball, "Current"), n == c);
  Show(Part(ball, "Disabled"), n > c);
  Show(Part(ball, "Cleared"), n < c);
  Show(StarAll, n < c);
  if (n < c) ShowStars(player, n);
  // Every tenth level from the current one on carries a box: at level 37 these are 40, 50 and so
  // on.
  Show(Part(ball, "RewardBox"), !player->AllLevelCleared && n >= c && n % 10 == 0);
  const SeasonSpinEvent season = SeasonSpinEventData::GetCurrentEvent();
  // Takes the fives between the tens, such as 45 and 55, so a marker never meets a reward box.
  const bool seasonal = season != SeasonSpinEvent::None && n >= c && n % 10 != 0 && n % 5 == 0;
  engine::GameObject* marker = Part(ball, "SeasonEvent");
  Show(marker, seasonal);
  if (seasonal && marker != nullptr)
    if (auto* image = marker->GetComponent<engine::Image>()) image->sprite = std::string(kSeasonSpritePrefix) + SeasonName(season);
}
