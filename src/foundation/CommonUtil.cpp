#include "foundation/CommonUtil.h"

namespace {

bool IsOpen(char c) { return c == '{' || c == '['; }
bool IsClose(char c) { return c == '}' || c == ']'; }
bool IsBrace(char c) { return c == '{' || c == '}'; }
bool IsKeyChar(char c) { return !IsBrace(c) && c != ':'; }  // [^{}:]
bool IsValueChar(char c) { return !IsBrace(c) && c != '[' && c != ']' && c != ','; }  // [^{}\[\],]

// One token of the pattern
//   ([{\[][}\]],?) | ([{\[]) | ([}\]],?) | ([^{}:]+:)([^{}\[\],]*(?:([{\[])|,)?) | ([^{}\[\],]+,?)
// tried in that order at one position (groups 1 to 7). Nothing can fail
// after any of its parts, so the first way each alternative matches is the
// only one there is, and a plain scan gives what a backtracking matcher would.
struct Token {
  size_t length = 0;  // 0: nothing matches here
  bool closes = false;  // group 3
  bool opens = false;   // group 2 or 6
  std::string_view key, value;  // groups 4 and 5
  std::string_view text;        // group 7, or the whole token
};

Token MatchAt(std::string_view s, size_t i) {
  const size_t n = s.size();
  auto commaAt = [&](size_t at) { return at < n && s[at] == ',' ? size_t{1} : size_t{0}; };
  Token t;
  if (i + 1 < n && IsOpen(s[i]) && IsClose(s[i + 1])) {
    t.length = 2 + commaAt(i + 2);
  } else if (IsOpen(s[i])) {
    t.length = 1;
    t.opens = true;
  } else if (IsClose(s[i])) {
    t.length = 1 + commaAt(i + 1);
    t.closes = true;
  } else {
    size_t j = i;
    while (j < n && IsKeyChar(s[j])) ++j;
    if (j > i && j < n && s[j] == ':') {
      size_t k = j + 1;
      while (k < n && IsValueChar(s[k])) ++k;
      if (k < n && IsOpen(s[k])) {
        t.opens = true;
        ++k;
      } else if (k < n && s[k] == ',') {
        ++k;
      }
      t.key = s.substr(i, j + 1 - i);
      t.value = s.substr(j + 1, k - j - 1);
      t.length = k - i;
      return t;
    }
    j = i;
    while (j < n && IsValueChar(s[j])) ++j;
    if (j == i) return t;
    t.length = j - i + commaAt(j);
  }
  t.text = s.substr(i, t.length);
  return t;
}

}  // namespace

std::string CommonUtil::JsonUtil::Beautify(const std::string& json) {
  constexpr int kSpacesPerIndent = 4;
  const std::string_view s = json;
  std::string out;
  int level = 0;
  for (size_t i = 0; i < s.size();) {
    const Token t = MatchAt(s, i);
    if (t.length == 0) {  // skipped, like text between matches
      ++i;
      continue;
    }
    // Unbalanced closers stop at the left margin.
    if (t.closes && level > 0) --level;
    out.append(static_cast<size_t>(level * kSpacesPerIndent), ' ');
    if (!t.key.empty()) {
      out.append(t.key).append(" ").append(t.value);
    } else {
      out.append(t.text);
    }
    out.push_back('\n');
    if (t.opens) ++level;
    i += t.length;
  }
  return out;
}
