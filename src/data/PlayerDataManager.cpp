/*
 * Holds the player's profile in memory and keeps it in step with the preference store and the
 * server. Start loads the stored values, corrects what cannot be used, then starts the time tick
 * and, without a stored country, the lookup. Changes to coins and boosters are checked first, then
 * made in memory, set in the store, flushed and marked for the server. GetFacebookUserData builds
 * the copy for the server; MergeServerCopy combines such a copy with the local values, while
 * LoadData replaces the local ones. Scene, interface and reporting work goes through hooks, which
 * may be unset.
 */
#include "data/PlayerDataManager.h"


#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "data/DateTimeText.h"
#include "data/ServerDataTable.h"
#include "data/LocationData.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SoundManager.h"
#include "foundation/GameSettingsFile.h"
#include "net/NetCommonData.h"
#include "net/NetworkManager.h"
#include "foundation/Utils.h"
#include "data/SeasonSpinEventData.h"
#include "data/StartPackData.h"

PlayerDataManager::Hooks PlayerDataManager::hooks;

namespace {

using engine::Prefs;

// Names of stored entries. Under a changed name the old value is no longer found, and the next
// start falls back to the default.
constexpr const char* kKeyFirstLaunchTick = "FirstGameLaunchTick_2";
constexpr const char* kKeyFirstPlay = "FirstPlay";
constexpr const char* kKeyPayCount = "P_Count";
constexpr const char* kKeyPayTotal = "P_Total";
constexpr const char* kKeyPayDate = "P_Date";
constexpr const char* kKeyPayDoubleShop = "P_DoubleShop";
constexpr const char* kKeyStepPackage = "StepP_Index";
constexpr const char* kKeyLastLogin = "LastLoginDateTime";
constexpr const char* kKeyStreakFail = "lastLevelStreakFailCount";
constexpr const char* kKeyCountry = "CountryCode";
constexpr const char* kKeyDailyBonus = "LastDailyBonus";
constexpr const char* kKeySessionStart = "SessionStartDateTime";
constexpr const char* kKeySessionEnd = "SessionEndDateTime";
constexpr const char* kKeyBuyBoosterPack = "BuyBoosterV2";
// The highest index that IncStepPackageIndex and MergeServerCopy let StepPackageIndex reach.
constexpr int32_t kMaxStepPackageIndex = 4;

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Writes the store now. A failure keeps everything in memory and the old
// file; the next write tries again, and the player is told once.
void Flush() {
  if (Prefs::Save()) return;
  engine::Log::Warning("profile: the preference store could not be written; the next change tries again");
  PlayerDataManager::NoteSaveFailed();
}

// An unset hook is skipped, so callers can report or refresh without testing for it.
template <class F, class... Args>
void Call(const F& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

// An unset hook counts as no. Without isGameScene no booster text is refreshed, and without
// isMapToolScene Start loads the server tables.
bool Ask(const std::function<bool()>& hook) { return hook && hook(); }

// Read anew on each call rather than kept, because loading the tables can change the limit.
int32_t MaxLevel() { return ServerDataTable::MAX_LEVEL; }

// A stored value of another type than its key's reads as the default; the
// log says so.
void WarnIfOtherType(const std::string& key, engine::Prefs::Type type, const std::string& defaultText) {
  const Prefs::Type stored = Prefs::TypeOf(key);
  // A missing entry is normal on a new profile and stays silent; a present value of another type
  // is what gets logged.
  if (stored == Prefs::Type::None || stored == type) return;
  engine::Log::Warning("profile: the stored \"" + key + "\" has the wrong type; using " + defaultText);
}

int32_t LoadInt(const std::string& key, int32_t defaultValue) {
  WarnIfOtherType(key, Prefs::Type::Int, std::to_string(defaultValue));
  return Prefs::GetInt(key, defaultValue);
}

float LoadFloat(const std::string& key, float defaultValue) {
  WarnIfOtherType(key, Prefs::Type::Float, std::to_string(defaultValue));
  return Prefs::GetFloat(key, defaultValue);
}

std::string LoadText(const std::string& key, const std::string& defaultValue) {
  WarnIfOtherType(key, Prefs::Type::String, "\"" + defaultValue + "\"");
  return Prefs::GetString(key, defaultValue);
}

// A stored count or level below what the game can use is raised to it.
int32_t AtLeast(const std::string& key, int32_t value, int32_t low) {
  // With a low of 0, a stored -5 gives 0. The correction is in the returned value alone; the
  // stored entry stays as it was until that key is next saved.
  if (value >= low) return value;
  engine::Log::Warning("profile: the stored \"" + key + "\" is " + std::to_string(value) + "; using " +
                       std::to_string(low));
  return low;
}

// Loading, saving and the backup text share this name, so a booster's index is part of the stored
// format. Reordering the kinds would hand one kind's stock to another.
std::string BoosterKey(int index) { return PlayerDataManager::KEY_HEADER_BOOSTER + std::to_string(index); }

// Guards the indexing of BoosterCount: a kind numbered below 0 or from kBoosterKinds upwards has
// no slot there.
bool IsStocked(BoosterType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < PlayerDataManager::kBoosterKinds;
}

int32_t Saturate(int64_t value) {
  // The clamp has to come before the cast: 3000000000 becomes 2147483647, where a bare cast would
  // turn it negative.
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), kInt32Max));
}

// value + add, kept at the largest count (and logged) when it would pass it.
int32_t AddUpToFull(int32_t value, int32_t add, const char* what) {
  // Added in 64 bits, because 2147483600 + 100 does not fit in 32. The sum 2147483700 is then kept
  // at 2147483647.
  const int64_t sum = static_cast<int64_t>(value) + add;
  if (sum > kInt32Max) engine::Log::Warning(std::string("profile: ") + what + " is full; kept at the largest count");
  return Saturate(sum);
}

// The server table's item -> booster mapping; NONE for every item that is
// no stocked booster (the shuffle included).
BoosterType BoosterFromServerItem(ServerItemIndex item) {
  switch (item) {
    case ServerItemIndex::BoosterHammer: return BoosterType::Hammer;
    case ServerItemIndex::BoosterCandyPack: return BoosterType::CandyPack;
    case ServerItemIndex::BoosterHBomb: return BoosterType::HBomb;
    case ServerItemIndex::BoosterVBomb: return BoosterType::VBomb;
    case ServerItemIndex::PreBoosterPlusMove: return BoosterType::PrePlusMove;
    case ServerItemIndex::PreBoosterHBomb: return BoosterType::PreHBomb;
    case ServerItemIndex::PreBoosterSimpleBomb: return BoosterType::PreSimpleBomb;
    // IsRewardItem reads NONE as no booster, so a new booster item grants nothing through the
    // reward methods until it has a case above.
    default: return BoosterType::NONE;
  }
}

// Each level's best score and stars are entries of their own ("LvS_12",
// "LvP_12"), so a damaged entry costs at most that level's value. Stores
// of before hold one text per table ("LvS", "LvP": a JSON array, entry k is
// level k + 1): it is read first, the level entries go on top, and the next
// save of the tables writes entries and drops the text.
std::string LevelKey(const char* header, int32_t level) { return std::string(header) + "_" + std::to_string(level); }

// The old text sits under the bare header and the level entries under the header plus "_", so
// testing or deleting one does not touch the other.
bool HasOneTextTable(const char* header) { return Prefs::HasKey(header); }

// A text that is not a JSON array of 32-bit integers reads as no levels.
void LoadOneTextTable(const char* key, std::map<int32_t, int32_t>& table) {
  const std::string text = LoadText(key, "[]");
  const auto json = nlohmann::json::parse(text, nullptr, false);
  const auto fits = [](const nlohmann::json& v) {
    if (!v.is_number_integer()) return false;
    // The parser holds non-negative numbers as unsigned. A very large one would turn negative if
    // read as int64_t and could slip through the range test, so it is compared in its own type.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(kInt32Max);
    const int64_t i = v.get<int64_t>();
    return i >= std::numeric_limits<int32_t>::min() && i <= kInt32Max;
  };
  // One unfit value rejects the whole text, and it is checked before anything is put into the
  // table, so no half-read list remains.
  if (json.is_discarded() || !json.is_array() || !std::all_of(json.begin(), json.end(), fits)) {
    engine::Log::Warning(std::string("profile: the stored ") + key + " does not read back; its levels come from their own entries");
    return;
  }
  // The position gives the level: [500,0,900] sets level 1 to 500, level 2 to 0 and level 3 to
  // 900.
  int32_t level = 1;
  for (const auto& v : json) {
    // The same bound as for the level entries, so a long text cannot fill the table without limit.
    if (level > PlayerDataManager::kMaxSavedLevelEntries) break;
    table[level++] = v.get<int32_t>();
  }
}

void LoadLevelTable(const char* header, std::map<int32_t, int32_t>& table) {
  table.clear();
  if (HasOneTextTable(header)) LoadOneTextTable(header, table);
  const std::string prefix = std::string(header) + "_";
  for (const std::string& key : Prefs::KeysStartingWith(prefix)) {
    const std::string digits = key.substr(prefix.size());
    int64_t level = 0;
    // Nine digits at most keep std::stoll from throwing and the level within 32 bits. Refusing a
    // leading 0 rules out level 0 and keeps "LvS_012" from naming the same level as "LvS_12".
    const bool number = !digits.empty() && digits.size() <= 9 && digits[0] != '0' &&
                        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (number) level = std::stoll(digits);
    if (!number || level > PlayerDataManager::kMaxSavedLevelEntries) {
      engine::Log::Warning("profile: the stored \"" + key + "\" names no level; skipped");
      continue;
    }
    if (Prefs::TypeOf(key) != Prefs::Type::Int) {
      engine::Log::Warning("profile: the stored \"" + key + "\" has the wrong type; skipped");
      continue;
    }
    // Overwrites what the old text gave for this level, as the entry is the later record.
    table[static_cast<int32_t>(level)] = Prefs::GetInt(key);
  }
}

// One entry per level that has a value (0 stands for none); the one text of
// before goes in the same store write.
void SaveLevelTable(const char* header, const std::map<int32_t, int32_t>& table) {
  for (const auto& [level, value] : table) {
    // The bounds match those of LoadLevelTable, which would skip an entry outside them with a
    // warning at the next start.
    if (level < 1 || level > PlayerDataManager::kMaxSavedLevelEntries || value == 0) continue;
    Prefs::SetInt(LevelKey(header, level), value);
  }
  // This changes the store in memory only. The caller has to run Flush afterwards; until then the
  // file still holds the old text, so a kill in between loses no levels.
  Prefs::DeleteKey(header);
}

// The seconds count from Utils::Epoch. MergeServerCopy and LoadData share this so that both read
// server times alike.
engine::DateTime LocalFromTimestamp(int32_t seconds) {
  return Utils::Epoch.AddSeconds(seconds).WithKind(engine::DateTimeKind::Local);
}

bool IsLoopbackHttp(std::string_view url) {
  constexpr std::string_view scheme = "http://";
  if (url.substr(0, scheme.size()) != scheme) return false;
  const std::string_view rest = url.substr(scheme.size());
  for (const std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
    // The host must be followed by the end, a port or a path. "localhost:8080" passes, while
    // "localhostx" does not, although it begins with the same letters.
    if (rest.substr(0, host.size()) == host &&
        (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
      return true;
  }
  return false;
}

// The lookup address with the API key, or "" (logged, without the key) when
// the settings have no usable address or key.
std::string CountryLookupUrl() {
  std::string base = GameSettingsFile::GetString("GeoLocationURL");
  const std::string key = GameSettingsFile::GetString("GeoLocationApiKey");
  if (base.empty() || key.empty()) {
    engine::Log::Warning("profile: no geolocation address or key in the settings; the country stays unknown");
    return "";
  }
  // Searching backwards from position 0 is a test for the beginning of the text. The key travels
  // inside the address, and plain http would send it readable over the network, so http is left to
  // this machine's own hosts.
  if (base.rfind("https://", 0) != 0 && !IsLoopbackHttp(base)) {
    engine::Log::Warning("profile: the geolocation address is not https; the country stays unknown");
    return "";
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  // Closing slashes were cut off above, so a base written with or without them gives one slash
  // before "json".
  return base + "/json/?fields=49155&key=" + key;
}

}  // namespace

// Start replaces the login time. The daily bonus time keeps this value until
// LoadLastDailyBonusDate, SetDailyBonusReceived or a server copy sets it.
PlayerDataManager::PlayerDataManager()
    : lastRecvDailyBonusDateTime(engine::Clock::Now()), lastLoginDateTime(engine::Clock::Now()) {}

// Clears what belongs to the class rather than to one profile object; balances and levels are not
// touched. The hooks must be set again afterwards, or the calls through them do nothing.
void PlayerDataManager::ResetClassState() {
  firstGameLaunchTick = 0;
  deviceID.clear();
  hooks = Hooks{};
  saveFailureTold_ = false;
}

void PlayerDataManager::NoteSaveFailed() {
  if (saveFailureTold_) return;
  // The flag is set when the hook says the player was really told. With no hook yet, or one that
  // returns false, the next failed write tries to tell again.
  saveFailureTold_ = hooks.tellSaveFailed && hooks.tellSaveFailed();
}

// --- start

void PlayerDataManager::Start() {
  // A second run would add another StartPackData to listTimes and start a second tick routine.
  if (started_) return;
  started_ = true;
  const engine::DateTime now = engine::Clock::Now();

  // The default is the present time and is written straight back, so the first start fixes the
  // value and later starts read that same one.
  firstGameLaunchTick = LoadInt(kKeyFirstLaunchTick, Utils::ConvertToTimestamp(now));
  Prefs::SetInt(kKeyFirstLaunchTick, firstGameLaunchTick);

  // Runs after firstGameLaunchTick is set, so the hook can use it. Coins, boosters and levels are
  // not loaded yet at this point.
  Call(hooks.biInit);

  coin_ = AtLeast(KEY_COIN, LoadInt(KEY_COIN, 0), 0);
  for (int i = 0; i < kBoosterKinds; ++i) {
    // A kind without an entry starts with a stock of 1, unlike coins, which start at 0.
    BoosterCount[static_cast<size_t>(i)] = AtLeast(BoosterKey(i), LoadInt(BoosterKey(i), 1), 0);
  }

  IsFirstPlayer = LoadInt(kKeyFirstPlay, 1) == 1;
  // The stored flag goes off at once while the member stays true for the rest of this run, so just
  // the first start counts as a first play.
  if (IsFirstPlayer) Prefs::SetInt(kKeyFirstPlay, 0);

  PayCount = LoadInt(kKeyPayCount, 0);
  PayTotalDollar = LoadFloat(kKeyPayTotal, 0);
  // A NaN or an infinity would stay in any later sum, so it is dropped before use.
  if (!std::isfinite(PayTotalDollar)) {
    engine::Log::Warning("profile: the stored pay total is not a number; using 0");
    PayTotalDollar = 0;
  }
  LastPayUnixTimeStamp = LoadInt(kKeyPayDate, 0);
  EnabledDoubleShopCoin = LoadInt(kKeyPayDoubleShop, 0) != 0;
  StepPackageIndex = LoadInt(kKeyStepPackage, 0);

  dicPlayedLevelScore.clear();
  dicPlayedLevelStarPoint.clear();
  // The top of the range is known once the tables are loaded, below.
  CurrentLevelNo = AtLeast(KEY_LEVEL, LoadInt(KEY_LEVEL, 1), 1);
  AllLevelCleared = LoadInt(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, 0) != 0;
  LoadLevelTable(KEY_HEADER_LEVEL_SCORE, dicPlayedLevelScore);
  LoadLevelTable(KEY_HEADER_LEVEL_STAR, dicPlayedLevelStarPoint);
  if (HasOneTextTable(KEY_HEADER_LEVEL_SCORE) || HasOneTextTable(KEY_HEADER_LEVEL_STAR)) {
    // Into entries of their own, written with the login time below.
    engine::Log::Info("profile: the level scores and stars move to an entry per level");
    SaveLevelTable(KEY_HEADER_LEVEL_SCORE, dicPlayedLevelScore);
    SaveLevelTable(KEY_HEADER_LEVEL_STAR, dicPlayedLevelStarPoint);
  }

  // An earlier start is recorded when the key holds anything but the empty
  // text; a time that does not read back still counts as a recorded start.
  const bool loginRecorded = Prefs::HasKey(kKeyLastLogin) && Prefs::GetString(kKeyLastLogin, "?") != "";
  if (!loginRecorded) {
    IsFirstAppInstall = true;
    lastLoginDateTime = now;
  } else {
    IsFirstAppInstall = false;
    IsFirstSession = false;
    const auto stored = DateTimeText::Parse(Prefs::GetString(kKeyLastLogin, ""));
    if (!stored) engine::Log::Warning("profile: the stored last login time does not read back; using now");
    // An unreadable time falls back to now, but IsFirstAppInstall stays false, so a damaged text
    // does not make an old player a new one.
    lastLoginDateTime = stored.value_or(now);
  }
  // Written after the old time was read: lastLoginDateTime keeps the previous start, while the
  // store now holds this one.
  Prefs::SetString(kKeyLastLogin, DateTimeText::Format(now));
  // The launch time, the first-play flag, any moved level tables and the login time go to the file
  // together in this one write.
  Flush();

  SlotLuckyGaugeValue = LoadInt(KEY_SLOT_LUCY_GAUGE_VALUE, 0);
  if (IsFirstAppInstall) Call(hooks.biReportProgress, 0);
  lastLevelStreakFailCount = LoadInt(kKeyStreakFail, 0);
  IsOnSoundBGM = LoadInt(KEY_OPTION_SOUND_BGM, 1) == 1;
  IsOnSoundEffect = LoadInt(KEY_OPTION_SOUND_EFFECT, 1) == 1;

  // Has to be in the list before the loop below, which initialises the entries, and before the
  // tick routine, which calls Tick on them.
  listTimes.push_back(std::make_unique<StartPackData>());
  for (const auto& data : listTimes) data->Init();
  offerData.Init();

  engine::SoundManager::SetMusicVolume(IsOnSoundBGM ? 1.0f : 0.0f);
  if (!IsOnSoundEffect) {
    engine::SoundManager::StopAllEffects();
    engine::SoundManager::SetEffectsOff(true);
  }

  // In a map tool scene neither step runs, so a stored level is not held back by the limit there.
  if (!Ask(hooks.isMapToolScene)) {
    ServerDataTable::Instance()->LoadTableFromLocalFile();
    ApplyLevelLimit();
  }

  markPreBooster.fill(false);
  runPreBooster.fill(false);

  StartRoutine(TickTimeData());

  countryCode = LoadText(kKeyCountry, "");
  // A stored country spares the network request; the lookup runs just on starts that have none.
  if (countryCode.empty()) {
    StartRoutine(LookupCountry());
  } else {
    checkCountryAD(countryCode);
  }

  // Filled through the hook before it becomes the member, so the tick does not meet a partly
  // registered set.
  auto records = std::make_unique<CommonUserLocalData>();
  if (hooks.registerUserEventRecords) hooks.registerUserEventRecords(*records);
  commonUserLocalData = std::move(records);
}

engine::Routine PlayerDataManager::TickTimeData() {
  while (true) {
    // Goes by index and reads the size on each pass, so a Tick that adds to the list does not
    // leave a broken iterator behind.
    for (size_t i = 0; i < listTimes.size(); ++i) listTimes[i]->Tick();
    // Start launches this routine before it sets commonUserLocalData, so the pointer may still be
    // null here.
    if (commonUserLocalData) commonUserLocalData->Tick();
    // The wait gives control back to the engine; without it the endless loop would hold the game.
    co_await engine::WaitSeconds{0.1};
  }
}

engine::Routine PlayerDataManager::LookupCountry() {
  if (!askCountry) co_return;
  const std::string url = CountryLookupUrl();
  if (url.empty()) co_return;

  // Outlives this routine, so a late answer after the profile went is harmless.
  struct Answer {
    bool arrived = false;
    std::optional<std::string> text;
  };
  auto answer = std::make_shared<Answer>();
  // The url carries the API key: log none of it.
  NetworkManager::GetText(url, [answer](std::optional<std::string> text) {
    // The first answer counts. A repeated callback must not replace the text, which the routine
    // may already have taken up.
    if (answer->arrived) return;
    answer->arrived = true;
    answer->text = std::move(text);
  });
  // Polled a frame at a time: no awaiter holding a callable stays in the frame.
  while (!answer->arrived) co_await engine::NextFrame{};

  // Arrived without a text means the request failed, which differs from an answer that came but
  // names no country.
  if (!answer->text) {
    engine::Log::Debug("profile: the country lookup failed; trying again at the next start");
    co_return;
  }
  const auto location = LocationData::FromJson(*answer->text);
  if (!location) {
    engine::Log::Debug("profile: the country lookup answer has no country; trying again at the next start");
    co_return;
  }
  countryCode = location->countryCode;
  // Once this is stored, later starts take the other branch in Start and do not ask again.
  Prefs::SetString(kKeyCountry, countryCode);
  Flush();
  checkCountryAD(countryCode);
}

void PlayerDataManager::checkCountryAD(const std::string& code) {
  // Compared letter for letter, so a code in lower case selects nothing. Start calls this for a
  // stored code and LookupCountry for a fresh one.
  if (code == "IN" || code == "ID" || code == "PH") Call(hooks.selectInterstitialCountryAD);
}

// --- coins

void PlayerDataManager::MarkServerSync() { Call(hooks.syncUserDataToServer); }

// Goes straight to the network manager, while MarkServerSync goes through the hook. Existing may
// return null, and then the request is dropped.
void PlayerDataManager::RaiseServerSync() {
  if (NetworkManager* link = NetworkManager::Existing()) link->SyncUserDataToServer();
}

// Saves coin_ as it stands, so the callers must have checked the amount. The balance is written
// before the server is asked to sync.
void PlayerDataManager::SaveCoin() {
  Prefs::SetInt(KEY_COIN, coin_);
  Flush();
  MarkServerSync();
}

bool PlayerDataManager::IncreaseCoin(int32_t incCoin) {
  if (incCoin < 0) {
    engine::Log::Warning("profile: refused a negative coin gain of " + std::to_string(incCoin));
    return false;
  }
  // A gain beyond the largest count is cut, not refused, and still returns true.
  coin_ = AddUpToFull(coin_, incCoin, "the coin balance");
  SaveCoin();
  return true;
}

bool PlayerDataManager::DecreaseCoin(int32_t decCoin) {
  // A spend of 0 passes whatever the balance is. With 50 coins a spend of 50 leaves 0, while 51 is
  // refused and changes nothing.
  if (decCoin < 0 || (decCoin > 0 && decCoin > coin_)) {
    engine::Log::Warning("profile: refused a spend of " + std::to_string(decCoin) + " coins from a balance of " +
                         std::to_string(coin_));
    return false;
  }
  coin_ -= decCoin;
  SaveCoin();
  return true;
}

void PlayerDataManager::SetCoin(int32_t _coin) {
  // Sets the balance outright, with no refusal: a negative value becomes 0.
  coin_ = std::max(0, _coin);
  SaveCoin();
}

void PlayerDataManager::GiveBack(int32_t coins, const std::array<int32_t, kBoosterKinds>& boosters) {
  std::vector<Gain> gains;
  if (coins > 0) gains.push_back({BoosterType::NONE, coins});
  for (int i = 0; i < kBoosterKinds; ++i) {
    const int32_t count = boosters[static_cast<size_t>(i)];
    // Counts of 0 or less are left out here, because PayAndGain refuses the whole list when one
    // gain is negative.
    if (count > 0 && IsStocked(static_cast<BoosterType>(i))) gains.push_back({static_cast<BoosterType>(i), count});
  }
  if (gains.empty()) return;
  engine::Log::Info("profile: given back what an unplayable level took");
  // The price is 0 and earnedBy is empty, so everything returns in one store write and no earned
  // event is sent for it.
  PayAndGain(0, gains, std::nullopt, -1, false);
}

// --- boosters

bool PlayerDataManager::IncreaseBoosterData(BoosterType boosterType, int32_t incValue, ItemEarnedBy earnedBy) {
  if (!IsStocked(boosterType)) {
    engine::Log::Warning("profile: booster kind " + std::to_string(static_cast<int>(boosterType)) + " has no stock");
    return false;
  }
  const int32_t before = BoosterCount[static_cast<size_t>(boosterType)];
  const int64_t sum = static_cast<int64_t>(before) + incValue;
  // Negative values are spends: from a stock of 3, -3 leaves 0 and -4 is refused. A positive value
  // does not fail here.
  if (incValue < 0 && sum < 0) {
    engine::Log::Warning("profile: refused a spend of " + std::to_string(-static_cast<int64_t>(incValue)) +
                         " boosters from a stock of " + std::to_string(before));
    return false;
  }
  // Must come before the update, because the hook is given the stock as it was before the change.
  Call(hooks.sendAppEventInGameItemEarned, boosterType, earnedBy, incValue, 0, before);
  UpdateBoosterData(boosterType, AddUpToFull(before, incValue, "a booster stock"));
  return true;
}

bool PlayerDataManager::IncreaseBoosterData(ServerItemIndex itemIndex, int32_t incValue, ItemEarnedBy earnedBy) {
  return IncreaseBoosterData(BoosterFromServerItem(itemIndex), incValue, earnedBy);
}

void PlayerDataManager::UpdateBoosterData(BoosterType boosterType, int32_t count) {
  if (!IsStocked(boosterType)) {
    engine::Log::Warning("profile: booster kind " + std::to_string(static_cast<int>(boosterType)) + " has no stock");
    return;
  }
  // The count replaces the stock rather than adding to it, and a negative one becomes 0.
  BoosterCount[static_cast<size_t>(boosterType)] = std::max(0, count);
  SaveBoosterData();
  if (Ask(hooks.isGameScene)) Call(hooks.updateTextBoosterCount);
}

void PlayerDataManager::SaveBoosterData() {
  // Sets all kinds, not just the changed one, so any other change still waiting in BoosterCount is
  // stored too.
  for (int i = 0; i < kBoosterKinds; ++i) Prefs::SetInt(BoosterKey(i), BoosterCount[static_cast<size_t>(i)]);
  Flush();
  MarkServerSync();
}

bool PlayerDataManager::BuyBoosterWithCoin(BoosterType boosterType, int32_t price, int32_t count,
                                           std::optional<ItemEarnedBy> earnedBy) {
  // PayAndGain indexes BoosterCount without a range check of its own, so an unstocked kind must be
  // stopped here.
  if (!IsStocked(boosterType)) {
    engine::Log::Warning("profile: booster kind " + std::to_string(static_cast<int>(boosterType)) + " has no stock");
    return false;
  }
  const Gain gain{boosterType, count};
  // Price and booster go through one store write, so a kill cannot take the coins without giving
  // the booster. The gid of -1 and the hold flag matter just for coin gains, and there is none
  // here.
  return PayAndGain(price, {&gain, 1}, earnedBy, -1, false);
}

bool PlayerDataManager::PayAndGain(int32_t price, std::span<const Gain> gains, std::optional<ItemEarnedBy> earnedBy,
                                   int32_t gid, bool holdOnUpdateCoin) {
  // Checked against the balance before the gains, so coins in the same call cannot help to pay.
  // This and the loop below finish before anything changes; a refusal leaves the profile as it
  // was.
  if (price < 0 || price > coin_) {
    engine::Log::Warning("profile: refused a spend of " + std::to_string(price) + " coins from a balance of " +
                         std::to_string(coin_));
    return false;
  }
  for (const Gain& gain : gains) {
    if (gain.count >= 0) continue;
    engine::Log::Warning("profile: refused a gain of " + std::to_string(gain.count) +
                         (gain.booster == BoosterType::NONE
                              ? std::string(" coins")
                              : " of booster kind " + std::to_string(static_cast<int>(gain.booster))));
    return false;
  }
  // With nothing to pay and nothing to give it succeeds without a store write or a sync.
  if (price == 0 && gains.empty()) return true;
  coin_ -= price;
  // Balances before and after each coin gain, reported once they are stored.
  std::vector<std::pair<int32_t, int32_t>> coinGains;
  for (const Gain& gain : gains) {
    // In a Gain, NONE stands for coins. Any other kind must be a stocked one, which the callers
    // have to see to. With 100 coins, a price of 80 and a gain of 30, the balance goes to 20 and
    // then to 50, and the pair (20, 50) is kept.
    if (gain.booster == BoosterType::NONE) {
      const int32_t before = coin_;
      coin_ = AddUpToFull(coin_, gain.count, "the coin balance");
      coinGains.emplace_back(before, coin_);
      continue;
    }
    int32_t& stock = BoosterCount[static_cast<size_t>(gain.booster)];
    // Sent before the stock grows. When a list names the same kind twice, the second event sees
    // the result of the first.
    if (earnedBy) Call(hooks.sendAppEventInGameItemEarned, gain.booster, *earnedBy, gain.count, 0, stock);
    stock = AddUpToFull(stock, gain.count, "a booster stock");
  }
  Prefs::SetInt(KEY_COIN, coin_);
  for (int i = 0; i < kBoosterKinds; ++i) Prefs::SetInt(BoosterKey(i), BoosterCount[static_cast<size_t>(i)]);
  // One write for coins and boosters, so the file holds the whole exchange or none of it.
  Flush();
  MarkServerSync();
  if (Ask(hooks.isGameScene)) Call(hooks.updateTextBoosterCount);
  if (coinGains.empty()) return true;
  // Set before the coin events go out, and reached just when coins were gained. The amount
  // reported is after minus before, so a gain cut at the full balance is reported as what really
  // arrived.
  Call(hooks.setHoldOnUpdateCoin, holdOnUpdateCoin);
  if (earnedBy)
    for (const auto& [before, after] : coinGains)
      Call(hooks.sendAppEventCoinEarned, gid, before, after - before, after, *earnedBy);
  return true;
}

int PlayerDataManager::GetBoosterUiIndexesFromBoosterType(BoosterType boosterType, bool needException) const {
  int index = -1;
  for (size_t i = 0; i < enableBoosterIndexes.size(); ++i) {
    // The search goes on after a match, so with a kind listed twice the last place counts.
    if (enableBoosterIndexes[i] == boosterType) index = static_cast<int>(i);
  }
  // With needException a kind that is not listed gives 0, the first place; without it the caller
  // gets -1 and can tell that it is missing.
  if (index < 0 && needException) return 0;
  return index;
}

int PlayerDataManager::GetPreBoosterIndex(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::PrePlusMove: return 0;
    case BoosterType::PreHBomb: return 1;
    case BoosterType::PreSimpleBomb: return 2;
    // Other kinds give 0 as well, so the result alone does not show whether the kind was a
    // pre-booster.
    default: return 0;
  }
}

void PlayerDataManager::SetBuyBoosterPack(BoosterPackType packType) {
  const std::string key = BoosterPackBoughtKey(packType);
  // The map travels to the server as etc_1, and the store entry keeps the mark on the device.
  // MergeServerCopy takes a mark back only if its key begins with kKeyBuyBoosterPack.
  dicSyncToServerEtc[key] = 1;
  Prefs::SetInt(key, 1);
  Flush();
}

void PlayerDataManager::CheatGetMoreBooster() {
  // Changes memory alone. The extra boosters reach the store with the next save of the stocks.
  for (auto& count : BoosterCount) count = Saturate(static_cast<int64_t>(count) + 1);
  Call(hooks.updateTextBoosterCount);
}

// --- rewards

void PlayerDataManager::RewardServerItem(ServerItemIndex itemIndex, int32_t count, ItemEarnedBy earnedBy, int32_t gid,
                                         bool holdOnUpdateCoin) {
  // An item that is no reward leaves the list of gains empty, and with a price of 0 PayAndGain
  // then does nothing.
  BuyRewardsWithCoin(0, {RewardItemData(itemIndex, count)}, earnedBy, gid, holdOnUpdateCoin);
}

bool PlayerDataManager::BuyRewardsWithCoin(int32_t price, const std::vector<RewardItemData>& rewards,
                                           ItemEarnedBy earnedBy, int32_t gid, bool holdOnUpdateCoin) {
  std::vector<Gain> gains;
  gains.reserve(rewards.size());
  for (const RewardItemData& reward : rewards) {
    const auto item = static_cast<ServerItemIndex>(reward.item_index);
    // This filter has to stay in front of the next line. An unknown item maps to NONE just as
    // coins do, and PayAndGain would pay it out as coins.
    if (!IsRewardItem(item)) continue;
    gains.push_back({item == ServerItemIndex::Coin ? BoosterType::NONE : BoosterFromServerItem(item), reward.value});
  }
  return PayAndGain(price, gains, earnedBy, gid, holdOnUpdateCoin);
}

bool PlayerDataManager::IsRewardItem(ServerItemIndex itemIndex) {
  // Coins are named separately because BoosterFromServerItem gives NONE for them too.
  return itemIndex == ServerItemIndex::Coin || BoosterFromServerItem(itemIndex) != BoosterType::NONE;
}

std::string PlayerDataManager::GetRewardCountValue(ServerItemIndex, int32_t count) {
  return "x " + std::to_string(count);
}

// --- level progress

void PlayerDataManager::UpdateLevelScore(int32_t gid, int32_t score, int32_t starPoint) {
  // Replaying an earlier level can improve its score and stars but does not move the player on.
  if (gid == CurrentLevelNo) {
    if (!AllLevelCleared) {
      // Level 20 is divisible by both 10 and 5 but counts as a bonus level alone; level 15 counts
      // for the spin event, and just while one is running.
      if (gid % 10 == 0) {
        isBonusLevelClear = true;
      } else if (gid % 5 == 0 && SeasonSpinEventData::GetCurrentEvent() != SeasonSpinEvent::None) {
        isSeansonSpinEventLevelClear = true;
      }
    }
    const int32_t maxLevel = MaxLevel();
    const int64_t next = static_cast<int64_t>(CurrentLevelNo) + 1;
    // With a limit of 100, clearing level 99 leads to 100. Clearing 100 gives a next of 101, so
    // the flag is set and the level stays at 100.
    if (next > maxLevel) AllLevelCleared = true;
    CurrentLevelNo = static_cast<int32_t>(std::min<int64_t>(maxLevel, next));
  }
  // The best score and the most stars of each level stay.
  if (gid >= 1) {
    // A level without an entry starts at 0, so the first result is compared with 0 and a negative
    // score is not kept.
    auto& best = dicPlayedLevelScore[gid];
    best = std::max(best, score);
    auto& stars = dicPlayedLevelStarPoint[gid];
    stars = std::max(stars, starPoint);
  }
  SaveLevelTable(KEY_HEADER_LEVEL_SCORE, dicPlayedLevelScore);
  SaveLevelTable(KEY_HEADER_LEVEL_STAR, dicPlayedLevelStarPoint);
  // Sets the level keys without writing the file; the Flush at the end stores them together with
  // the tables.
  SaveLevelPair();
  MarkServerSync();
  Flush();
}

void PlayerDataManager::SetLevelStreakFailCount(int32_t count) {
  lastLevelStreakFailCount = count;
  Prefs::SetInt(kKeyStreakFail, count);
  Flush();
}

void PlayerDataManager::SaveCurrentLevel() {
  SaveLevelPair();
  Flush();
  MarkServerSync();
}

// While a stored level waits above the limit, the level on disk is that one.
void PlayerDataManager::SaveLevelPair() {
  // With a stored level of 120 and a limit of 100, saving now would write 100 and the player would
  // lose the 20 levels for good.
  if (levelHeldAboveLimit_) return;
  Prefs::SetInt(KEY_LEVEL, CurrentLevelNo);
  Prefs::SetInt(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, AllLevelCleared ? 1 : 0);
}

void PlayerDataManager::ApplyLevelLimit() {
  const int32_t limit = MaxLevel();
  if (levelHeldAboveLimit_) {
    // Back to the stored pair; it is checked against the new limit below.
    levelHeldAboveLimit_ = false;
    // Both values are read again from the store, because memory holds the lowered level and a flag
    // that was forced on.
    CurrentLevelNo = std::max<int32_t>(1, LoadInt(KEY_LEVEL, 1));
    AllLevelCleared = LoadInt(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, 0) != 0;
  }
  // Take a stored level of 120. Under a limit of 100 it is played as 100 and held; after a rise to
  // 150 it is read back as 120 and returns here with nothing held; after a rise to 110 it is held
  // again.
  if (CurrentLevelNo <= limit) return;
  // Played as the last level with every level cleared, as the level advance
  // would have left it; the stored level is kept for a later, higher limit.
  engine::Log::Warning(std::string("profile: the stored \"") + KEY_LEVEL + "\" is " + std::to_string(CurrentLevelNo) +
                       ", above the level limit; playing " + std::to_string(limit) +
                       " with every level cleared and keeping the stored level");
  CurrentLevelNo = limit;
  AllLevelCleared = true;
  levelHeldAboveLimit_ = true;
}

// --- pay information

void PlayerDataManager::SavePayInfo() {
  // Stores the fields as they stand, so the caller has to update them first. All four go into one
  // write.
  Prefs::SetInt(kKeyPayCount, PayCount);
  Prefs::SetFloat(kKeyPayTotal, PayTotalDollar);
  Prefs::SetInt(kKeyPayDate, LastPayUnixTimeStamp);
  Prefs::SetInt(kKeyPayDoubleShop, EnabledDoubleShopCoin ? 1 : 0);
  Flush();
  MarkServerSync();
}

void PlayerDataManager::IncStepPackageIndex() {
  // Stops at 4. The addition is done in 64 bits because Start takes the stored index as it is, and
  // the largest 32-bit value plus 1 would overflow.
  StepPackageIndex = static_cast<int32_t>(std::min<int64_t>(kMaxStepPackageIndex, int64_t{StepPackageIndex} + 1));
  Prefs::SetInt(kKeyStepPackage, StepPackageIndex);
  Flush();
  MarkServerSync();
}

// --- times

void PlayerDataManager::LoadLastDailyBonusDate() {
  const std::string text = Prefs::GetString(kKeyDailyBonus, "");
  const auto stored = text.empty() ? std::nullopt : DateTimeText::Parse(text);
  if (!text.empty() && !stored) engine::Log::Warning("profile: the stored daily bonus time does not read back");
  // A missing or unreadable time counts as one day ago. The missing one is not logged, since it is
  // normal for a player who has had no bonus.
  lastRecvDailyBonusDateTime = stored ? *stored : engine::Clock::Now().AddDays(-1);
}

void PlayerDataManager::SetDailyBonusReceived() {
  lastRecvDailyBonusDateTime = engine::Clock::Now();
  // Formats the member instead of asking the clock again, so memory and store hold the same
  // moment.
  Prefs::SetString(kKeyDailyBonus, DateTimeText::Format(lastRecvDailyBonusDateTime));
  Flush();
  MarkServerSync();
}

void PlayerDataManager::SetSessionStartDateTimeString() {
  Prefs::SetString(kKeySessionStart, DateTimeText::Format(engine::Clock::Now()));
  Flush();
}

void PlayerDataManager::SetSessionEndDateTimeString() {
  Prefs::SetString(kKeySessionEnd, DateTimeText::Format(engine::Clock::Now()));
  Flush();
}

// Gives the stored text unparsed, and an empty text when no session start was ever saved.
std::string PlayerDataManager::GetSessionStartDateTimeString() { return Prefs::GetString(kKeySessionStart, ""); }

std::string PlayerDataManager::GetSessionEndDateTimeString() { return Prefs::GetString(kKeySessionEnd, ""); }

// --- sound, slot machine, device

void PlayerDataManager::SaveOptionSound() {
  Prefs::SetInt(KEY_OPTION_SOUND_BGM, IsOnSoundBGM ? 1 : 0);
  Prefs::SetInt(KEY_OPTION_SOUND_EFFECT, IsOnSoundEffect ? 1 : 0);
  Flush();
  // Applied in both directions, as the option may have just been turned on. Start turns effects
  // off but has no need to turn them on.
  engine::SoundManager::SetMusicVolume(IsOnSoundBGM ? 1.0f : 0.0f);
  engine::SoundManager::SetEffectsOff(!IsOnSoundEffect);
}

void PlayerDataManager::SaveSlotGameData() {
  Prefs::SetInt(KEY_SLOT_LUCY_GAUGE_VALUE, SlotLuckyGaugeValue);
  Flush();
}

std::string PlayerDataManager::GetDeviceID() {
  // Looks in memory first, then in the store, and asks the device last. Storing the answer keeps
  // the id the same on later starts even if the device would then give another one.
  if (deviceID.empty()) deviceID = Prefs::GetString(KEY_DEVICE_ID, "");
  if (deviceID.empty()) {
    deviceID = engine::Device::UniqueId();
    Prefs::SetString(KEY_DEVICE_ID, deviceID);
    Flush();
  }
  return deviceID;
}

// --- copies

std::string PlayerDataManager::GetJsonSaveDataForBackup() const {
  // Writing the JSON throws when a text in it is not valid UTF-8; the caller then gets an empty
  // text instead of an exception.
  try {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Read straight from the store, because GetDeviceID could create an id and write it. Before an
    // id is stored, the field is empty.
    json["Device"] = Prefs::GetString(KEY_DEVICE_ID, "");
    json[KEY_LEVEL] = CurrentLevelNo;
    for (int i = 0; i < kBoosterKinds; ++i) json[BoosterKey(i)] = BoosterCount[static_cast<size_t>(i)];
    return json.dump();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("profile: no backup text: ") + e.what());
    return "";
  }
}

FacebookUserData PlayerDataManager::GetFacebookUserData() const {
  FacebookUserData data;
  // A level held above the limit goes up as stored, not as played.
  data.gid = levelHeldAboveLimit_ ? Prefs::GetInt(KEY_LEVEL, CurrentLevelNo) : CurrentLevelNo;
  data.coin = coin_;
  data.all_clear_level = levelHeldAboveLimit_ ? Prefs::GetInt(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, 0) : (AllLevelCleared ? 1 : 0);
  // Sent as 0 in every copy, so a profile later loaded from such a copy does not count as a first
  // play.
  data.first_play = 0;
  data.pay_count = PayCount;
  // The total is whole cents held in a float (4.99 is stored as 4.98999..):
  // round to the cent rather than lose one on the way.
  const double cents = std::round(static_cast<double>(PayTotalDollar) * 100.0);
  // Turning a double outside the 64-bit range into an integer is undefined, so it is clamped first
  // and then cut to 32 bits. A total of 4.99 goes up as 499, and one that is not finite as 0.
  data.pay_total = std::isfinite(cents) ? Saturate(static_cast<int64_t>(std::clamp(cents, -9.0e18, 9.0e18))) : 0;
  data.pay_double_shop = EnabledDoubleShopCoin ? 1 : 0;
  data.step_package_index = StepPackageIndex;
  data.count_fail_streak = lastLevelStreakFailCount;
  const auto& b = BoosterCount;
  // The field booster_N holds slot N - 1. MergeServerCopy and LoadData rely on the same order.
  data.booster_1 = b[0];
  data.booster_2 = b[1];
  data.booster_3 = b[2];
  data.booster_4 = b[3];
  data.booster_5 = b[4];
  data.booster_6 = b[5];
  data.booster_7 = b[6];
  data.booster_8 = b[7];
  data.last_daily_bonus = Utils::ConvertToTimestamp(lastRecvDailyBonusDateTime);
  // Without marks etc_1 is left alone, and both readers of a copy skip an empty one.
  if (!dicSyncToServerEtc.empty()) {
    nlohmann::ordered_json etc = nlohmann::ordered_json::object();
    for (const auto& [key, value] : dicSyncToServerEtc) etc[key] = value;
    data.etc_1 = etc.dump();
  }
  return data;
}

void PlayerDataManager::MergeServerCopy(const FacebookUserData& copy) {
  // A level of 0 or less means the copy holds no progress, so nothing is taken from it.
  if (copy.gid <= 0) return;
  // Has to be taken before levelHeldAboveLimit_ is cleared. While a level is held, this copy reads
  // the stored level, and without the flag it would give the lowered one.
  const FacebookUserData mine = GetFacebookUserData();
  const auto larger = [](int32_t a, int32_t b) { return std::max(a, b); };

  levelHeldAboveLimit_ = false;
  CurrentLevelNo = larger(mine.gid, copy.gid);
  AllLevelCleared = larger(mine.all_clear_level, copy.all_clear_level) == 1;
  // Written directly and ahead of ApplyLevelLimit, so the store gets the full merged level even
  // when the limit then lowers the one in memory.
  Prefs::SetInt(KEY_LEVEL, CurrentLevelNo);
  Prefs::SetInt(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, AllLevelCleared ? 1 : 0);
  ApplyLevelLimit();

  coin_ = std::max(0, larger(mine.coin, copy.coin));
  Prefs::SetInt(KEY_COIN, coin_);
  const std::array<int32_t, kBoosterKinds> theirs{copy.booster_1, copy.booster_2, copy.booster_3, copy.booster_4,
                                                  copy.booster_5, copy.booster_6, copy.booster_7, copy.booster_8};
  for (size_t i = 0; i < theirs.size(); ++i) {
    // Compared kind by kind: local stocks of 3 and 0 against 1 and 5 become 3 and 5.
    BoosterCount[i] = std::max(0, larger(BoosterCount[i], theirs[i]));
    Prefs::SetInt(BoosterKey(static_cast<int>(i)), BoosterCount[i]);
  }

  PayCount = larger(mine.pay_count, copy.pay_count);
  // The local float is replaced just when the server's cents are higher, so an equal total is not
  // sent through the conversion; 1998 comes back as 19.98.
  if (copy.pay_total > mine.pay_total) PayTotalDollar = static_cast<float>(copy.pay_total) / 100.0f;
  EnabledDoubleShopCoin = larger(mine.pay_double_shop, copy.pay_double_shop) == 1;
  Prefs::SetInt(kKeyPayCount, PayCount);
  Prefs::SetFloat(kKeyPayTotal, PayTotalDollar);
  Prefs::SetInt(kKeyPayDoubleShop, EnabledDoubleShopCoin ? 1 : 0);
  // A stored or received index outside 0 to 4 is pulled into that range.
  StepPackageIndex = std::clamp(larger(mine.step_package_index, copy.step_package_index), 0, kMaxStepPackageIndex);
  Prefs::SetInt(kKeyStepPackage, StepPackageIndex);

  // Both are seconds since the epoch, so the larger one is the later bonus.
  if (copy.last_daily_bonus > mine.last_daily_bonus) {
    lastRecvDailyBonusDateTime = LocalFromTimestamp(copy.last_daily_bonus);
    Prefs::SetString(kKeyDailyBonus, DateTimeText::Format(lastRecvDailyBonusDateTime));
  }

  // The bought-pack marks: a mark set on either side stays set.
  if (!copy.etc_1.empty()) {
    const auto json = nlohmann::json::parse(copy.etc_1, nullptr, false);
    if (json.is_object()) {
      for (const auto& [key, value] : json.items()) {
        // Takes bought marks alone. The key is used as a preference key below, so without the
        // prefix test an entry in the copy could overwrite any other stored value, such as the
        // coins.
        if (!value.is_number_integer() || value.get<int64_t>() != 1 || !key.starts_with(kKeyBuyBoosterPack)) continue;
        dicSyncToServerEtc[key] = 1;
        Prefs::SetInt(key, 1);
      }
    } else {
      engine::Log::Warning("profile: the server copy's extra flags do not read back; kept the local ones");
    }
  }
  Flush();
  // The merged result can differ from the server's copy, so the server has to receive it in turn.
  MarkServerSync();
}

// Replaces the fields in memory without writing the store or asking for a sync; they reach the
// store when their own save methods next run.
void PlayerDataManager::LoadData(const FacebookUserData& data) {
  if (data.gid <= 0) return;
  levelHeldAboveLimit_ = false;  // the server copy replaces the stored level
  CurrentLevelNo = data.gid;
  coin_ = data.coin;
  AllLevelCleared = data.all_clear_level == 1;
  IsFirstPlayer = data.first_play == 1;
  PayCount = data.pay_count;
  PayTotalDollar = static_cast<float>(data.pay_total) / 100.0f;
  EnabledDoubleShopCoin = data.pay_double_shop == 1;
  StepPackageIndex = data.step_package_index;
  lastLevelStreakFailCount = data.count_fail_streak;
  const std::array<int32_t, kBoosterKinds> boosters{data.booster_1, data.booster_2, data.booster_3, data.booster_4,
                                                    data.booster_5, data.booster_6, data.booster_7, data.booster_8};
  BoosterCount = boosters;
  lastLoginDateTime = LocalFromTimestamp(data.last_login_datetime);
  // A 0 stands for no bonus yet and becomes one day ago, the same fallback as in
  // LoadLastDailyBonusDate.
  lastRecvDailyBonusDateTime =
      data.last_daily_bonus == 0 ? engine::Clock::Now().AddDays(-1) : LocalFromTimestamp(data.last_daily_bonus);
  if (!data.etc_1.empty()) {
    const auto json = nlohmann::json::parse(data.etc_1, nullptr, false);
    // Gathered in a map of its own first, so one value that is no integer leaves the local marks
    // as they were.
    std::map<std::string, int32_t> etc;
    bool readable = !json.is_discarded() && json.is_object();
    if (readable) {
      for (const auto& [key, value] : json.items()) {
        if (!value.is_number_integer()) {
          readable = false;
          break;
        }
        // An unsigned value is cut down before the cast, as a huge one would turn negative in
        // int64_t. So 5000000000 ends as 2147483647, not as a negative mark.
        etc[key] = value.is_number_unsigned() ? Saturate(static_cast<int64_t>(std::min<uint64_t>(
                                                    value.get<uint64_t>(), static_cast<uint64_t>(kInt32Max))))
                                              : Saturate(value.get<int64_t>());
      }
    }
    if (readable) {
      // Replaces the whole map, so local marks missing from the copy go, whereas MergeServerCopy
      // just adds to them.
      dicSyncToServerEtc = std::move(etc);
    } else {
      engine::Log::Warning("profile: the server copy's extra flags do not read back; kept the local ones");
    }
  }
}
