#pragma once
// Kept from development; it does nothing.
#include "engine/Component.h"

class SaveLocalTable : public engine::Component {};
