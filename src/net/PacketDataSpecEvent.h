#pragma once
// A timed-event row of the spec tables; every field comes from its base.
#include "net/AbstractPacketSeasonEvent.h"

class PacketDataSpecEvent : public AbstractPacketSeasonEvent {};
