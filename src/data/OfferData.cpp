/*
 * Keeps the offer state in three numbers and saves them as one text. Init resets and loads them,
 * IsActiveOffer compares a level with the last offer's level, and SetOffer moves the state on and
 * saves it.
 */
#include "data/OfferData.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "data/ServerDataTable.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// The whole piece must be a number: "12x", an empty piece and a value beyond 32 bits give nothing.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void OfferData::Init() {
  LevelOfferAppear = -1;
  IsPurchase = -1;
  LoadOfferData();
}

void OfferData::LoadOfferData() {
  const std::string text = engine::Prefs::GetString(OFFERDATA, "");
  if (!text.empty()) {
    std::optional<int32_t> parts[3];
    std::string_view rest = text;
    for (auto& part : parts) {
      // For "2_40_-1_" the three passes read 2, 40 and -1. When no "_" is left the rest becomes
      // empty, so a short text fails on the next pass.
      const size_t cut = rest.find('_');
      part = ParseInt(rest.substr(0, cut));
      rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    if (parts[0] && parts[1] && parts[2]) {
      PurchaseOfferId = *parts[0];
      LevelOfferAppear = *parts[1];
      IsPurchase = *parts[2];
      return;
    }
    engine::Log::Warning("offer data: the stored text does not read back; starting without an offer");
  }
  PurchaseOfferId = 0;
  LevelOfferAppear = -1;
}

void OfferData::SaveOfferData() const {
  engine::Prefs::SetString(OFFERDATA, std::to_string(PurchaseOfferId) + "_" + std::to_string(LevelOfferAppear) + "_" +
                                          std::to_string(IsPurchase) + "_");
  engine::Prefs::Save();
}

bool OfferData::IsActiveOffer(int32_t lv) const {
  const ServerDataTable* table = ServerDataTable::Existing();
  if (table == nullptr || !table->SpecialOfferView) return false;
  if (LevelOfferAppear == -1) return true;
  const int32_t term = IsPurchase == 1 ? SUCCESS_LEVEL_TERM : FAIL_LEVEL_TERM;
  // After an offer at level 40, a bought one is due again from level 60 and one not bought from
  // level 70.
  return lv - LevelOfferAppear >= term;
}

void OfferData::SetOffer(int32_t lv) {
  // An offer that appeared but was not bought matches neither case, so its id stays and just the
  // level moves.
  if (IsPurchase == 1)
    PurchaseOfferId = std::min(MAXOFFERINDEX, PurchaseOfferId + 1);
  else if (LevelOfferAppear == -1)
    PurchaseOfferId = lv < CONDITION_OFFER_1_MINLEVEL ? 2 : 1;
  LevelOfferAppear = lv;
  SaveOfferData();
}

int32_t OfferData::NextId() const { return std::min(MAXOFFERINDEX, PurchaseOfferId + 1); }

void OfferData::CheatOffer(int32_t value) {
  PurchaseOfferId = value;
  SaveOfferData();
}
