#pragma once
// Sits on pooled objects; it has no behaviour.
#include "engine/Component.h"

class CheckPoolData : public engine::Component {};
