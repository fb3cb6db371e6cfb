// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <cstdint>
#include <random>

#include "generation/zufallsquelle.h"

// The program's random source: a Mersenne twister, seeded from the clock once. Benchmarks and
// the monkey test give it a fixed seed so that every run draws the same.
class Uhrzufall : public Zufallsquelle {
 public:
  Uhrzufall();
  explicit Uhrzufall(std::uint32_t saat) : generator_(saat) {}
  int random(int n) override;

 private:
  std::mt19937 generator_;
};
