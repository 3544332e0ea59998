#pragma once
// The in-app review request: there is none yet, so asking does nothing.
class NativeReviewRequest {
 public:
  static void RequestReview() {}
};
