#pragma once
// The development server's editor key. The server writes a random key on its
// first start into an owner-only file beside its database (by default the
// folder kFolder of the game's data folder); the editor reads it there and
// sends it with every editor command in the header kHeader. The key is never
// logged.
#include <optional>
#include <string>
#include <string_view>

class EditorKey {
 public:
  static constexpr const char* kHeader = "X-Editor-Key";
  static constexpr const char* kFolder = "devserver";
  static constexpr const char* kFileName = "editor.key";

  // The key of the server in the game's data folder; nothing (with one info
  // line) when there is no key file or it is empty.
  static std::optional<std::string> Read();
  // The key text of a key file's bytes: the first line, blanks trimmed.
  static std::string FromFileText(std::string_view text);
  // Whether `given` is the key, in time that does not depend on where the
  // two first differ.
  static bool Matches(std::string_view given, std::string_view key);
};
