#include "data/ServerDataTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>

#include <nlohmann/json.hpp>

#include "board/LevelDataError.h"
#include "board/MapData.h"
#include "data/LocalDataManager.h"
#include "data/PlayerDataManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/GameSettingsFile.h"
#include "net/PacketJson.h"
#include "net/ResPacketLoadGameData.h"
#include "net/ResPacketLoadMapData.h"

ServerDataTable::Hooks ServerDataTable::hooks;

namespace {

template <class T>
std::string RowsToJson(const std::vector<T>& rows) {
  nlohmann::json array = nlohmann::json::array();
  for (const T& row : rows) array.push_back(PacketJson::WriteRecord<nlohmann::json>(row));
  return array.dump();
}

// A JSON array of rows; nothing (logged) when the text is no such array.
template <class T>
std::optional<std::vector<T>> RowsFromJson(const std::string& text, const char* what) {
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_array()) throw PacketJsonError("not an array");
    std::vector<T> rows;
    rows.reserve(j.size());
    for (const nlohmann::json& element : j) {
      T row{};
      PacketJson::ReadRecord(element, row);
      rows.push_back(std::move(row));
    }
    return rows;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("table store: cached ") + what + " unreadable: " + e.what());
    return std::nullopt;
  }
}

// An answer record held in the cache ({"game": [...]} or {"map": [...]}).
template <class Answer>
std::optional<Answer> AnswerFromJson(const std::string& text, const char* what) {
  try {
    Answer answer;
    answer.ReadJson(nlohmann::json::parse(text));
    return answer;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("table store: cached ") + what + " unreadable: " + e.what());
    return std::nullopt;
  }
}

bool BeginsWithMember(const std::string& text, const std::string& member) {
  return text.size() > 10 && text.rfind("{\"" + member, 0) == 0;
}

}  // namespace

ServerDataTable::ServerDataTable() { faqCsUrl = GameSettingsFile::GetString("faqCsUrl"); }

void ServerDataTable::Awake() {
  if (!PlayerDataManager::hooks.maxLevel) PlayerDataManager::hooks.maxLevel = [] { return MAX_LEVEL; };
  if (!PlayerDataManager::hooks.loadTableFromLocalFile)
    PlayerDataManager::hooks.loadTableFromLocalFile = [] { ServerDataTable::Instance()->LoadTableFromLocalFile(); };
  if (!MapData::hooks.loadLevelRowsFromLocalFile)
    MapData::hooks.loadLevelRowsFromLocalFile = [] {
      return ServerDataTable::Instance()->LoadGameLevelDataFromLocalFile();
    };
}

void ServerDataTable::ResetClassState() {
  MAX_LEVEL = 40;
  PRICE_COIN_CONTINUE_GAME = 9;
  hooks = Hooks{};
}

bool ServerDataTable::IsLoaded(const std::string& fileName) const {
  return std::find(listLoadedTable.begin(), listLoadedTable.end(), fileName) != listLoadedTable.end();
}

void ServerDataTable::MarkLoaded(const std::string& fileName) {
  if (!IsLoaded(fileName)) listLoadedTable.push_back(fileName);
}

// --- table intake

void ServerDataTable::ApplyCoinRows(const std::vector<PacketDataSpecCoin>& rows) {
  m_dicTableCoin.clear();
  for (const PacketDataSpecCoin& row : rows) m_dicTableCoin.emplace(row.lid, row);
}

void ServerDataTable::ApplyOptionRows(const std::vector<PacketDataOption>& rows) {
  m_dicTableOption.clear();
  listEnabledLocalPushIndex.reset();
  for (const PacketDataOption& row : rows) m_dicTableOption.emplace(row.option_id, row.option_value);
  ApplyOptions();
  dailyBonusTable.SetTableFromOptionTable(m_dicTableOption);
}

void ServerDataTable::LoadTableSpecEvent(const std::vector<PacketDataSpecEvent>& rows) {
  m_dicTableEvent.clear();
  for (const PacketDataSpecEvent& row : rows) m_dicTableEvent.emplace(row.id, row);
  if (hooks.loadTableSpecSeasonEvent) hooks.loadTableSpecSeasonEvent(rows);
}

void ServerDataTable::LoadTableSpecEventReward(const std::vector<PacketDataSpecEventReward>& rows) {
  m_dicTableEventReward.clear();
  for (const PacketDataSpecEventReward& row : rows) m_dicTableEventReward.emplace(row.id, row);
  if (hooks.loadTableSpecSeasonEventReward) hooks.loadTableSpecSeasonEventReward(rows);
}

void ServerDataTable::SetTable(const std::optional<ResPacketLoadGameTable>& answer) {
  if (!answer) return;
  serverTable = answer;
  const ResPacketLoadGameTable& table = *serverTable;
  if (table.m_spec_coin_price) {
    ApplyCoinRows(*table.m_spec_coin_price);
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN);
  }
  if (table.m_spec_option) {
    ApplyOptionRows(*table.m_spec_option);
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_OPTION);
  }
  if (table.m_spec_game) {
    MapData::ReceiveServerGameData(*table.m_spec_game);
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, RowsToJson(*table.m_spec_game));
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA);
  }
  if (table.m_spec_event) {
    LoadTableSpecEvent(*table.m_spec_event);
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_EVENT);
  }
  if (table.m_spec_event_reward) {
    LoadTableSpecEventReward(*table.m_spec_event_reward);
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_EVENT_REWARD);
  }
  if (table.m_spec_game_map) {
    MapData::ReceiveServerMapData(*table.m_spec_game_map);
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_MAP_DATA, RowsToJson(*table.m_spec_game_map));
    MarkLoaded(LocalDataManager::FILE_NAME_TABLE_MAP_DATA);
  }
}

void ServerDataTable::LoadTableFromLocalFile() {
  if (IsLoaded(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN)) {
    if (serverTable && serverTable->m_spec_coin_price)
      LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_SPEC_COIN,
                                 RowsToJson(*serverTable->m_spec_coin_price));
  } else {
    std::string text = LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN, false).value_or("");
    if (!text.empty())
      if (auto rows = RowsFromJson<PacketDataSpecCoin>(text, "coin prices")) ApplyCoinRows(*rows);
  }
  if (IsLoaded(LocalDataManager::FILE_NAME_TABLE_OPTION)) {
    if (serverTable && serverTable->m_spec_option)
      LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION,
                                 RowsToJson(*serverTable->m_spec_option));
  } else {
    std::string text = LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_OPTION, false).value_or("");
    if (!text.empty())
      if (auto rows = RowsFromJson<PacketDataOption>(text, "options")) ApplyOptionRows(*rows);
  }
  if (!IsLoaded(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA)) LoadGameLevelDataFromLocalFile();
  if (!IsLoaded(LocalDataManager::FILE_NAME_TABLE_MAP_DATA)) LoadGameMapDataFromLocalFile();
  serverTable.reset();
}

bool ServerDataTable::LoadGameLevelDataFromLocalFile() {
  std::string text = LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, false).value_or("");
  if (text.empty()) return false;
  try {
    if (BeginsWithMember(text, "game")) {
      auto answer = AnswerFromJson<ResPacketLoadGameData>(text, "level rows");
      if (answer && answer->game) MapData::ReceiveServerGameData(*answer->game);
    } else if (auto rows = RowsFromJson<PacketGameLevelData>(text, "level rows")) {
      MapData::ReceiveServerGameData(*rows);
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("table store: cached level rows not taken: ") + e.what());
  }
  return true;
}

bool ServerDataTable::LoadGameMapDataFromLocalFile() {
  std::string text = LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_MAP_DATA, false).value_or("");
  if (text.empty()) return false;
  try {
    if (BeginsWithMember(text, "map")) {
      auto answer = AnswerFromJson<ResPacketLoadMapData>(text, "sub-board rows");
      if (answer && answer->map) MapData::ReceiveServerMapData(*answer->map);
    } else if (auto rows = RowsFromJson<PacketGameMapData>(text, "sub-board rows")) {
      MapData::ReceiveServerMapData(*rows);
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("table store: cached sub-board rows not taken: ") + e.what());
  }
  return true;
}

// --- options

std::optional<int32_t> ServerDataTable::ParseInt(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin < end && text[begin] == '+') ++begin;  // from_chars takes "-" only
  if (begin >= end) return std::nullopt;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
  return value;
}

void ServerDataTable::SetOptionValue(const std::string& key, int& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return;
  target = ParseInt(it->second).value_or(0);
}

void ServerDataTable::SetOptionValue(const std::string& key, bool& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return;
  target = it->second == "1";
}

void ServerDataTable::SetOptionValue(const std::string& key, std::string& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return;
  target = it->second;
}

void ServerDataTable::ApplyOptions() {
  // A level limit of 0 would take every level away at the next clear: a bad one keeps the last.
  if (auto it = m_dicTableOption.find("MAX_LEVEL"); it != m_dicTableOption.end()) {
    std::optional<int32_t> limit = ParseInt(it->second);
    if (limit && *limit >= 1)
      MAX_LEVEL = *limit;
    else
      engine::Log::Warning("table store: option MAX_LEVEL \"" + it->second + "\" refused; the limit stays " +
                           std::to_string(MAX_LEVEL));
  }
  SetOptionValue("SESSION_TIME_MINUTE", SessionTimeMinute);
  SetOptionValue("CP_ENABLE", EnableVantrelCrossPromotion);
  SetOptionValue("AD_REWARD_GAME_LEVEL", AD_REWARD_GAME_LEVEL);
  for (size_t i = 0; i < TutorialOpenLevel.size(); ++i)
    SetOptionValue("TUTORIAL_LV_" + std::to_string(i + 1), TutorialOpenLevel[i]);
  SetOptionValue("AD_INT_COUNT_ANDROID", InterstitalGameClearCount);
  SetOptionValue("AD_INT_TIME_ANDROID", InterstitialGamePlayTime);
  SetOptionValue("HALLOWEEN_AUTO_POPUP", HalloweenAutoPopup);
}

void LiteDailyBonusTable::SetTableFromOptionTable(const std::map<std::string, std::string>& options) {
  auto set = [&](const char* key, int& target) {
    auto it = options.find(key);
    if (it != options.end()) target = ServerDataTable::ParseInt(it->second).value_or(0);
  };
  set("DailyBonusCoinMin", coinValueMin);
  set("DailyBonusCoinMax", coinValueMax);
  set("DailyBonusHammerMin", boosterHammerValueMin);
  set("DailyBonusHammerMax", boosterHammerValueMax);
  set("DailyBonusCandyPackMin", boosterCandyPackValueMin);
  set("DailyBonusCandyPackMax", boosterCandyPackValueMax);
  set("DailyBonusPriorityCoin", priorityCoin);
  set("DailyBonusPriorityHammer", prioriyBoosterHammer);
  set("DailyBonusPriorityCandyPack", priorityBoosterCandyPack);
}

RewardItemData LiteDailyBonusTable::GetRandRewardItemData() const {
  engine::Random& random = engine::Random::Cosmetic();  // not a board draw
  auto amount = [&](int low, int high) { return high < low ? low : random.Range(low, high + 1); };
  const int total = priorityCoin + prioriyBoosterHammer + priorityBoosterCandyPack;
  const int r = random.Range(0, total);
  if (r < priorityCoin || total <= 0) return RewardItemData(ServerItemIndex::Coin, amount(coinValueMin, coinValueMax));
  if (r < priorityCoin + prioriyBoosterHammer)
    return RewardItemData(ServerItemIndex::BoosterHammer, amount(boosterHammerValueMin, boosterHammerValueMax));
  return RewardItemData(ServerItemIndex::BoosterCandyPack, amount(boosterCandyPackValueMin, boosterCandyPackValueMax));
}

// --- lookups

int ServerDataTable::GetTutorialIndex(int level) const {
  for (size_t i = 0; i < TutorialOpenLevel.size(); ++i)
    if (TutorialOpenLevel[i] == level) return static_cast<int>(i);
  return -1;
}

ServerItemIndex ServerDataTable::GetBoosterItemIndex(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::Hammer: return ServerItemIndex::BoosterHammer;
    case BoosterType::CandyPack: return ServerItemIndex::BoosterCandyPack;
    case BoosterType::HBomb: return ServerItemIndex::BoosterHBomb;
    case BoosterType::VBomb: return ServerItemIndex::BoosterVBomb;
    case BoosterType::PrePlusMove: return ServerItemIndex::PreBoosterPlusMove;
    case BoosterType::PreHBomb: return ServerItemIndex::PreBoosterHBomb;
    case BoosterType::PreSimpleBomb: return ServerItemIndex::PreBoosterSimpleBomb;
    default: return ServerItemIndex::None;
  }
}

BoosterType ServerDataTable::GetBoosterTypeFromServerItemIndex(int itemIndex) {
  switch (itemIndex) {
    case 7: return BoosterType::Hammer;
    case 8: return BoosterType::CandyPack;
    case 17: return BoosterType::HBomb;
    case 18: return BoosterType::VBomb;
    case 19: return BoosterType::PrePlusMove;
    case 20: return BoosterType::PreHBomb;
    case 21: return BoosterType::PreSimpleBomb;
    default: return BoosterType::NONE;
  }
}

bool ServerDataTable::IsEnableLocalPush(int index) {
  if (!listEnabledLocalPushIndex) {
    listEnabledLocalPushIndex.emplace();
    if (auto it = m_dicTableOption.find("LOCAL_PUSH_ENABLE_INDEX"); it != m_dicTableOption.end()) {
      const std::string& text = it->second;
      size_t start = 0;
      while (true) {
        size_t comma = text.find(',', start);
        listEnabledLocalPushIndex->push_back(ParseInt(text.substr(start, comma - start)).value_or(0));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    }
  }
  const auto& list = *listEnabledLocalPushIndex;
  return std::find(list.begin(), list.end(), index) != list.end();
}

// --- language

std::string ServerDataTable::GetLangCode(const std::string& systemLanguage) {
  if (systemLanguage == "French") return "FR";
  if (systemLanguage == "German") return "GE";
  if (systemLanguage == "Italian") return "IT";
  if (systemLanguage == "Japanese") return "JP";
  if (systemLanguage == "Korean") return "KR";
  if (systemLanguage == "Portuguese") return "PO";
  if (systemLanguage == "Spanish") return "SP";
  if (systemLanguage == "ChineseSimplified") return "CH";
  return "EN";
}

std::string ServerDataTable::GetLangCode() { return GetLangCode(engine::Device::SystemLanguage()); }

void ServerDataTable::LoadLangTableFromLocalFile() {
  std::string text = LocalDataManager::GetFileContents(LocalDataManager::GetLangFileName(engine::Device::SystemLanguage()), false)
                         .value_or("");
  if (text.empty()) text = LocalDataManager::GetFileContents(LocalDataManager::GetLangFileName("English"), false).value_or("");
  if (text.empty()) return;
  if (auto rows = RowsFromJson<PacketDataLanguageData>(text, "language rows")) LoadLangTable(*rows);
}

void ServerDataTable::LoadLangTable(const std::vector<PacketDataLanguageData>& rows) {
  m_dicTableLang.clear();
  for (const PacketDataLanguageData& row : rows)
    if (!row.lang_key.empty()) m_dicTableLang.emplace(row.lang_key, row);
}

std::string ServerDataTable::GetLangValue(const std::string& key) const {
  auto it = m_dicTableLang.find(key);
  if (it == m_dicTableLang.end()) return "";
  std::string value = it->second.lang_value;
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
  value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
  // The two characters \ n stand for a line break.
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string ServerDataTable::GetLangValueParam(const std::string& key, int level, int point, int star, int count,
                                               int episode, int stage, const std::string& name,
                                               const std::string& userName, const std::string& itemName,
                                               const std::string& time, int sale, int coin, int token) const {
  std::string text = GetLangValue(key);
  if (text.empty()) return text;
  const std::array<std::optional<std::string>, 14> values = {
      std::to_string(level), std::to_string(point), std::to_string(star), std::to_string(count),
      std::to_string(episode), std::to_string(stage), name, userName, itemName, std::nullopt, time,
      std::to_string(sale), std::to_string(coin), std::to_string(token)};
  for (size_t i = 0; i < values.size(); ++i) {
    if (!values[i]) continue;  // the currency placeholder stays
    const std::string placeholder = listLangConvertFormatType[i];
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + values[i]->size()))
      text.replace(at, placeholder.size(), *values[i]);
  }
  return text;
}

void ServerDataTable::SetLangValue(engine::Text* label, const std::string& key) const {
  if (label != nullptr) label->text = GetLangValue(key);
}

void ServerDataTable::SetLangValueParam(engine::Text* label, const std::string& key, int level, int point, int star,
                                        int count, int episode, int stage, const std::string& name,
                                        const std::string& userName, const std::string& itemName,
                                        const std::string& time, int sale, int coin, int token) const {
  if (label != nullptr)
    label->text = GetLangValueParam(key, level, point, star, count, episode, stage, name, userName, itemName, time,
                                    sale, coin, token);
}
