#pragma once
#include <random>

#include "../Services.h"

namespace wc::desktop {

// Random whole numbers from a Mersenne Twister seeded by the device's entropy source.
class DeviceRandom : public RandomSource {
 public:
  DeviceRandom() : gen_(std::random_device{}()) {}
  int range(int lo, int hi) override {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
  }

 private:
  std::mt19937 gen_;
};

}  // namespace wc::desktop
