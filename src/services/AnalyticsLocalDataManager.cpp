/*
 * Reads and writes one JSON record in the preference store. Awake fills Data through FromJson,
 * while Save only queues a write that StoreIfDirty carries out at the end of the frame, so changes
 * made to Data between the two still go out.
 */
#include "services/AnalyticsLocalDataManager.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

std::string AnalyticsLocalData::ToJson() const {
  return nlohmann::json{{"successiveWinCount", successiveWinCount}}.dump();
}

std::optional<AnalyticsLocalData> AnalyticsLocalData::FromJson(const std::string& text, std::string& why) {
  // With exceptions switched off, broken text gives a discarded value, which is no object and so
  // fails the test below.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  AnalyticsLocalData data;
  const auto found = json.find("successiveWinCount");
  if (found != json.end()) {
    if (found->is_number_integer() && *found >= INT32_MIN && *found <= INT32_MAX)
      data.successiveWinCount = found->get<int32_t>();
    else
      why = "successiveWinCount is not a 32-bit integer";
  }
  return data;
}

void AnalyticsLocalDataManager::Awake() {
  const std::string text = engine::Prefs::GetString(PrefsKey, "");
  if (text.empty()) return;
  std::string why;
  // A wrong member still returns a record and fills `why`, so the two are tested separately.
  if (std::optional<AnalyticsLocalData> read = AnalyticsLocalData::FromJson(text, why)) Data = *read;
  if (!why.empty()) engine::Log::Warning(std::string("analytics: the stored \"") + PrefsKey + "\" record " + why +
                                         "; it starts fresh");
}

void AnalyticsLocalDataManager::Save() {
  // A set flag means a callback is already waiting; this keeps it to one write.
  if (dirtyValue) return;
  dirtyValue = true;
  // The manager may be destroyed before the frame ends; the weak reference then yields null.
  engine::WeakRef<AnalyticsLocalDataManager> self(this);
  engine::Engine::AtEndOfFrame([self] {
    if (AnalyticsLocalDataManager* manager = self.Get()) manager->StoreIfDirty();
  });
}

void AnalyticsLocalDataManager::StoreIfDirty() {
  if (!dirtyValue) return;
  dirtyValue = false;
  engine::Prefs::SetString(PrefsKey, Data.ToJson());
}
