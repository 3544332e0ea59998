// Every template the code asks for by name exists once the game is on show:
// the names are read from the sources, so a new ask without its template
// fails here rather than as a missing effect in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "support/LobbyProbe.h"
#include "ui/PopupType.h"
#include "ui/PopupViews.h"

namespace {

namespace fs = std::filesystem;

struct Source {
  std::string file;
  std::string text;
};

std::vector<Source> ReadSources() {
  std::vector<Source> out;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_TESTS_DIR) / ".." / "src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    out.push_back({entry.path().filename().string(), text.str()});
  }
  return out;
}

// A name asked for where it is written: the first argument of a call that
// instantiates or spawns by name, as text or as a named constant (`kName`,
// read from the caller's file, or `Class::kName` from the class's header).
// A text joined to a number (`"a" + std::to_string(n) + "b"`) is asked for
// with the number 1.
std::map<std::string, std::string> LiteralNames(const std::vector<Source>& sources) {
  static const std::regex call(
      R"re((?:GetItem|Templates::Instantiate|Templates::InstantiateInactive|Spawn)\(\s*(?:"([^"]+)"(\s*\+\s*std::to_string\([^()]*(?:\([^()]*\))?[^()]*\)(?:\s*\+\s*"([^"]*)")?)?\s*[,)]|(?:(\w+)::)?(k[A-Z]\w*)\s*[,)]))re");
  static const std::regex constant(R"re(\b(k[A-Z]\w*)\s*=\s*"([^"]+)")re");
  std::map<std::pair<std::string, std::string>, std::string> constants;  // (file, constant) -> text
  for (const Source& source : sources)
    for (std::sregex_iterator it(source.text.begin(), source.text.end(), constant), end; it != end; ++it)
      constants.emplace(std::pair{source.file, (*it)[1].str()}, (*it)[2].str());
  std::map<std::string, std::string> names;  // name -> a file asking for it
  for (const Source& source : sources)
    for (std::sregex_iterator it(source.text.begin(), source.text.end(), call), end; it != end; ++it) {
      if ((*it)[1].matched) {
        names.emplace((*it)[1].str() + ((*it)[2].matched ? "1" + (*it)[3].str() : ""), source.file);
        continue;
      }
      const std::string own = fs::path(source.file).stem().string() + ".h";
      for (const std::string& file : (*it)[4].matched ? std::vector{(*it)[4].str() + ".h"} : std::vector{source.file, own})
        if (auto named = constants.find({file, (*it)[5].str()}); named != constants.end()) {
          names.emplace(named->second, source.file);
          break;
        }
    }
  return names;
}

// A name of the pool-name tables whose kind some other code names: that
// code asks for it (a kind named for its red member asks for its whole
// colour family).
std::map<std::string, std::string> TableNames(const std::vector<Source>& sources) {
  static const std::regex entry(R"re(t\.Add\(T::(\w+),\s*"([^"]+)"\))re");
  static const std::regex kind(R"re(::(\w+)\b)re");
  const std::set<std::string> tables{"SpawnStringEffect.cpp", "SpawnStringBlock.cpp", "SpawnStringGamePlaying.cpp"};
  std::map<std::string, std::string> named;  // kind -> a file naming it
  for (const Source& source : sources) {
    if (tables.contains(source.file) || source.file.starts_with("SpawnString")) continue;
    for (std::sregex_iterator it(source.text.begin(), source.text.end(), kind), end; it != end; ++it)
      named.emplace((*it)[1].str(), source.file);
  }
  const auto askedBy = [&named](const std::string& k) -> std::string {
    if (auto it = named.find(k); it != named.end()) return it->second;
    for (const char* colour : {"Orange", "Yellow", "Green", "Blue", "Purple"})
      if (k.ends_with(colour))
        if (auto it = named.find(k.substr(0, k.size() - std::string(colour).size()) + "Red"); it != named.end())
          return it->second;
    return "";
  };
  std::map<std::string, std::string> names;
  for (const Source& source : sources) {
    if (!tables.contains(source.file)) continue;
    for (std::sregex_iterator it(source.text.begin(), source.text.end(), entry), end; it != end; ++it)
      if (const std::string by = askedBy((*it)[1].str()); !by.empty()) names.emplace((*it)[2].str(), by);
  }
  return names;
}

using TemplateNamesTest = lobbytest::OfflineGameTest;

}  // namespace

TEST_F(TemplateNamesTest, EveryNameTheCodeAsksForHasATemplateInTheGame) {
  ASSERT_NE(lobbytest::ShowLobby(1, 0, 2), nullptr);
  ASSERT_TRUE(lobbytest::Play(1));
  // A popup's view registers the templates of its parts when it is first built.
  for (int kind = 0; kind < static_cast<int>(PopupType::Max); ++kind)
    if (const std::string view = PopupViews::TemplateName(static_cast<PopupType>(kind));
        engine::Templates::IsRegistered(view))
      engine::GameObject::DestroyImmediate(engine::Templates::InstantiateInactive(view));
  const std::vector<Source> sources = ReadSources();
  ASSERT_GT(sources.size(), 100u);
  const auto literal = LiteralNames(sources);
  const auto tabled = TableNames(sources);
  // The scan finds what it is meant to, the pre-level boosters' effects among them.
  ASSERT_TRUE(literal.contains("DragLine"));
  ASSERT_TRUE(literal.contains("Eff_DB_booster"));
  ASSERT_TRUE(literal.contains("ribbon_01_before"));
  ASSERT_TRUE(tabled.contains("Eff_move_booster"));
  ASSERT_TRUE(tabled.contains("Eff_text_add_stuffs"));
  for (const auto* names : {&literal, &tabled})
    for (const auto& [name, file] : *names)
      EXPECT_TRUE(engine::Templates::IsRegistered(name)) << "\"" << name << "\", asked for in " << file;
}
