#pragma once
// Texts that came from outside (a server, a file) on their way into a log
// line or a view.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Fit for one log line: quoted, control bytes, quotes and backslashes
// escaped, cut after `maxBytes` bytes (at a character's start) with the full
// size told.
std::string OutsideText(std::string_view text, size_t maxBytes = 80);

// The most of a text from outside that a view is given: a popup's body shows
// a few dozen lines at most.
inline constexpr size_t kMaxViewTextBytes = 4096;

// `text` cut to at most `maxBytes` bytes, at a character's start, so that a
// view never gets more than it can show.
void CutText(std::string& text, size_t maxBytes);

}  // namespace engine
