#pragma once
// Weighted random choice. ProportionValue<T> is one entry (its share of the
// whole and its value); ProportionValue<> holds the operations:
//
//   auto pick = ProportionValue<>::ChooseByRandom(std::vector{
//       ProportionValue<>::Create(0.7, "coins"), ProportionValue<>::Create(0.3, "booster")});
//
// The draw comes from the gameplay random source, so a seeded run repeats.
#include <cmath>
#include <utility>
#include <vector>

template <class T = void>
class ProportionValue {
 public:
  double Proportion = 0;  // share of the whole, expected in [0, 1]
  T Value{};
};

template <>
class ProportionValue<void> {
 public:
  // How far the proportions may miss 1 for a draw that falls past the last
  // entry to count as rounding rather than a bad collection.
  static constexpr double kSumTolerance = 1e-9;

  template <class T>
  static ProportionValue<T> Create(double proportion, T value) {
    return ProportionValue<T>{proportion, std::move(value)};
  }

  // Throws std::logic_error "The proportions in the collection do not add up to 1."
  template <class T>
  static T ChooseByRandom(const std::vector<ProportionValue<T>>& entries) {
    return ChooseByRandom(entries, Draw());
  }

  // The same with the draw `r` (in [0, 1)) given.
  template <class T>
  static T ChooseByRandom(const std::vector<ProportionValue<T>>& entries, double r) {
    for (const auto& e : entries) {
      if (r < e.Proportion) return e.Value;
      r -= e.Proportion;
    }
    // Past the end: only floating-point rounding of a whole of 1 may land here.
    double sum = 0;
    for (const auto& e : entries) sum += e.Proportion;
    if (std::fabs(sum - 1.0) <= kSumTolerance) {
      for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->Proportion > 0) return it->Value;
    }
    ThrowNotOne();
  }

  // One uniform draw in [0, 1) from the gameplay source.
  static double Draw();

 private:
  [[noreturn]] static void ThrowNotOne();
};
