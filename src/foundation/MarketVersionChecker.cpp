#include "foundation/MarketVersionChecker.h"

#include <algorithm>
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
#include "platform/BackgroundJob.h"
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

// The page and what the scan made of it; the worker owns it until done.
struct StoreScan {
  std::string page;
  size_t pageBytes = 0;
  std::optional<std::string> found;
  bool done = false;
};

class StoreScanJob : public platform::BackgroundJob {
 public:
  explicit StoreScanJob(std::shared_ptr<StoreScan> scan) : scan_(std::move(scan)) {}
  void Run() override {
    scan_->pageBytes = scan_->page.size();
    scan_->found = MarketVersionChecker::FindStoreVersion(scan_->page);
    scan_->page = std::string();
  }
  void Done() override { scan_->done = true; }

 private:
  std::shared_ptr<StoreScan> scan_;
};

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
  // AndroidRegex scanned by hand: compiling the pattern cost more than a
  // frame. Where the lead text stands, each "[^>]*?>" can only end at the
  // next '>', and the lazy "(.*?)" ends at the next "</span></div>" unless
  // a line break ('.' matches none) comes first.
  // Every search starts past the one before, so a hostile page costs one
  // pass: the next tail and line break are kept while the scan is before
  // them, and when no '>' or tail is left no later lead can match either.
  static constexpr std::string_view lead = "Current Version</div><span";
  static constexpr std::string_view middle = "<div><span";
  static constexpr std::string_view tail = "</span></div>";
  const std::string_view text(page.data(), std::min(page.size(), kMaxPageBytes));
  constexpr size_t npos = std::string_view::npos;
  size_t nextTail = 0, nextBreak = 0;
  bool tailKnown = false, breakKnown = false;
  for (size_t at = text.find(lead); at != npos; at = text.find(lead, at + lead.size())) {
    size_t p = text.find('>', at + lead.size());
    if (p == npos) break;
    if (text.compare(p + 1, middle.size(), middle) != 0) continue;
    p = text.find('>', p + 1 + middle.size());
    if (p == npos) break;
    const size_t begin = p + 1;
    if (!tailKnown || nextTail < begin) {
      nextTail = text.find(tail, begin);
      tailKnown = true;
    }
    if (nextTail == npos) break;
    if (!breakKnown || (nextBreak != npos && nextBreak < begin)) {
      nextBreak = text.find_first_of("\n\r", begin);
      breakKnown = true;
    }
    if (nextBreak != npos && nextBreak < nextTail) continue;
    std::string version(text.substr(begin, nextTail - begin));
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
  if (!page->value() || page->value()->empty()) co_return;
  // The scan runs on the net worker so that no frame waits on a long page;
  // the routine picks the result up once the worker is done.
  auto scan = std::make_shared<StoreScan>();
  scan->page = std::move(*page->value());
  platform::HttpClient::RunInBackground(std::make_unique<StoreScanJob>(scan));
  auto scanned = [scan] { return scan->done; };
  co_await engine::WaitUntil{scanned};
  if (scan->pageBytes > kMaxPageBytes)
    engine::Log::Warning("store version check: the page has " + std::to_string(scan->pageBytes) +
                         " bytes; only the first " + std::to_string(kMaxPageBytes) + " were read");
  if (!scan->found) {
    engine::Log::Warning("store version check: no version on the store page; nothing compared");
    co_return;
  }
  storeVersion = *scan->found;
  storeVersionReady = true;
  UpdateVersionState();
}

void MarketVersionChecker::ResetClassState() {
  appBundleId.clear();
  currentVersion.clear();
  hooks = Hooks{};
}
