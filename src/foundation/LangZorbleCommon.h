#pragma once
#include "foundation/LangZorbleCommonData.h"
#include "foundation/LangSheet.h"

// The texts shared by the maker's puzzle titles.
class LangZorbleCommon : public LangSheet<LangZorbleCommon, LangZorbleCommonData> {
 public:
  static constexpr const char* kPath = "Table/LocalizingZorbleCommonTextData";
};
