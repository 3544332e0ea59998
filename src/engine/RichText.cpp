/*
 * Splits text with colour and bold tags into runs of one style each. Parse walks the text and asks
 * ReadTag at each position whether a known tag starts there; ReadTag leaves colour values to
 * ParseColor. Strip and StripColors rebuild plain or bold-only text from the runs, so they agree
 * with Parse on what counts as a tag.
 */
#include "engine/RichText.h"

#include <array>
#include <utility>

namespace engine {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Named {
  std::string_view name;
  Color color;
};

constexpr std::array<Named, 24> kNames{{
    {"red", {1, 0, 0}},          {"orange", {1, 0.65f, 0}},     {"yellow", {1, 0.92f, 0.016f}},
    {"green", {0, 0.5f, 0}},     {"blue", {0, 0, 1}},           {"purple", {0.5f, 0, 0.5f}},
    {"white", {1, 1, 1}},        {"black", {0, 0, 0}},          {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}}, {"cyan", {0, 1, 1}},          {"aqua", {0, 1, 1}},
    {"magenta", {1, 0, 1}},      {"fuchsia", {1, 0, 1}},        {"brown", {0.65f, 0.16f, 0.16f}},
    {"lime", {0, 1, 0}},         {"navy", {0, 0, 0.5f}},        {"darkblue", {0, 0, 0.63f}},
    {"lightblue", {0.68f, 0.85f, 0.9f}}, {"maroon", {0.5f, 0, 0}}, {"olive", {0.5f, 0.5f, 0}},
    {"silver", {0.75f, 0.75f, 0.75f}}, {"teal", {0, 0.5f, 0.5f}}, {"pink", {1, 0.75f, 0.8f}},
}};

struct Tag {
  enum Kind { None, ColorOpen, ColorClose, BoldOpen, BoldClose } kind = None;
  Color color;
  size_t length = 0;
};

// Kind stays None for an unknown tag, a bad colour or a missing '>', and Parse then keeps the '<'
// as ordinary text. For "<color=#f00>" the length is 12, both brackets included.
Tag ReadTag(std::string_view s) {
  Tag t;
  if (s.empty() || s[0] != '<') return t;
  const size_t end = s.find('>');
  if (end == std::string_view::npos) return t;
  const std::string_view body = s.substr(1, end - 1);
  t.length = end + 1;
  if (body == "b") {
    t.kind = Tag::BoldOpen;
  } else if (body == "/b") {
    t.kind = Tag::BoldClose;
  } else if (body == "/color") {
    t.kind = Tag::ColorClose;
  } else if (body.starts_with("color=")) {
    std::string_view value = body.substr(6);
    // The size test keeps a single quote character from being taken as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    if (auto c = RichText::ParseColor(value)) {
      t.kind = Tag::ColorOpen;
      t.color = *c;
    }
  }
  return t;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
  if (!v.empty() && v[0] == '#') {
    const std::string_view h = v.substr(1);
    // Checking the digits first means Hex cannot return -1 in the sums below.
    for (char c : h)
      if (Hex(c) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<float>(Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f; };
    if (h.size() == 6) return Color{byte(0), byte(2), byte(4), 1};
    if (h.size() == 8) return Color{byte(0), byte(2), byte(4), byte(6)};
    if (h.size() == 3) {
      // Times 17 doubles the digit: 8 becomes 136, the same as "88".
      auto nib = [&](size_t i) { return static_cast<float>(Hex(h[i]) * 17) / 255.0f; };
      return Color{nib(0), nib(1), nib(2), 1};
    }
    return std::nullopt;
  }
  // Names match exactly, so "Red" is not found.
  for (const Named& n : kNames)
    if (n.name == v) return n.color;
  return std::nullopt;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text, Color base) {
  std::vector<RichTextRun> runs;
  // The base colour at the bottom is never popped, so a stray closing tag changes nothing; an
  // unclosed colour lasts to the end of the text.
  std::vector<Color> colors{base};
  int bold = 0;
  std::string pending;
  // Must run before the colour or bold state changes, since the pending text belongs to the old
  // style. Neighbours of equal style merge: "a<b></b>b" gives one run.
  auto flush = [&] {
    if (pending.empty()) return;
    const bool b = bold > 0;
    if (!runs.empty() && runs.back().color == colors.back() && runs.back().bold == b) {
      runs.back().text += pending;
    } else {
      runs.push_back({std::move(pending), colors.back(), b});
    }
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    const Tag tag = ReadTag(text.substr(i));
    switch (tag.kind) {
      case Tag::None:
        pending += text[i++];
        continue;
      case Tag::ColorOpen:
        flush();
        // Alpha is scaled by the base's alone, not by an enclosing tag's: 0.5 in a tag over a base
        // of 0.5 gives 0.25.
        colors.push_back({tag.color.r, tag.color.g, tag.color.b, tag.color.a * base.a});
        break;
      case Tag::ColorClose:
        flush();
        if (colors.size() > 1) colors.pop_back();
        break;
      case Tag::BoldOpen:
        flush();
        // A count rather than a flag, so in "<b><b>x</b>y</b>" the y is still bold.
        ++bold;
        break;
      case Tag::BoldClose:
        flush();
        if (bold > 0) --bold;
        break;
    }
    i += tag.length;
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const RichTextRun& r : Parse(text, Color{})) out += r.text;
  return out;
}

// Bold tags are written only where boldness changes, so "<b>a<color=red>b</color></b>" becomes
// "<b>ab</b>"; nested ones collapse, and one left open is closed at the end.
std::string RichText::StripColors(std::string_view text) {
  std::string out;
  bool bold = false;
  for (const RichTextRun& r : Parse(text, Color{})) {
    if (r.bold != bold) out += r.bold ? "<b>" : "</b>";
    bold = r.bold;
    out += r.text;
  }
  if (bold) out += "</b>";
  return out;
}

}  // namespace engine
