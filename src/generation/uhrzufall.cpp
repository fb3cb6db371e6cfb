// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/uhrzufall.h"

#include <chrono>
#include <cstdint>

Uhrzufall::Uhrzufall() {
  // The clock alone repeats when two programs start in the same tick; random_device breaks the
  // tie where the platform has one.
  std::random_device geraet;
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::seed_seq saat{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                     static_cast<std::uint32_t>(geraet())};
  generator_.seed(saat);
}

int Uhrzufall::random(int n) {
  std::uniform_int_distribution<int> verteilung(0, n - 1);
  return verteilung(generator_);
}
