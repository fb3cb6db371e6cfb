// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <random>

#include "generation/zufallsquelle.h"

// The program's kind of random source with a fixed seed, so every run times the same questions.
class FesterZufall : public Zufallsquelle {
 public:
  explicit FesterZufall(unsigned saat = 20260101) : generator_(saat) {}
  int random(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }

 private:
  std::mt19937 generator_;
};
