#pragma once
// A request to a service outside the game-server protocol (the
// cross-promotion service and its images): a form post or a GET, waited for
// on the shared routine scheduler. `done` runs once on the main thread with
// the answer, or with nothing after a network error, an HTTP failure status,
// an abort, or `timeoutSeconds` of unscaled game time without an end (the
// request is then aborted). Nothing of the address, the fields or the answer
// is logged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/WebForm.h"

class OutsideRequest {
 public:
  struct Answer {
    bool came = false;
    std::optional<std::vector<uint8_t>> bytes;
  };

  static std::shared_ptr<Answer> PostForm(const std::string& url, platform::WebForm form, double timeoutSeconds);
  static std::shared_ptr<Answer> Get(const std::string& url, double timeoutSeconds);
};
