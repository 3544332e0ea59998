/*
 * Reads the build texts from the packed resources and turns them into display strings. Each getter
 * fills its own static string and returns it from then on; an empty string means "not read yet",
 * so an empty result is looked up again on the next call. Both revision getters cut their field
 * out of the same text with After, and the date getter also parses and rewrites it.
 */
#include "foundation/BuildNumber.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Resources.h"

namespace {

std::string LoadText(std::string_view name) { return engine::Resources::LoadText(name).value_or(""); }

std::string WithoutLineBreaks(std::string text) {
  std::erase_if(text, [](char ch) { return ch == '\r' || ch == '\n'; });
  return text;
}

// What follows `marker` up to `end` (or the end of the text); nothing
// without the marker.
std::optional<std::string> After(const std::string& text, std::string_view marker, std::string_view end) {
  const size_t at = text.find(marker);
  if (at == std::string::npos) return std::nullopt;
  const size_t from = at + marker.size();
  // The search starts behind the marker, so an earlier `end` does not count: marker "Rev: " and
  // end "\n" on "Rev: 42\nx" give "42".
  const size_t to = text.find(end, from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// The caller must have checked that from + count lies within the text. On "2024-03-09 10:20:30",
// from 5 and count 2 give 3. Anything but a digit throws, which ParseDateTime catches.
int Digits(std::string_view text, size_t from, size_t count) {
  int value = 0;
  for (size_t i = from; i < from + count; ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') throw std::invalid_argument("not a digit");
    value = value * 10 + (ch - '0');
  }
  return value;
}

std::optional<engine::DateTime> ParseDateTime(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  try {
    return engine::DateTime(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2), Digits(text, 11, 2),
                            Digits(text, 14, 2), Digits(text, 17, 2));
  } catch (const std::exception&) {
    return std::nullopt;  // not digits, or no such date
  }
}

std::string Format(const engine::DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                t.Second());
  return buf;
}

}  // namespace

std::string BuildNumber::GetJenkinsBuildVersion() {
  if (jenkinsBuildVersion.empty()) jenkinsBuildVersion = WithoutLineBreaks(LoadText("buildversion"));
  return jenkinsBuildVersion;
}

std::string BuildNumber::GetGitLashHash() {
  if (gitLastHash.empty()) gitLastHash = WithoutLineBreaks(LoadText("gitlasthash"));
  return gitLastHash;
}

std::string BuildNumber::GetSVNRevision() {
  if (svnVersion.empty()) {
    const auto rev = After(LoadText("revision"), "Last Changed Rev: ", "\n");
    // The field ends before the line feed, so a text with CR LF line ends leaves a carriage return
    // to strip.
    svnVersion = rev ? WithoutLineBreaks(*rev) : "";
  }
  return svnVersion;
}

std::string BuildNumber::GetSVNRevisionDate() {
  if (svnBuildDate.empty()) {
    const std::string text = LoadText("revision");
    // Returns before the clock fallback, so a missing text gives "" and not the current time.
    if (text.empty()) return svnBuildDate;
    std::optional<engine::DateTime> date;
    if (const auto field = After(text, "Last Changed Date: ", " +")) date = ParseDateTime(*field);
    // The fallback time is kept like a date that was read, so later calls repeat it and do not
    // follow the clock.
    svnBuildDate = Format(date.value_or(engine::Clock::Now()));
  }
  return svnBuildDate;
}

void BuildNumber::ResetForTests() {
  svnVersion.clear();
  svnBuildDate.clear();
  jenkinsBuildVersion.clear();
  gitLastHash.clear();
}
