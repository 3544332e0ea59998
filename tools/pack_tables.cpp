// Packs the readable table sources into the enciphered copies the game ships:
//   pack_tables <source folder> <settings file> <output folder>
// Every known "<Name>.json" of the source folder becomes "<output>/<Name>.txt",
// enciphered with the settings file's "TableCipherKey". Writes a file only
// when its text changes. Exit status 1 on any error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/DataEncryption.h"
#include "data/TableSource.h"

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
  if (argc != 4) {
    std::cerr << "usage: pack_tables <source folder> <settings file> <output folder>\n";
    return 1;
  }
  try {
    const std::filesystem::path sources = argv[1];
    const std::filesystem::path out = argv[3];
    nlohmann::json settings = nlohmann::json::parse(ReadAll(argv[2]));
    const std::string key = settings.value(DataEncryption::kKeySetting, std::string());
    if (!DataEncryption::IsUsableKey(key))
      throw std::runtime_error(std::string("the settings file's ") + DataEncryption::kKeySetting +
                               " is not 32 printable characters");
    std::filesystem::create_directories(out);
    for (const std::string& name : TableSource::Names()) {
      const std::filesystem::path source = sources / (name + ".json");
      if (!std::filesystem::exists(source)) continue;
      std::optional<std::string> cipher =
          DataEncryption::EncryptString(TableSource::PackedText(name, ReadAll(source)), key);
      if (!cipher) throw std::runtime_error("cannot encipher " + name);
      const std::filesystem::path target = out / (name + ".txt");
      if (std::filesystem::exists(target) && ReadAll(target) == *cipher) continue;
      const std::filesystem::path temporary = out / (name + ".txt.tmp");
      std::ofstream(temporary, std::ios::binary | std::ios::trunc) << *cipher;
      std::filesystem::rename(temporary, target);
    }
  } catch (const std::exception& e) {
    std::cerr << "pack_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
