#include "app/SceneLevelTestToolStart.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

#include "data/GameDataLoadManager.h"
#include "data/ServerDataTable.h"
#include "engine/Clock.h"
#include "foundation/Utils.h"

namespace {

// A decimal number with surrounding white space and a leading sign; 0 for
// anything else, an infinity or not-a-number included.
float ParseDecimal(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // from_chars takes "-" only
  float value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return 0;
  return value;
}

}  // namespace

void SceneLevelTestToolStart::ResetClassState() {
  TestStartLevel = 1;
  TestEndLevel = 100;
  TestTimeScale = 3;
  TestPlayCount = 1;
  TestStartUnixTime = 0;
  staticObjDoingLevelTestText.Reset();
  showLoading = nullptr;
}

void SceneLevelTestToolStart::Start() {
  TestPlayCount = 1;
  staticObjDoingLevelTestText = ObjDoingLevelTestText;
}

void SceneLevelTestToolStart::OnValueChangedInputStartLevel(const std::string& recvString) {
  TestStartLevel = ServerDataTable::ParseInt(recvString).value_or(0);
}

void SceneLevelTestToolStart::OnValueChangedInputEndLevel(const std::string& recvString) {
  TestEndLevel = ServerDataTable::ParseInt(recvString).value_or(0);
}

void SceneLevelTestToolStart::OnValueChangedInputTimeScale(const std::string& recvString) {
  TestTimeScale = ParseDecimal(recvString);
}

void SceneLevelTestToolStart::OnPressTestStart() {
  if (TestStartLevel <= 0 || TestEndLevel < TestStartLevel || !(TestTimeScale > 0)) return;
  TestStartUnixTime = Utils::ConvertToTimestampDouble(engine::Clock::Now());
  if (showLoading) showLoading();
  GameDataLoadManager::Instance()->StartLoadData();
}
