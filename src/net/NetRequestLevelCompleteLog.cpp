/*
 * Gathers the end-of-level record from the level cache and the current level-end figures, then
 * pushes it without a callback. The cache must still describe the level that just ended when this
 * runs.
 */
#include "net/NetRequestLevelCompleteLog.h"

#include <vector>

#include "foundation/CommonUtil.h"
#include "net/CurrentLevelCache.h"
#include "net/NetCommonData.h"
#include "net/ReqPacketLevelCompleteLog.h"
#include "net/WebCommand.h"

namespace {

// Works on a reversed copy, so the cached stack keeps its order: {3, 7} is listed as 7, then 3.
std::string MostRecentFirst(const std::vector<int32_t>& stack) {
  return CommonUtil::ArrayToString(std::vector<int32_t>(stack.rbegin(), stack.rend()));
}

}  // namespace

void NetRequestLevelCompleteLog::RequestLevelComplete(int32_t level_cleared) {
  if (CurrentLevelCache::GameKey == -1) return;
  const NetCommonData::LevelEndFigures figures = NetCommonData::GetLevelEndFigures(level_cleared == 1);
  auto req = std::make_shared<ReqPacketLevelCompleteLog>();
  // With no playing level the gid is that of a default PlayingLevel, and the log still goes out.
  req->gid = NetCommonData::GetPlayingLevel().value_or(NetCommonData::PlayingLevel{}).gid;
  req->game_key = CurrentLevelCache::GameKey;
  req->level_cleared = level_cleared;
  req->shop_entered = CurrentLevelCache::HadShopOpened ? 1 : 0;
  req->purchase_move_coin = CurrentLevelCache::CoinMoveCount;
  req->purchase_move_ad = CurrentLevelCache::ADMoveCount;
  req->iap_product_list = MostRecentFirst(CurrentLevelCache::IAPProductStack);
  req->coin_product_list = MostRecentFirst(CurrentLevelCache::CoinItemStack);
  // Unlike the two stacks above, the counts keep their own order; the copy only gives
  // ArrayToString a vector.
  req->used_booster_list = CommonUtil::ArrayToString(
      std::vector<int32_t>(CurrentLevelCache::UsedBoosterCounts.begin(), CurrentLevelCache::UsedBoosterCounts.end()));
  req->left_goal_list = CommonUtil::ArrayToString(figures.leftGoalCounts);
  req->left_move_count = figures.leftMoveCount;
  req->star_count = level_cleared == 1 ? figures.starPoint : 0;
  req->used_move = figures.usedMoveCount;
  Push(WebCommand<ResPacketBase>::MakeForm("game_end", req, nullptr, false));
}
