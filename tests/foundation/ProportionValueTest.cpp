/*
 * Checks a weighted choice, where a number from 0 up to 1 is walked along the entries' shares
 * until it falls inside one. Make names the entries v0, v1 and so on, so a result tells which
 * position won. Most checks pass the number in; the last one seeds the shared gameplay source.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "foundation/ProportionValue.h"
#include "support/EngineFixture.h"

namespace {

using Entries = std::vector<ProportionValue<std::string>>;

Entries Make(const std::vector<double>& proportions) {
  Entries out;
  for (size_t i = 0; i < proportions.size(); ++i)
    out.push_back(ProportionValue<>::Create(proportions[i], "v" + std::to_string(i)));
  return out;
}

// The largest double under 1, and so the hardest draw for shares whose sum suffers from rounding.
const double kJustBelowOne = std::nextafter(1.0, 0.0);

std::string ErrorOf(const Entries& entries, double r) {
  try {
    ProportionValue<>::ChooseByRandom(entries, r);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ProportionValueTest, WalksTheEntriesInOrderWithTiesToTheEarlier) {
  struct Case {
    std::vector<double> proportions;
    double r;
    std::string expected;
  };
  // A share includes its start but not its end, so with two halves 0.5 belongs to v1. With {0.2,
  // 0.0, 0.8} and 0.2, v0 has just ended, v1 covers nothing and v2 is chosen.
  const std::vector<Case> cases = {
      {{0.5, 0.5}, 0.0, "v0"},
      {{0.5, 0.5}, 0.4999, "v0"},
      {{0.5, 0.5}, 0.5, "v1"},
      {{0.5, 0.5}, kJustBelowOne, "v1"},
      {{0.0, 1.0}, 0.0, "v1"},  // a share of 0 is never chosen
      {{0.2, 0.0, 0.8}, 0.2, "v2"},
      // Ten tenths add up to just below 1: the walk runs past the end by
      // rounding only, and the last entry with a share counts.
      {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.0}, kJustBelowOne, "v9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProportionValue<>::ChooseByRandom(Make(c.proportions), c.r), c.expected) << c.r;
  }
}

TEST(ProportionValueTest, ProportionsThatDoNotAddUpToOneFail) {
  const std::string message = "The proportions in the collection do not add up to 1.";
  // The shares end at 0.9, so 0.95 lands on no entry, and the gap is too wide to be rounding.
  EXPECT_EQ(ErrorOf(Make({0.5, 0.4}), 0.95), message);
  EXPECT_EQ(ErrorOf(Make({}), 0.0), message);
  EXPECT_EQ(ErrorOf(Make({0.0, 0.0}), 0.0), message);
  EXPECT_EQ(ErrorOf(Make({0.5, 0.4}), 0.5), "");  // inside the 0.9 the draw still lands
}

TEST(ProportionValueTest, PublicDrawComesFromTheGameplaySource) {
  engine::Engine::Reset();
  const Entries entries = Make({0.25, 0.25, 0.25, 0.25});
  engine::Random::Gameplay().Seed(42);
  std::vector<std::string> first;
  for (int i = 0; i < 20; ++i) first.push_back(ProportionValue<>::ChooseByRandom(entries));
  // The same seed replays the same numbers. The results agree only if each choice takes exactly
  // one ValueDouble from the source.
  engine::Random::Gameplay().Seed(42);
  for (int i = 0; i < 20; ++i) {
    const double r = engine::Random::Gameplay().ValueDouble();
    EXPECT_EQ(first[static_cast<size_t>(i)], ProportionValue<>::ChooseByRandom(entries, r));
  }
}
