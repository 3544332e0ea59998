#pragma once
// The server copy of the player's profile: the record the profile upload
// sends as `user_data` and the download answers as `f_USER_DATA`. Neither
// command is sent in this build; PlayerDataManager fills one and reads one
// back (GetFacebookUserData, LoadData).
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class FacebookUserData {
 public:
  int32_t gid = 0;
  int32_t coin = 0;
  int32_t all_clear_level = 0;
  int32_t first_play = 0;
  int32_t pay_count = 0;
  int32_t pay_total = 0;  // dollars x 100
  int32_t pay_double_shop = 0;
  int32_t step_package_index = 0;
  int32_t count_fail_streak = 0;
  int32_t booster_1 = 0;
  int32_t booster_2 = 0;
  int32_t booster_3 = 0;
  int32_t booster_4 = 0;
  int32_t booster_5 = 0;
  int32_t booster_6 = 0;
  int32_t booster_7 = 0;
  int32_t booster_8 = 0;
  int32_t booster_9 = 0;
  int32_t booster_10 = 0;
  int32_t last_login_datetime = 0;  // seconds since 1970, local clock
  int32_t last_daily_bonus = 0;     // seconds since 1970, local clock; 0 none
  std::string etc_1;                // JSON object of text -> integer, or ""

  // Every field by its name.
  void ReadJson(const nlohmann::json& j);
  void WriteJson(nlohmann::json& j) const;
  void WriteJson(nlohmann::ordered_json& j) const;

  friend bool operator==(const FacebookUserData&, const FacebookUserData&) = default;
};
