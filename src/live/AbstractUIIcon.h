#pragma once
// The lobby icon of one timed event, on the root of its template. Icons are
// made hidden; the lobby's 0.1 s refresh shows and hides them.
#include <string>

#include "data/IEventType.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class AbstractUIIcon : public engine::Component, public IEventType {
 public:
  virtual bool IsTimeEvent() const { return isTimeEvent_; }  // shows a remaining time
  virtual void IsTimeEvent(bool value) { isTimeEvent_ = value; }
  virtual void SetTimeEvent(bool value) { IsTimeEvent(value); }
  virtual void Active(double /*remainTime*/) {}
  // Shows the icon with the text (the base shows nothing).
  virtual void Active(const std::string& /*value*/) {}
  virtual void Init() {}
  // Shows the icon's view when it is hidden.
  virtual void Active();
  // Hides it when it is shown.
  virtual void DeActive();

 private:
  bool isTimeEvent_ = false;
};

// The Halloween icon: a pumpkin with its remaining-time box.
class IconHalloween : public AbstractUIIcon {
 public:
  static constexpr const char* kTemplate = "IconHalloween";

  engine::GameObject* objLimit = nullptr;  // the remaining-time box
  engine::Text* textRemainTime = nullptr;

  EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::HALLOWEEN; }
  void Init() override;
  void Active(const std::string& value) override;
  using AbstractUIIcon::Active;
};

// The party-time icon: a box with the remaining time, or one for a party
// without end.
class IconPartyTime : public AbstractUIIcon {
 public:
  static constexpr const char* kTemplate = "IconPartyTime";

  engine::GameObject* objUnLimit = nullptr;
  engine::GameObject* objLimit = nullptr;
  engine::Text* textRemainTime = nullptr;

  EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::EVENTPARTYTIME; }
  void Init() override;
  void Active(const std::string& value) override;
  using AbstractUIIcon::Active;
};
