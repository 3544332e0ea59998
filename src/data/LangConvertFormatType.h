#pragma once
// The placeholders of the language texts, by position in
// ServerDataTable::listLangConvertFormatType.

enum class LangConvertFormatType : int {
  Level = 0,
  Point = 1,
  Star = 2,
  Count = 3,
  Episode = 4,
  Stage = 5,
  Name = 6,
  UserName = 7,
  ItemName = 8,
  Currency = 9,
  Time = 10,
  Sale = 11,
  Coin = 12,
  Token = 13,
};
