#include "ui/UILevelBall.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "data/SeasonSpinEventData.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

engine::GameObject* Part(engine::GameObject* ball, const char* name) { return ball->FindChild(name); }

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
  Show(Part(ball, "RewardBox"), !player->AllLevelCleared && n >= c && n % 10 == 0);
  const SeasonSpinEvent season = SeasonSpinEventData::GetCurrentEvent();
  const bool seasonal = season != SeasonSpinEvent::None && n >= c && n % 10 != 0 && n % 5 == 0;
  engine::GameObject* marker = Part(ball, "SeasonEvent");
  Show(marker, seasonal);
  if (seasonal && marker != nullptr)
    if (auto* image = marker->GetComponent<engine::Image>()) image->sprite = std::string(kSeasonSpritePrefix) + SeasonName(season);
}
