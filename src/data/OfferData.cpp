#include "data/OfferData.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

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
