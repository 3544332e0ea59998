/*
 * Moves the profile record to and from JSON through one shared list of names and integer fields,
 * so reading and writing cannot drift apart. The text field comes after the list in both
 * directions. Both JSON types are written by the same template.
 */
#include "net/FacebookUserData.h"

#include "net/PacketJson.h"

namespace {

// The integer fields in the record's order; etc_1 follows them.
template <class Record, class Visit>
void EachNumber(Record& r, Visit&& visit) {
  // `r` is const when writing and changeable when reading, and the visitor decides which way the
  // value goes. A new integer field needs one line here to be both read and written.
  visit("gid", r.gid);
  visit("coin", r.coin);
  visit("all_clear_level", r.all_clear_level);
  visit("first_play", r.first_play);
  visit("pay_count", r.pay_count);
  visit("pay_total", r.pay_total);
  visit("pay_double_shop", r.pay_double_shop);
  visit("step_package_index", r.step_package_index);
  visit("count_fail_streak", r.count_fail_streak);
  visit("booster_1", r.booster_1);
  visit("booster_2", r.booster_2);
  visit("booster_3", r.booster_3);
  visit("booster_4", r.booster_4);
  visit("booster_5", r.booster_5);
  visit("booster_6", r.booster_6);
  visit("booster_7", r.booster_7);
  visit("booster_8", r.booster_8);
  visit("booster_9", r.booster_9);
  visit("booster_10", r.booster_10);
  visit("last_login_datetime", r.last_login_datetime);
  visit("last_daily_bonus", r.last_daily_bonus);
}

// A template because the two JSON types differ: nlohmann::json sorts its keys, while ordered_json
// keeps them in the order written here.
template <class J>
void Write(const FacebookUserData& r, J& j) {
  EachNumber(r, [&j](const char* name, int32_t value) { PacketJson::Write(j, name, value); });
  PacketJson::Write(j, "etc_1", r.etc_1);
}

}  // namespace

void FacebookUserData::ReadJson(const nlohmann::json& j) {
  PacketJson::RequireObject(j, "FacebookUserData");
  // The visitor takes a reference, so each read lands in the record itself.
  EachNumber(*this, [&j](const char* name, int32_t& out) { PacketJson::Read(j, name, out); });
  PacketJson::Read(j, "etc_1", etc_1);
}

void FacebookUserData::WriteJson(nlohmann::json& j) const { Write(*this, j); }
void FacebookUserData::WriteJson(nlohmann::ordered_json& j) const { Write(*this, j); }
