// Packs the readable text sheets into the copies the game ships:
//   pack_texts <source folder> <output folder>
// Every known "<Name>.json" of the source folder becomes "<output>/<Name>.txt".
// Writes a file only when its text changes. Exit status 1 on any error.
// A source row is {"key", "en", "fr", ...}; the code puts numbers and names
// into a text through named placeholders, "Level [LEVEL]", and each language
// must keep the placeholders of its English (LangSheetText::PackedText).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "foundation/LangSheetText.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
      const std::string packed = LangSheetText::PackedText(name, ReadAll(source));
      const std::filesystem::path target = out / (name + ".txt");
      if (std::filesystem::exists(target) && ReadAll(target) == packed) continue;
      const std::filesystem::path temporary = out / (name + ".txt.tmp");
      std::ofstream(temporary, std::ios::binary | std::ios::trunc) << packed;
      std::filesystem::rename(temporary, target);
    }
  } catch (const std::exception& e) {
    std::cerr << "pack_texts: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
