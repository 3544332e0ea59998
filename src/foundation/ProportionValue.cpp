/*
 * Holds the non-template parts, so the header needs neither engine/Random.h nor stdexcept.
 */
#include "foundation/ProportionValue.h"

#include <stdexcept>

#include "engine/Random.h"

double ProportionValue<void>::Draw() { return engine::Random::Gameplay().ValueDouble(); }

void ProportionValue<void>::ThrowNotOne() {
  throw std::logic_error("The proportions in the collection do not add up to 1.");
}
