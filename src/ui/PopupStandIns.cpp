/*
 * Closes the start banner on a timer and turns the start popup's OK into a level start. Open
 * stamps the time that Update measures against; Start and OnEventOK read the same payload, and
 * playLevel must be set for OK to start anything.
 */
#include "ui/PopupStandIns.h"

#include <string>

#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/LocalizingStringManager.h"
#include "ui/PopupManager.h"

void PopupGameMessageStart::Open(PopupType popupType, Action actionEvent, Action actionNegativeEvent,
                                 Action actionCloseEvent, bool holdOK, bool holdNegative) {
  shownAt_ = engine::Time::UnscaledTime();
  PopupCombination::Open(popupType, std::move(actionEvent), std::move(actionNegativeEvent),
                         std::move(actionCloseEvent), holdOK, holdNegative);
}

void PopupGameMessageStart::Update() {
  // Shown at 10.0, the banner closes on the first Update at or after 11.5; if it is covered then,
  // a later Update tries again.
  if (closed_ || engine::Time::UnscaledTime() - shownAt_ < kBannerSeconds) return;
  // Close takes the top popup: wait while another one is over the banner.
  if (PopupManager::Instance()->CurrentPopupObject() != this) return;
  // Set before closing, so a further Update cannot close twice.
  closed_ = true;
  OnEventClose();
}

void PopupGameStart::Start() {
  if (const auto* start = Data<PopupDataGameStart>())
    strTitle = LocalizingStringManager::Instance()->GetLangValue("POPUP_GAME_START_TITLE",
                                                                  {{"LEVEL", std::to_string(start->level)}});
  else
    strTitle = LocalizingStringManager::Instance()->GetLangValue("BUTTON_PLAY");
  PopupCombination::Start();
}

void PopupGameStart::OnEventOK() {
  // Read before the view closes.
  const auto* start = Data<PopupDataGameStart>();
  // Level 0 stands for no payload and starts nothing.
  const int level = start != nullptr ? start->level : 0;
  const auto play = playLevel;
  Popup::OnEventOK();
  if (level > 0 && play) play(level);
}
