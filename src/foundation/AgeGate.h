#pragma once
#include "foundation/AgeGateData.h"
#include "foundation/LangSheet.h"

// The age-gate popup's texts, read by the popup itself.
class AgeGate : public LangSheet<AgeGate, AgeGateData> {
 public:
  static constexpr const char* kPath = "Table/LangAgeGate";
};
