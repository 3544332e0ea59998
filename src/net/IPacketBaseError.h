#pragma once
// An answer whose payload says whether the server refused the request. The
// transport holds such an answer back when it is refused (see WebCommand).
class IPacketBaseError {
 public:
  virtual ~IPacketBaseError() = default;
  // True when refused, and when the payload is missing.
  virtual bool IsError() const = 0;
};
