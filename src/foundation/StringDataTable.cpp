/*
 * Reads an XML string table in one language into a map from index to text. LoadXML hands the text
 * to a small recursive reader that builds a tree of Elements, looks for the first "table" in it
 * and copies one language's text out of each StrIndex below. The reader moves a single position,
 * p_, forward through the text, and a malformed element comes back as a null pointer through every
 * level, so a bad text adds no entry. A load does not clear the map: a second one adds to the
 * first and replaces the indexes they share.
 */
#include "foundation/StringDataTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "foundation/Utils.h"

// The name doubles as the tag that LoadXML looks for inside each entry, so it must match the XML's
// spelling exactly.
std::string_view LanguageCodeName(LanguageCode code) {
  switch (code) {
    case LanguageCode::en: return "en";
    case LanguageCode::kr: return "kr";
    case LanguageCode::jp: return "jp";
    case LanguageCode::ch: return "ch";
    case LanguageCode::de: return "de";
    case LanguageCode::fr: return "fr";
    case LanguageCode::ru: return "ru";
  }
  // ReadElement refuses an element without a name, so for a code outside the list no child matches
  // and each entry gets an empty text.
  return "";
}

namespace {

// Just enough XML for the string table: elements, their text, the five named
// entities and numeric ones, CDATA; declarations, comments and attributes are
// read past.
struct Element {
  std::string name;
  // Collects the pieces found directly inside the element, blanks included; the text of a child
  // stays with the child.
  std::string text;
  std::vector<std::unique_ptr<Element>> children;

  const Element* Child(std::string_view childName) const {
    for (const auto& c : children)
      if (c->name == childName) return c.get();
    return nullptr;
  }
  // Searches depth first and tests the element itself before its children, so a root that is the
  // wanted element is found too, and the outermost of nested matches wins.
  const Element* Find(std::string_view wanted) const {
    if (name == wanted) return this;
    for (const auto& c : children)
      if (const Element* found = c->Find(wanted)) return found;
    return nullptr;
  }
};

class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : s_(text) {}

  // The root element; nothing when the text is not well formed.
  std::unique_ptr<Element> Document() {
    SkipMisc();
    if (!At("<")) return nullptr;
    auto root = ReadElement(0);
    if (!root) return nullptr;
    SkipMisc();
    // Only blanks, comments and the like may follow the root; a second root or stray text leaves
    // p_ short of the end and fails the whole document.
    return p_ == s_.size() ? std::move(root) : nullptr;
  }

 private:
  // Bounds the recursion of ReadElement and so its use of the stack. The root has depth 0, so 65
  // nested levels still pass.
  static constexpr int kMaxDepth = 64;

  // At the end of the text substr gives an empty view, so this is false there for a non-empty
  // `what`; p_ must never pass the end, where substr would throw.
  bool At(std::string_view what) const { return s_.substr(p_, what.size()) == what; }
  static bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  static bool NameChar(char c) {
    return c != '\0' && !Space(c) && c != '/' && c != '>' && c != '<' && c != '=' && c != '"' && c != '\'';
  }
  // Leaves p_ where it was when `end` does not occur.
  bool SkipPast(std::string_view end) {
    const size_t at = s_.find(end, p_);
    if (at == std::string_view::npos) return false;
    p_ = at + end.size();
    return true;
  }
  // Blanks, declarations, comments and a doctype between elements.
  void SkipMisc() {
    for (;;) {
      while (p_ < s_.size() && Space(s_[p_])) ++p_;
      if (At("<?")) {
        if (!SkipPast("?>")) return;
      } else if (At("<!--")) {
        if (!SkipPast("-->")) return;
      } else if (At("<!") && !At("<![CDATA[")) {
        if (!SkipPast(">")) return;
      } else {
        return;
      }
    }
  }
  std::string Name() {
    const size_t start = p_;
    while (p_ < s_.size() && NameChar(s_[p_])) ++p_;
    return std::string(s_.substr(start, p_ - start));
  }
  // Writes one code point as one to four bytes: U+00E9 takes the second branch and gives C3 A9.
  static void PutUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  bool Entity(std::string& out) {
    const size_t end = s_.find(';', p_);
    // p_ is at the "&". Even &#x10FFFF; has its semicolon only 9 places on, so one more than 12
    // away belongs to something else.
    if (end == std::string_view::npos || end - p_ > 12) return false;
    const std::string_view name = s_.substr(p_ + 1, end - p_ - 1);
    p_ = end + 1;
    if (name == "amp") out += '&';
    else if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits(name.substr(hex ? 2 : 1));
      // stoul would take a sign or leading blanks and stop quietly at the first wrong character,
      // so the digits are checked beforehand.
      if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return false;
      const unsigned long c = std::stoul(digits, nullptr, hex ? 16 : 10);
      if (c == 0 || c > 0x10FFFF) return false;
      PutUtf8(out, static_cast<uint32_t>(c));
    } else {
      return false;
    }
    return true;
  }
  // An element whose "<" is at p_.
  std::unique_ptr<Element> ReadElement(int depth) {
    if (depth > kMaxDepth) return nullptr;
    ++p_;
    auto e = std::make_unique<Element>();
    e->name = Name();
    if (e->name.empty()) return nullptr;
    // Attributes are read past, quotes and all.
    while (p_ < s_.size() && s_[p_] != '>' && !At("/>")) {
      const char c = s_[p_];
      // Jumping to the closing quote keeps a ">" inside a value, as in t="a>b", from ending the
      // tag.
      if (c == '"' || c == '\'') {
        const size_t close = s_.find(c, p_ + 1);
        if (close == std::string_view::npos) return nullptr;
        p_ = close + 1;
      } else if (c == '<') {
        return nullptr;
      } else {
        ++p_;
      }
    }
    if (p_ >= s_.size()) return nullptr;
    if (At("/>")) {
      p_ += 2;
      return e;
    }
    ++p_;
    for (;;) {
      if (p_ >= s_.size()) return nullptr;
      // The longer openings must be tested before the plain "<" below, which would otherwise read
      // a closing tag or a comment as a child.
      if (At("</")) {
        p_ += 2;
        if (Name() != e->name) return nullptr;
        while (p_ < s_.size() && Space(s_[p_])) ++p_;
        if (!At(">")) return nullptr;
        ++p_;
        return e;
      }
      if (At("<!--")) {
        if (!SkipPast("-->")) return nullptr;
      } else if (At("<![CDATA[")) {
        const size_t start = p_ + 9;
        if (!SkipPast("]]>")) return nullptr;
        // p_ is now just past "]]>", hence the 3 taken off. The content is copied raw, so an "&"
        // in it is not read as an entity.
        e->text.append(s_.substr(start, p_ - 3 - start));
      } else if (At("<?")) {
        if (!SkipPast("?>")) return nullptr;
      } else if (At("<")) {
        auto child = ReadElement(depth + 1);
        if (!child) return nullptr;
        e->children.push_back(std::move(child));
      } else if (s_[p_] == '&') {
        if (!Entity(e->text)) return nullptr;
      } else {
        e->text += s_[p_++];
      }
    }
  }

  std::string_view s_;
  size_t p_ = 0;
};

}  // namespace

// A resource that cannot be loaded arrives as an empty text, so it gives false without a warning
// from LoadXML.
bool StringDataTable::Load(const std::string& strFileName, LanguageCode lang) {
  return LoadXML(Utils::GetResourcesStringFile(strFileName), lang);
}

bool StringDataTable::LoadXML(const std::string& text, LanguageCode lang) {
  if (text.empty()) return false;
  const std::unique_ptr<Element> root = XmlReader(text).Document();
  if (!root) {
    engine::Log::Warning("string table: the XML text is not well formed");
    return false;
  }
  const Element* table = root->Find("table");
  if (table == nullptr) {
    engine::Log::Warning("string table: the XML text has no table");
    return false;
  }
  const std::string_view langName = LanguageCodeName(lang);
  // Only direct children of the table count; elements with another name are passed over.
  for (const auto& entry : table->children) {
    if (entry->name != "StrIndex") continue;
    const Element* index = entry->Child("Index");
    if (index == nullptr) continue;
    const Element* value = entry->Child(langName);
    m_Table[index->text] = StringData{value != nullptr ? value->text : "", index->text};
  }
  return true;
}

// On a miss `data` keeps what the caller had in it.
bool StringDataTable::LookupData(const std::string& strIndex, StringData& data) const {
  const auto it = m_Table.find(strIndex);
  if (it == m_Table.end()) return false;
  data = it->second;
  return true;
}
