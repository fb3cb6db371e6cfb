// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <random>

#include "generation/zufallsquelle.h"

// The program's random source: a Mersenne twister, seeded from the clock once.
class Uhrzufall : public Zufallsquelle {
 public:
  Uhrzufall();
  int random(int n) override;

 private:
  std::mt19937 generator_;
};
