#pragma once
// Vocabularies the callers pass through to the analytics events.

enum class AdAccessedBy : int {
  Life_Icon_from_Lobby = 0,
  No_more_life_Popup = 1,
  No_more_life_Automatic_Popup = 2,
  BounsLevelBall_from_Lobby = 3,
  BounsLevelBall_Automatic_Popup = 4,
  Levelball_from_Lobby = 5,
  GameStart_Automatic_Popup = 6,
  Coin_Store_Popup = 7,
  Coin_Store_Automatic_Popup = 8,
  Coin_ADReward_Popup = 9,
  AD_Booster_Icon_from_Ingame = 10,
  AD_Package_Popup = 11,
  AlienMessage = 12,
  OneCoin_RewardAD_Retry_popup = 13,
  AD_Help_Popup = 14,
  Level_Result_Popup = 15,
  LevelReward_Popup = 16,
  Guest_GameStartPopup_RankingUI = 17,
  LifeMessage = 18,
  StepSpinPopup = 19,
  StepSpinTutorialPopup = 20,
  Level_Clear_Click_Next_Button = 21,
  Game_Continue = 22,
  Game_Start_HV_Booster = 23,
  Game_Retry = 24,
  Game_Exit = 25,
  Game_Start = 26,
  Game_Fail = 27,
  Game_Clear = 28,
  DailySpin = 29,
  DailyFreeCoin = 30,
  PreMoveBooster = 31,
  First_Session_Game_Start = 32,
  RewardBox = 33,
  Etc = 34,
};

enum class CoinCategory : int {
  Null = 0,
  InGameItem = 1,
  Life = 2,
  Move = 3,
  DailySpin = 4,
  PlayBonusGame = 5,
  EventPopup = 6,
  AutomaticPopup = 7,
  PreBooster = 8,
  DailyBonusLevel = 9,
  RandomBox = 10,
  BonusBox = 11,
  CommonEventPack = 12,
  SeasonSpinEvent = 13,
  Halloween_Slot = 14,
  Halloween_Event = 15,
};

// How a play session began: back from the background, a new launch, the first one.
enum class SessionStartedAs : int { Resumed = 0, Relaunched = 1, First_Launch = 2 };

// What closed the level clear popup.
enum class StageClearPopupClosedAction : int { None = 0, Next = 1, Invite = 2, Close = 3 };

// The reward a rewarded advert pays, as the advert events name it.
enum class AdRewardType : int {
  Life = 0,
  BonusLevelKey = 1,
  PlayWithItem = 2,
  Coin = 3,
  PreBooster = 4,
  Package = 5,
  ViralTime = 6,
  OneCoin = 7,
  Help = 8,
  Star = 9,
  SpecificTime = 10,
  GuestBonus = 11,
  MessageLife = 12,
  Spin = 13,
  StartMove3 = 14,
};
