/*
 * Compares the running app's version with the one printed on its store page and opens the update
 * banner when the store is ahead. Initialize fills the shared identifier and version, then starts
 * CheckStore, which waits for the page, cuts the version out with FindStoreVersion and leaves the
 * verdict to UpdateVersionState. A version handed to versionReady takes the same last step without
 * a download. The banner, the download and the editor test all come through the static hooks, so
 * these must be set before Initialize is called.
 */
#include "foundation/MarketVersionChecker.h"

#include <array>
#include <cctype>
#include <charconv>
#include <memory>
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
    // The number must fill the whole part: "3b" stops before the end and counts as 0, as does a
    // number too large for int.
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
  // The statics are filled before this test, so versionReady can still compare in the editor,
  // where no page is fetched.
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
  // AndroidRegex scanned by hand: compiling the pattern cost more than a
  // frame. Where the lead text stands, each "[^>]*?>" can only end at the
  // next '>', and the lazy "(.*?)" ends at the next "</span></div>" unless
  // a line break ('.' matches none) comes first.
  static constexpr std::string_view lead = "Current Version</div><span";
  static constexpr std::string_view middle = "<div><span";
  static constexpr std::string_view tail = "</span></div>";
  const std::string_view text(page);
  // A lead whose surroundings do not fit is skipped, and the search resumes one character further
  // on, so an earlier stray match does not hide a later good one.
  for (size_t at = text.find(lead); at != std::string_view::npos; at = text.find(lead, at + 1)) {
    size_t p = text.find('>', at + lead.size());
    if (p == std::string_view::npos || text.compare(p + 1, middle.size(), middle) != 0) continue;
    p = text.find('>', p + 1 + middle.size());
    if (p == std::string_view::npos) continue;
    const size_t begin = p + 1;
    const size_t end = text.find(tail, begin);
    if (end == std::string_view::npos) continue;
    const size_t lineBreak = text.find_first_of("\n\r", begin);
    if (lineBreak != std::string_view::npos && lineBreak < end) continue;
    std::string version(text.substr(begin, end - begin));
    // The cast to unsigned char matters: isspace is undefined for negative values, which bytes of
    // UTF-8 text can give where char is signed.
    std::erase_if(version, [](unsigned char c) { return std::isspace(c) != 0; });
    return version;
  }
  return std::nullopt;
}

void MarketVersionChecker::UpdateVersionState() {
  // Starting from None means that a version not yet read, one with fewer than three parts and a
  // store behind this build all end as None.
  CurrentVersionState = VersionState::None;
  if (!storeVersionReady) return;
  const auto mine = ThreeParts(currentVersion);
  const auto store = ThreeParts(storeVersion);
  if (!mine || !store) return;
  // The first differing part decides, compared as a number: store 1.10.0 against 1.9.5 is newer
  // because 10 > 9, though as text it would sort lower.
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
  // The outer optional says that the download has answered, the inner one whether it brought a
  // text. The callback shares ownership, so it can still write if this routine is gone by then.
  auto page = std::make_shared<std::optional<std::optional<std::string>>>();
  hooks.downloadText(url, [page](std::optional<std::string> text) { *page = std::move(text); });
  auto arrived = [page] { return page->has_value(); };
  co_await engine::WaitUntil{arrived};
  // A failed download reads as an empty page, in which no version is found, so the state stays as
  // it was.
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
