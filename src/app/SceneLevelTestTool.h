#pragma once
// The level test run's scene object; the run itself starts from
// SceneLevelTestToolStart, so this does nothing.
#include "engine/Component.h"

class SceneLevelTestTool : public engine::Component {};
