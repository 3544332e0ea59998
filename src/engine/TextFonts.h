#pragma once
// Which font files a text draws from. A text names its own font (empty:
// DejaVu); a character that font lacks is drawn with the first fall-back
// font that has it, then with DejaVu, so a label whose font was not chosen
// for the device language still shows its words.
#include <string>
#include <vector>

namespace engine {

class TextFonts {
 public:
  // Fonts tried in order after a text's own (file or resource paths).
  static void SetFallbacks(std::vector<std::string> fonts);
  static const std::vector<std::string>& Fallbacks();
  // Counts the changes of the fall-backs, so what was laid out with the old ones is redone.
  static unsigned Generation();

  // The fonts a text with this font draws from, its own first, then the
  // fall-backs, then DejaVu (""); each file once.
  static std::vector<std::string> Chain(const std::string& font);
  // The file a font name stands for: a packed resource, else a file path,
  // else DejaVu (its bold face when asked); "" when not even DejaVu is there.
  static std::string File(const std::string& font, bool bold);

  // The characters of a text (markup tags aside, spaces and controls too)
  // that no font of its chain can draw, in the order met, each once.
  static std::u32string Undrawable(const std::string& text, const std::string& font);

  static void ResetClassState();
};

}  // namespace engine
