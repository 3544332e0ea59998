#pragma once
#include "foundation/LangOmbrelleZorbleData.h"
#include "foundation/LangSheet.h"

// This game's texts; a key here replaces the shared sheet's.
class LangOmbrelleZorble : public LangSheet<LangOmbrelleZorble, LangOmbrelleZorbleData> {
 public:
  static constexpr const char* kPath = "Table/LocalizingTextData";
};
