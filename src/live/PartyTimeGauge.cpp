/*
 * Shows progress on a stepped gauge. Each Attack first puts the items, the slider and the colour
 * at a starting step; the form with two steps then slides the bar to the second one. After a rise,
 * the end of the slide calls NextClearEffectItem, which opens the items up to _nextId. UnAttack
 * stops the running tweens. Widgets left null are skipped, so a partly wired gauge still works.
 */
#include "live/PartyTimeGauge.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RichText.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace {

constexpr double kSlide = 0.3;

void Show(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}

void Particles(engine::ParticleSystem* particles, bool on) {
  if (particles == nullptr) return;
  particles->gameObject()->SetActive(on);
  if (on) {
    particles->Play();
  } else {
    particles->Stop();
  }
}

}  // namespace

void PartyTimeGauge::SetTargetEffect(int id) {
  for (size_t i = 0; i < listGauge.size(); ++i) {
    TimeGaugeItem& item = listGauge[i];
    // With items 3, 6 and 9 and id 6, the first two show open and the third is hidden. The
    // animator is switched off so that they rest open without playing the opening.
    if (item.id <= id) {
      Show(item.targetObj, true);
      Show(item.objOpen, true);
      Show(item.objClose, false);
      if (item.aniOpen != nullptr) item.aniOpen->SetEnabled(false);
      Particles(item.particalShield, false);
      Particles(item.particalExplosion, false);
    } else if (id == 0 && i == 0) {
      Show(item.targetObj, true);
      Show(item.objOpen, false);
      Show(item.objClose, true);
    } else {
      Show(item.targetObj, false);
    }
  }
}

void PartyTimeGauge::SetGauge(int id) {
  // Set without notifying, so moving the bar from code does not run the slider's change listeners.
  if (slider != nullptr) slider->SetValueWithoutNotify(static_cast<float>(id));
}

void PartyTimeGauge::SetGaugeColor(const std::string& color) {
  if (const auto parsed = engine::RichText::ParseColor(color)) SetGaugeColor(parsed->r, parsed->g, parsed->b, parsed->a);
}

void PartyTimeGauge::SetGaugeColor(float r, float g, float b, float a) {
  if (fillImage != nullptr) fillImage->SetColor({r, g, b, a});
}

void PartyTimeGauge::SetText(bool isView) {
  if (textDesc != nullptr) textDesc->gameObject()->SetActive(isView);
}

void PartyTimeGauge::Attack(int id, const std::string& color) {
  SetTargetEffect(id);
  SetGauge(id);
  SetGaugeColor(color);
  SetText(false);
}

// The type of the second argument picks the overload: a bool lands here, an int in the form that
// slides. The flag's value is not used; this form differs from the shorter one by showing the
// description.
void PartyTimeGauge::Attack(int id, bool /*isSuccess*/, const std::string& color) {
  SetTargetEffect(id);
  SetGauge(id);
  SetGaugeColor(color);
  SetText(true);
}

void PartyTimeGauge::Attack(int prevId, int nextId, const std::string& color) {
  SetTargetEffect(prevId);
  SetGauge(prevId);
  SetGaugeColor(color);
  // From 6 to 3 the description shows and the bar starts down after 0.7 s, with no opening to
  // follow.
  if (nextId < prevId) {
    SetText(true);
    SlideTo(nextId, 0.7, false);
    return;
  }
  SetText(false);
  if (nextId == prevId) return;
  // Stored before the slide, because NextClearEffectItem takes no argument and, without a slider,
  // SlideTo calls it at once.
  _nextId = nextId;
  SlideTo(nextId, 0.5, true);
}

void PartyTimeGauge::SlideTo(int id, double delay, bool thenOpen) {
  if (slider == nullptr) {
    if (thenOpen) NextClearEffectItem();
    return;
  }
  // The tween can outlive the gauge, so its callbacks go through a weak reference, and the raw
  // slider pointer is touched only while the gauge is alive.
  const engine::WeakRef<PartyTimeGauge> self(this);
  engine::Slider* bar = slider;
  engine::Tween tween = engine::Tweens::Value(
      bar->Value(), static_cast<float>(id),
      [self, bar](float v) {
        if (self.Get() != nullptr) bar->SetValueWithoutNotify(v);
      },
      kSlide, bar->gameObject());
  tween.SetDelay(delay);
  if (thenOpen)
    tween.OnComplete([self] {
      if (PartyTimeGauge* live = self.Get()) live->NextClearEffectItem();
    });
}

void PartyTimeGauge::NextClearEffectItem() {
  for (TimeGaugeItem& item : listGauge) {
    if (item.id > _nextId) {
      Show(item.targetObj, false);
      continue;
    }
    Show(item.targetObj, true);
    Show(item.objOpen, true);
    Show(item.objClose, false);
    if (item.aniOpen != nullptr) {
      // SetTargetEffect switched this animator off at the start of the move, so it has to be
      // enabled again before it can play.
      item.aniOpen->SetEnabled(true);
      item.aniOpen->Play(kOpenState);
    }
    Particles(item.particalShield, false);
    Particles(item.particalExplosion, true);
    if (item.objItem != nullptr) engine::Tweens::ShakeScale(item.objItem, 0.3, {1, 1, 1}, 10, 90);
  }
}

void PartyTimeGauge::UnAttack() {
  // SlideTo bound its tween to the slider's object, and the shakes run on objItem, so those are
  // the targets to kill.
  if (slider != nullptr) engine::Tweens::KillTarget(slider->gameObject());
  for (const TimeGaugeItem& item : listGauge)
    if (item.objItem != nullptr) engine::Tweens::KillTarget(item.objItem);
}
