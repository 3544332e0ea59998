#pragma once
// The digging goal's treasure counter: one picture per treasure to find,
// grade 3 first, each lit when its treasure is dug out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "ui/InGameUICollectBlock.h"

class InGameUICollectBlockTreasure : public InGameUICollectBlock {
 public:
  engine::WeakRef<engine::GameObject> ObjBaseTreasure;
  // By grade 1 to 3: found, and not found yet.
  std::array<std::string, 3> SpriteTreasuresByGrade{"goal/dig/1/treasure", "goal/dig/2/treasure",
                                                    "goal/dig/3/treasure"};
  std::array<std::string, 3> SpriteTreasuresDisableByGrade{"ui/round", "ui/round", "ui/round"};
  std::vector<engine::WeakRef<engine::Image>> listImageTreasures;
  int32_t g1Count = 0;
  int32_t g2Count = 0;
  int32_t g3Count = 0;
  int32_t allCollectCount = 0;

  void SetData(int32_t _g1_count, int32_t _g2_count, int32_t _g3_count);
  // count: treasures of the grade still to find; param1: the grade.
  void UpdateTargetCount(int32_t _targetCount, int param1) override;
  void Reset() override {}
  using InGameUICollectBlock::SetData;
};
