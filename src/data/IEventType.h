#pragma once
// What the records and icons of one timed event have in common: its key.
#include "data/EventConstants.h"

class IEventType {
 public:
  virtual ~IEventType() = default;
  virtual EventConstants::eEventKey KEY() const = 0;

 protected:
  IEventType() = default;
  IEventType(const IEventType&) = default;
  IEventType& operator=(const IEventType&) = default;
};
