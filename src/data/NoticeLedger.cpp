#include "data/NoticeLedger.h"

#include <algorithm>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/CommonUtil.h"

namespace {

using engine::Prefs;

// A text that is no array of ids reads as none (logged): a damaged list must
// not stop the lobby, and the read of a notice listed again is sent anyway.
std::vector<int32_t> Load(const char* key) {
  const std::string text = Prefs::GetString(key, "[]");
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  std::vector<int32_t> ids;
  if (json.is_array()) {
    for (const nlohmann::json& v : json) {
      if (!v.is_number_integer()) continue;
      if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                 : v.get<int64_t>() < std::numeric_limits<int32_t>::min())
        continue;
      ids.push_back(v.is_number_unsigned() ? static_cast<int32_t>(v.get<uint64_t>())
                                           : static_cast<int32_t>(v.get<int64_t>()));
    }
    if (ids.size() == json.size()) return ids;
  }
  engine::Log::Warning(std::string("notices: the stored \"") + key + "\" does not read whole; kept " +
                       std::to_string(ids.size()) + " ids");
  return ids;
}

bool Contains(const std::vector<int32_t>& ids, int32_t nid) {
  return std::find(ids.begin(), ids.end(), nid) != ids.end();
}

// Puts the id last (the newest) and keeps the newest kMaxIds; false when
// it was there already.
bool Add(const char* key, int32_t nid) {
  std::vector<int32_t> ids = Load(key);
  if (Contains(ids, nid)) return false;
  ids.push_back(nid);
  if (ids.size() > NoticeLedger::kMaxIds)
    ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(NoticeLedger::kMaxIds));
  Prefs::SetString(key, CommonUtil::ArrayToString(ids));
  return true;
}

void Save() {
  if (!Prefs::Save()) engine::Log::Warning("notices: the preference store could not be written; the next change tries again");
}

}  // namespace

bool NoticeLedger::IsGranted(int32_t nid) { return Contains(Load(KEY_GRANTED), nid); }

void NoticeLedger::MarkGranted(int32_t nid) {
  Add(KEY_GRANTED, nid);
  Add(KEY_UNREAD, nid);
}

void NoticeLedger::AwaitRead(int32_t nid) {
  if (Add(KEY_UNREAD, nid)) Save();
}

void NoticeLedger::ReadAnswered(int32_t nid) {
  std::vector<int32_t> ids = Load(KEY_UNREAD);
  const auto gone = std::remove(ids.begin(), ids.end(), nid);
  if (gone == ids.end()) return;
  ids.erase(gone, ids.end());
  Prefs::SetString(KEY_UNREAD, CommonUtil::ArrayToString(ids));
  Save();
}

std::vector<int32_t> NoticeLedger::Unread() { return Load(KEY_UNREAD); }
