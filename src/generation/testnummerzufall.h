// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <cstdint>

#include "generation/zufallsquelle.h"

// The random source of a numbered test: every draw follows from the test number alone, on any
// machine and with any standard library, so a class can be given the same questions on screen
// and on paper. Both the generator (SplitMix64) and the bounded draw are written out here on
// purpose; the standard library's distributions differ between implementations. The draws
// must never change, or printed worksheets stop matching the program.
class Testnummerzufall : public Zufallsquelle {
 public:
  static constexpr int kleinste = 1;
  static constexpr int groesste = 999999;

  explicit Testnummerzufall(int testNummer) : zustand_(static_cast<std::uint64_t>(testNummer)) {}
  int random(int n) override;

 private:
  std::uint64_t naechste();
  std::uint64_t zustand_;
};

// A fresh test number from 1 to 999 999, drawn from the clock.
int neueTestnummer();
