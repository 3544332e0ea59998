#include "ui/UIRepositioner.h"

#include <algorithm>

#include "engine/RectTransform.h"

void UIRepositioner::Start() {
  if (!ZorbleTypeMatchesBuild(zorbleType)) return;
  // A rect without its offset stays where it is.
  const size_t n = std::min(hideTargetObj.size(), diff.size());
  for (size_t i = 0; i < n; ++i)
    if (hideTargetObj[i]) hideTargetObj[i]->SetAnchoredPosition(hideTargetObj[i]->AnchoredPosition() + diff[i]);
}
