/*
 * Chains the load and save requests through one callback, both tied to the access token held at
 * the start.
 */
#include "services/ProfileSync.h"

#include <optional>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/Log.h"
#include "net/NetRequestLoadUserData.h"
#include "net/NetRequestSaveUserData.h"
#include "services/FacebookManager.h"

void ProfileSync::AfterLogin() {
  const std::optional<std::string> token = FacebookManager::fbAccessToken;
  if (!token) return;
  NetRequestLoadUserData::Request([token](const std::optional<ResPacketLoadUserData>& answer) {
    // The token was captured by value, so a logout or another login makes the two differ and the
    // late answer is ignored.
    if (FacebookManager::fbAccessToken != token) return;
    if (!answer) {
      engine::Log::Info("social: the account's profile copy does not read; nothing uploaded");
      return;
    }
    PlayerDataManager* profile = PlayerDataManager::Instance();
    if (answer->f_USER_DATA) profile->MergeServerCopy(*answer->f_USER_DATA);
    NetRequestSaveUserData::Request(nullptr);
  });
}
