// The profile's store under damage from outside: flipped bits, a lost file,
// a disk that takes no more.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/FileIo.h"

using engine::Prefs;

namespace {

// Every key of the store with its type and value, as text.
std::map<std::string, std::string> StoredValues() {
  std::map<std::string, std::string> values;
  for (const std::string& key : Prefs::KeysStartingWith("")) {
    switch (Prefs::TypeOf(key)) {
      case Prefs::Type::Int: values[key] = "int " + std::to_string(Prefs::GetInt(key)); break;
      case Prefs::Type::Float: values[key] = "float " + std::to_string(Prefs::GetFloat(key)); break;
      default: values[key] = "text " + Prefs::GetString(key); break;
    }
  }
  return values;
}

// The level a per-level entry ("LvS_12", "LvP_12") belongs to, or nothing.
std::optional<int> LevelOf(const std::string& key) {
  if (key.size() < 5 || (key.rfind("LvS_", 0) != 0 && key.rfind("LvP_", 0) != 0)) return std::nullopt;
  return std::stoi(key.substr(4));
}

class ProfileDamageTest : public ProfileTest {
 protected:
  // A player on level 50: coins, boosters, purchases and a best score and
  // stars for each of the 49 levels passed. The last good copy is one save
  // older: it lacks level 49.
  void PlayToLevelFifty() {
    maxLevel = 60;
    PlayerDataManager* p = StartProfile();
    p->IsOnSoundEffect = false;
    p->SaveOptionSound();
    p->PayCount = 2;
    p->PayTotalDollar = 5.98f;
    p->SavePayInfo();
    p->UpdateBoosterData(BoosterType::Hammer, 7);
    for (int32_t level = 1; level <= 49; ++level) {
      scores[level] = level < 49 ? 1000 + level * 37 : 9999;
      stars[level] = level < 49 ? 1 + level % 3 : 3;
    }
    for (int32_t level = 1; level <= 48; ++level) p->UpdateLevelScore(level, scores[level], stars[level]);
    p->SetCoin(4321);
    p->UpdateLevelScore(49, scores[49], stars[49]);
    ASSERT_EQ(p->CurrentLevelNo, 50);
    store = *engine::FileIo::ReadWhole(dir.Path() / "prefs.json");
    backup = *engine::FileIo::ReadWhole(dir.Path() / "prefs.json.bak");
    ReloadStoreFromDisk();
    original = StoredValues();
    // The backup's own values, read as the only store of a folder.
    storetest::TempFolder alone;
    alone.Write("prefs.json", backup);
    engine::DataFolder::SetPath(alone.Path().string());
    ReloadStoreFromDisk();
    backupValues = StoredValues();
    engine::DataFolder::SetPath(dir.Path().string());
    ASSERT_TRUE(backupValues.contains("LvS_48"));
    ASSERT_FALSE(backupValues.contains("LvS_49"));
  }

  // Only the store and its backup in the folder, the store as given.
  void Lay(const std::string& text) {
    for (const auto& name : dir.Names())
      if (name.rfind("prefs.json", 0) == 0) std::filesystem::remove(dir.Path() / name);
    dir.Write("prefs.json", text);
    dir.Write("prefs.json.bak", backup);
  }

  std::string store, backup;
  std::map<std::string, std::string> original, backupValues;
  std::map<int32_t, int32_t> scores, stars;  // by level
};

TEST_F(ProfileDamageTest, ASingleFlippedBitChangesNoValueSilentlyAndCostsAtMostOneLevel) {
  PlayToLevelFifty();
  const uint64_t bits = store.size() * 8;
  constexpr int kFlips = 300;
  int damageSeen = 0;
  for (int i = 0; i < kFlips; ++i) {
    // Spread over the whole file, the same bits every run.
    const uint64_t bit = (static_cast<uint64_t>(i) * 2654435761u + 12345u) % bits;
    SCOPED_TRACE("bit " + std::to_string(bit) + " of " + std::to_string(bits));
    std::string flipped = store;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    Lay(flipped);
    ReloadStoreFromDisk();
    storetest::LogCapture log;
    Prefs::Load();
    const auto after = StoredValues();
    if (!log.lines.empty()) ++damageSeen;
    const auto named = [&](const std::string& key) {
      for (const std::string& line : log.lines)
        if (line.find("\"" + key + "\"") != std::string::npos) return true;
      return false;
    };

    std::set<int> levelsLost;
    for (const auto& [key, value] : original) {
      const auto now = after.find(key);
      if (now != after.end() && now->second == value) continue;
      const auto old = backupValues.find(key);
      if (now != after.end()) {
        // Changed: only to the backup's value, and said so.
        EXPECT_TRUE(old != backupValues.end() && now->second == old->second) << key << " silently became " << now->second;
        EXPECT_TRUE(named(key)) << key << " taken from the backup without a word";
        continue;
      }
      // Lost: only what the backup never had, never without a word.
      EXPECT_EQ(old, backupValues.end()) << key << " lost though the backup has it";
      EXPECT_FALSE(log.lines.empty()) << key << " lost silently";
      const auto level = LevelOf(key);
      EXPECT_TRUE(level.has_value()) << key << " lost";
      if (level) levelsLost.insert(*level);
    }
    EXPECT_LE(levelsLost.size(), 1u);
    for (const auto& [key, value] : after) EXPECT_TRUE(original.contains(key)) << key << " appeared as " << value;

    if (i % 25 != 0) continue;
    // And as the profile reads it at its next start.
    Lay(flipped);
    PlayerDataManager* p = Relaunch();
    EXPECT_EQ(p->Coin(), 4321);
    EXPECT_EQ(p->BoosterCount[static_cast<size_t>(BoosterType::Hammer)], 7);
    int levelsOff = 0;
    for (int32_t level = 1; level <= 49; ++level)
      levelsOff += p->dicPlayedLevelScore[level] != scores[level] || p->dicPlayedLevelStarPoint[level] != stars[level];
    EXPECT_LE(levelsOff, 1);
  }
  // Nearly every flip is seen (a tab turned into another blank is not damage).
  EXPECT_GT(damageSeen, kFlips * 9 / 10);
}

}  // namespace
