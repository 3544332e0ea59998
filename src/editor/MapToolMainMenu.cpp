/*
 * Hides the palettes first, then switches on the first tab to show its own.
 */
#include "editor/MapToolMainMenu.h"

void MapToolMainMenu::Start() {
  for (const auto& palette : palettes)
    if (engine::GameObject* go = palette.Get()) go->SetActive(false);
  if (engine::Toggle* first = firstOnTabMenu.Get()) first->SetIsOn(true);
}
