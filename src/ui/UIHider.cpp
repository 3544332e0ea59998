/*
 * At start, switches off the listed pictures that still exist, provided ZorbleTypeMatchesBuild
 * accepts the title list.
 */
#include "ui/UIHider.h"

#include "engine/Image.h"

void UIHider::Start() {
  if (!ZorbleTypeMatchesBuild(zorbleType)) return;
  for (const auto& image : hideTargetObj)
    if (image) image->SetEnabled(false);
}
