#pragma once
// The notice of a return to the app ("resume"); nothing waits for its answer.
#include "net/NetRequestBase.h"

class NetRequestResume : public NetRequestBase {
 public:
  static void Request();
};
