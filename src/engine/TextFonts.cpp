/*
 * Resolves font names to files and keeps the process-wide fall-back list with its change count. A
 * chain is built by resolving the text's own font, the fall-backs and DejaVu in turn, and the
 * check for undrawable characters opens that chain and asks each font for each character. Both
 * read the list at the time of the call, so fall-backs must be set beforehand.
 */
#include "engine/TextFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "engine/RichText.h"

namespace engine {
namespace {

std::vector<std::string>& FallbackList() {
  static std::vector<std::string> fonts;
  return fonts;
}

unsigned& Changes() {
  static unsigned changes = 0;
  return changes;
}

const ClassStateReset kReset{"TextFonts", &TextFonts::ResetClassState};

bool IsFile(const std::string& path) {
  // The error code overload reports a failed lookup as false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string DejaVu(bool bold) {
  if (auto p = Resources::Find(bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans")) return p->string();
  const std::string system = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (IsFile(system)) return system;
  // A missing bold face falls back to the regular one; that second call has bold off, so the
  // recursion ends there.
  return bold ? DejaVu(false) : "";
}

// The next code point of UTF-8 text; a broken byte reads as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  // The lead byte's high bits tell how many bytes follow: 0xE2 >> 4 is 14, so two more.
  int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (more < 0) return 0xFFFD;
  char32_t c = more == 0 ? b : more == 1 ? (b & 0x1F) : more == 2 ? (b & 0x0F) : (b & 0x07);
  for (; more > 0; --more) {
    // The byte that breaks the sequence is not consumed, so the next call reads it as a start of
    // its own.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return c;
}

}  // namespace

void TextFonts::SetFallbacks(std::vector<std::string> fonts) {
  FallbackList() = std::move(fonts);
  ++Changes();
}

const std::vector<std::string>& TextFonts::Fallbacks() { return FallbackList(); }

unsigned TextFonts::Generation() { return Changes(); }

// The count goes on across resets, so a draw list never mistakes new fonts for old.
void TextFonts::ResetClassState() {
  FallbackList().clear();
  ++Changes();
}

std::string TextFonts::File(const std::string& font, bool bold) {
  if (!font.empty()) {
    // A file path is not a resource name (the resources refuse it).
    if (!std::filesystem::path(font).is_absolute())
      if (auto p = Resources::Find(font)) return p->string();
    if (IsFile(font)) return font;
  }
  return DejaVu(bold);
}

std::vector<std::string> TextFonts::Chain(const std::string& font) {
  std::vector<std::string> chain;
  std::vector<std::string> files;
  auto add = [&](const std::string& name) {
    std::string file = File(name, false);
    // Duplicates are judged by resolved file, but the name is what the chain keeps. A font that
    // cannot be found resolves to DejaVu and takes its place here, so the closing "" is then
    // dropped.
    if (file.empty() || std::find(files.begin(), files.end(), file) != files.end()) return;
    files.push_back(std::move(file));
    chain.push_back(name);
  };
  add(font);
  for (const std::string& f : FallbackList()) add(f);
  add("");
  return chain;
}

std::u32string TextFonts::Undrawable(const std::string& text, const std::string& font) {
  std::u32string missing;
  if (TTF_Init() != 0) {
    Log::Error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
    // Not empty, so a failed start is not taken for a text that draws fully.
    return U"?";
  }
  std::vector<TTF_Font*> fonts;
  for (const std::string& name : Chain(font))
    if (TTF_Font* f = TTF_OpenFont(File(name, false).c_str(), 16)) fonts.push_back(f);
  const std::string plain = RichText::Strip(text);
  for (size_t i = 0; i < plain.size();) {
    const char32_t c = NextCodePoint(plain, i);
    // Controls, spaces and zero-width characters need no glyph.
    if (c <= 0x20 || c == 0x7F || c == 0x200B || c == 0x200C || c == 0x200D) continue;
    const bool drawn = std::any_of(fonts.begin(), fonts.end(), [&](TTF_Font* f) { return TTF_GlyphIsProvided32(f, c) != 0; });
    if (!drawn && missing.find(c) == std::u32string::npos) missing.push_back(c);
  }
  // Fonts are closed before TTF_Quit, which balances the TTF_Init above.
  for (TTF_Font* f : fonts) TTF_CloseFont(f);
  TTF_Quit();
  return missing;
}

}  // namespace engine
