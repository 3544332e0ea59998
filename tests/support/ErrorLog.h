#pragma once
// In every test program an error line of the engine log (a routine's
// exception included) fails the running test, whatever the log level and
// sink, unless the test expects it:
//   tests::ExpectErrorLog expect("cannot read");
// expects, for its life, error lines that contain the text (an empty text
// expects any), and fails the test when none came, unless it is told that
// none may come (`required` false). A nettest::LogCatcher only reads lines;
// it expects none.
#include <string>

namespace tests {

class ExpectErrorLog {
 public:
  explicit ExpectErrorLog(std::string part = "", bool required = true);
  ~ExpectErrorLog();
  ExpectErrorLog(const ExpectErrorLog&) = delete;
  ExpectErrorLog& operator=(const ExpectErrorLog&) = delete;

  // Error lines this one took.
  int Seen() const { return seen_; }

 private:
  friend struct ErrorLogWatch;
  std::string part_;
  bool required_ = true;
  int seen_ = 0;
};

// Installs the watch on the engine log; the test main calls it once.
void WatchErrorLog();

}  // namespace tests
