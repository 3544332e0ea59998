#include "foundation/MarketVersionChecker.h"

#include <array>
#include <cctype>
#include <charconv>
#include <memory>
#include <regex>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "foundation/GameSettingsFile.h"
#include "foundation/GlobalSetting.h"
#include "foundation/ZorbleGameSettings.h"
#include "platform/HttpClient.h"

MarketVersionChecker::Hooks MarketVersionChecker::hooks;
static const engine::ClassStateReset kClassStateReset{"MarketVersionChecker", &MarketVersionChecker::ResetClassState};

namespace {

// At most the first three parts, "." apart; nothing when there are fewer.
std::optional<std::array<int, 3>> ThreeParts(std::string_view version) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 3) return std::nullopt;
  std::array<int, 3> numbers{};
  for (size_t i = 0; i < 3; ++i) {
    int value = 0;
    const char* end = parts[i].data() + parts[i].size();
    const auto [ptr, ec] = std::from_chars(parts[i].data(), end, value);
    numbers[i] = ec == std::errc() && ptr == end && !parts[i].empty() ? value : 0;  // unreadable counts as 0
  }
  return numbers;
}

}  // namespace

std::string MarketVersionChecker::AndroidUrl() { return GameSettingsFile::GetString(kStoreUrlSetting); }

void MarketVersionChecker::Initialize() {
  appBundleId = ZorbleGameSettings::BundleName();
  currentVersion = GlobalSetting::ConfigData.AppVersion;
  if (hooks.isEditorScene && hooks.isEditorScene()) return;
  StartRoutine(CheckStore());
}

std::optional<std::string> MarketVersionChecker::GetStoreVersion() const {
  return storeVersionReady ? std::optional<std::string>(storeVersion) : std::nullopt;
}

void MarketVersionChecker::versionReady(const std::string& version) {
  storeVersion = version;
  storeVersionReady = true;
  UpdateVersionState();
}

std::optional<std::string> MarketVersionChecker::FindStoreVersion(const std::string& page) {
  static const std::regex pattern(AndroidRegex);
  // The pattern starts with plain text: try it only where that text stands,
  // so a large page is not walked by the pattern engine from every place.
  static constexpr std::string_view lead = "Current Version</div><span";
  for (size_t at = page.find(lead); at != std::string::npos; at = page.find(lead, at + 1)) {
    std::smatch found;
    if (!std::regex_search(page.begin() + static_cast<std::ptrdiff_t>(at), page.end(), found, pattern,
                           std::regex_constants::match_continuous))
      continue;
    std::string version = found[1].str();
    std::erase_if(version, [](unsigned char c) { return std::isspace(c) != 0; });
    return version;
  }
  return std::nullopt;
}

void MarketVersionChecker::UpdateVersionState() {
  CurrentVersionState = VersionState::None;
  if (!storeVersionReady) return;
  const auto mine = ThreeParts(currentVersion);
  const auto store = ThreeParts(storeVersion);
  if (!mine || !store) return;
  for (size_t i = 0; i < 3; ++i) {
    if ((*store)[i] < (*mine)[i]) return;  // this build is newer
    if ((*store)[i] > (*mine)[i]) {
      CurrentVersionState = VersionState::OldVersion;
      if (hooks.openUpdateBanner) hooks.openUpdateBanner();
      return;
    }
  }
  CurrentVersionState = VersionState::EqualMarketVersion;
}

engine::Routine MarketVersionChecker::CheckStore() {
  storeVersion = "";
  const std::string url = AndroidUrl() + appBundleId;
  // The page decides whether the player is told to update: only over https
  // (plain http reaches loopback alone).
  std::string why;
  if (!platform::HttpClient::IsAllowedUrl(url, &why)) {
    engine::Log::Warning("store version check refused: " + why);
    co_return;
  }
  if (!hooks.downloadText) co_return;
  auto page = std::make_shared<std::optional<std::optional<std::string>>>();
  hooks.downloadText(url, [page](std::optional<std::string> text) { *page = std::move(text); });
  auto arrived = [page] { return page->has_value(); };
  co_await engine::WaitUntil{arrived};
  const std::optional<std::string> found = FindStoreVersion(page->value().value_or(""));
  if (!found) co_return;
  storeVersion = *found;
  storeVersionReady = true;
  UpdateVersionState();
}

void MarketVersionChecker::ResetClassState() {
  appBundleId.clear();
  currentVersion.clear();
  hooks = Hooks{};
}
