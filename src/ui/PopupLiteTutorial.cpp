/*
 * Shows one tutorial page and sets its title and description; an index outside the page list is
 * logged and changes nothing.
 */
#include "ui/PopupLiteTutorial.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/LocalizingStringManager.h"

void PopupLiteTutorial::SetData(int tutorialIndex) {
  if (tutorialIndex < 0 || tutorialIndex >= static_cast<int>(ObjTutorailGroups.size())) {
    engine::Log::Warning("tutorial page " + std::to_string(tutorialIndex) + " does not exist");
    return;
  }
  // A page object that is already gone is skipped, but the texts are still set.
  if (engine::GameObject* page = ObjTutorailGroups[static_cast<size_t>(tutorialIndex)].Get()) page->SetActive(true);
  // Index 0 reads TUTORIAL_TITLE_1 and TUTORIAL_DESC_1.
  const std::string suffix = std::to_string(tutorialIndex + 1);
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  if (TextTutorialTitle != nullptr) texts->SetLangValue(TextTutorialTitle, "TUTORIAL_TITLE_" + suffix);
  if (TextTutorialDesc != nullptr) texts->SetLangValue(TextTutorialDesc, "TUTORIAL_DESC_" + suffix);
}
