#pragma once
// The monkey's dice: one seeded generator for every choice it makes, so a seed replays the
// same run. The standard distributions may differ between libraries; these helpers do not.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace Bot {

class MonkeyRandom {
 public:
  explicit MonkeyRandom(std::uint64_t seed) : engine_(seed) {}

  // An index below `count` (count > 0).
  std::size_t Below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }
  // A number in [low, high).
  double Uniform(double low, double high) {
    const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
  }
  bool Chance(double probability) { return Uniform(0.0, 1.0) < probability; }
  template <class T>
  const T& Pick(const std::vector<T>& choices) {
    return choices[Below(choices.size())];
  }
  template <class T>
  T Pick(std::initializer_list<T> choices) {
    return choices.begin()[Below(choices.size())];
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace Bot
