// Packs the readable text sheets into the copies the game ships:
//   pack_texts <source folder> <output folder>
// Every known "<Name>.json" of the source folder becomes "<output>/<Name>.txt".
// Writes a file only when its text changes. Exit status 1 on any error.
// A source row is {"key", "en", "fr", ...}; the code puts numbers and names
// into a text through named placeholders, "Level [LEVEL]", and each language
// must keep the placeholders of its English (LangSheetText::PackedText).
// Every row is a text the player sees, so every row must be written in all
// twenty languages: an empty cell is refused, naming the sheet, key and column.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/FileIo.h"
#include "foundation/LangSheetText.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::optional<std::string> text = engine::FileIo::ReadWhole(path);
  if (!text) throw std::runtime_error("cannot read " + path.string());
  return *std::move(text);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pack_texts <source folder> <output folder>\n";
    return 1;
  }
  try {
    const std::filesystem::path sources = argv[1];
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    for (const std::string& name : LangSheetText::SourceNames()) {
      const std::filesystem::path source = sources / (name + ".json");
      if (!std::filesystem::exists(source)) throw std::runtime_error("no text sheet " + source.string());
      const std::string packed = LangSheetText::PackedText(name, ReadAll(source), LangSheetText::Written::EveryLanguage);
      const std::filesystem::path target = out / (name + ".txt");
      if (engine::FileIo::ReadWhole(target) == packed) continue;
      if (!engine::FileIo::WriteAtomic(target, packed)) throw std::runtime_error("cannot write " + target.string());
    }
  } catch (const std::exception& e) {
    std::cerr << "pack_texts: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
