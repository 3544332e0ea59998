/*
 * Holds the prize tables of a season spin popup and animates the discount ticket that shows a
 * result. The constructor fills three wheels and the sale packs once, and the getters of the class
 * hand out copies of them. The public builders differ just in the event name they pass to
 * BuildView, which lets the base class make the popup and then adds a hidden ticket. The ticket
 * stays hidden through Start until waitSpinResultEffect reveals it.
 */
#include "live/PopupSeasonSpinEventNormal.h"

#include <array>

#include "data/ServerItemIndex.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "foundation/SoundSFX.h"
#include "ui/PopupWidgets.h"

namespace {

namespace w = popupwidgets;

// The discounts of the eight segments, the same on every wheel.
constexpr std::array<int, PopupSeasonSpinEventBase::MaxItem> kDiscounts{100, 70, 50, 40, 30, 20, 50, 10};

// Weights are matched to discounts by position, so their order must follow kDiscounts. The 50%
// discount sits at segments 2 and 6, so its weight is split between both.
PopupSeasonSpinEventBase::Wheel MakeWheel(const std::array<int, PopupSeasonSpinEventBase::MaxItem>& weights) {
  PopupSeasonSpinEventBase::Wheel wheel{};
  for (size_t i = 0; i < wheel.size(); ++i) wheel[i] = {kDiscounts[i], weights[i]};
  return wheel;
}

// Every pack holds the four boosters b times and the three pre-level boosters p times.
PopupSeasonSpinEventBase::SpinDiscountItemData Pack(int32_t rewardCoin, int32_t saleCoin, int32_t b, int32_t p) {
  using I = ServerItemIndex;
  return {rewardCoin,
          {{I::BoosterHammer, b},
           {I::BoosterHBomb, b},
           {I::BoosterVBomb, b},
           {I::BoosterCandyPack, b},
           {I::PreBoosterPlusMove, p},
           {I::PreBoosterHBomb, p},
           {I::PreBoosterSimpleBomb, p}},
          saleCoin};
}

}  // namespace

// The weights of each wheel add up to 10000. On the first wheel 100% off holds 5000 of them, 70%
// off 4000 and 50% off 500 + 500, which leaves nothing for the rest. The first pack passes b = 0,
// so it still lists the four boosters, with an amount of zero.
PopupSeasonSpinEventNormal::PopupSeasonSpinEventNormal()
    : _spinItemDataFirst(MakeWheel({5000, 4000, 500, 0, 0, 0, 500, 0})),
      _spinItemDataUnder50Coin(MakeWheel({1, 100, 2000, 3000, 1500, 900, 2000, 499})),
      _spinItemDataOver50Coin(MakeWheel({1, 100, 450, 1500, 3000, 2500, 450, 1999})),
      _spinDiscountItemDataFirst(Pack(3, 5, 0, 1)),
      _spinDiscountItemData{Pack(5, 10, 1, 1),  Pack(10, 20, 1, 1), Pack(15, 30, 1, 1),  Pack(20, 40, 1, 2),
                            Pack(25, 50, 1, 2), Pack(30, 60, 1, 2), Pack(35, 70, 1, 3),  Pack(40, 80, 1, 3),
                            Pack(45, 90, 1, 3), Pack(50, 100, 1, 3), Pack(55, 110, 1, 3)} {}

void PopupSeasonSpinEventNormal::Start() {
  PopupSeasonSpinEventBase::Start();
  if (ObjDiscountTicket != nullptr) ObjDiscountTicket->SetActive(false);
}

// Waits a single frame, not the half second of the tween, so the caller goes on while the ticket
// is still shrinking. The sound comes from the tween's completion, and its callback captures
// nothing of the popup.
engine::Routine PopupSeasonSpinEventNormal::waitSpinResultEffect(int discountRate) {
  if (ObjDiscountTicket != nullptr) {
    ObjDiscountTicket->SetActive(true);
    // Set before the tween so that a repeated call starts large again; otherwise it would run from
    // 1 to 1.
    ObjDiscountTicket->SetLocalScale({kTicketScale, kTicketScale, 1});
    engine::Tweens::Scale(ObjDiscountTicket, 1.0f, kTicketSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([] { SoundSFX::Play(SFXIndex::DailyBonusGet); });
  }
  if (TextDiscountTicket != nullptr) TextDiscountTicket->text = std::to_string(discountRate) + "% off";
  co_await engine::NextFrame{};
}

void PopupSeasonSpinEventNormal::BuildView(engine::GameObject& root, const std::string& eventName) {
  // The type argument makes the base return this class, whose ticket fields are filled below.
  auto* popup = PopupSeasonSpinEventBase::BuildView<PopupSeasonSpinEventNormal>(root, eventName);
  // The ticket lands over the wheel's hub.
  popup->ObjDiscountTicket = w::Box("ObjDiscountTicket", &root, {0, 140}, {230, 110});
  popup->ObjDiscountTicket->AddComponent<engine::Image>("ui/button/yellow")->raycastTarget = false;
  popup->TextDiscountTicket = w::Label("TextDiscountTicket", popup->ObjDiscountTicket, "", 44, w::kInk);
  popup->ObjDiscountTicket->SetActive(false);
}

void PopupSeasonSpinEventNormal::BuildBlackFriday(engine::GameObject& root) {
  BuildView(root, "SeasonSpinBlackFriday");
}
void PopupSeasonSpinEventNormal::BuildChristmas(engine::GameObject& root) { BuildView(root, "SeasonSpinChristmas"); }
void PopupSeasonSpinEventNormal::BuildValentine(engine::GameObject& root) { BuildView(root, "SeasonSpinValentine"); }
