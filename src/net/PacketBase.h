#pragma once
// Root of the game server's request and answer records.
class PacketBase {
 public:
  virtual ~PacketBase() = default;
};
