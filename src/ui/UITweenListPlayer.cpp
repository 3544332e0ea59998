/*
 * Passes each open or close call on to the lists still alive, in array order.
 */
#include "ui/UITweenListPlayer.h"

#include "ui/UITweenList.h"

void UITweenListPlayer::PlayTweenListOpen() {
  for (const auto& list : arrUITweenList)
    if (list) list->PlayTweenListOpen();
}

void UITweenListPlayer::PlayTweenListClose() {
  for (const auto& list : arrUITweenList)
    if (list) list->PlayTweenListClose();
}
