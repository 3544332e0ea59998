/*
 * Gives each popup kind a fixed number; the values are written out and skip some numbers, so a new
 * entry leaves the existing ones unchanged.
 */
#pragma once
// Popup kinds that the board and the foundation open.

enum class PopupType : int {
  PopupCommonYesNo = 0,
  PopupCommonInfo = 1,
  PopupCommonAlarm = 2,
  PopupGameStart = 3,
  PopupGameMessageStart = 5,
  PopupGameOver = 7,
  PopupGameQuit = 8,
  PopupInGameItemStore = 12,
  PopupConnectionLost = 16,
  PopupGameOverCollectInfo = 42,
  PopupLiteTutorial = 87,
  PopupBoosterPackCandyPack = 89,
  PopupBoosterPackHammer = 90,
  PopupBoosterPackHBomb = 91,
  PopupBoosterPackVBomb = 92,
  PopupBonusLevelClearReward = 95,
  PopupGameClearNew = 96,
};
