// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/testnummerzufall.h"

#include "generation/uhrzufall.h"

std::uint64_t Testnummerzufall::naechste() {
  zustand_ += 0x9E3779B97F4A7C15U;
  std::uint64_t z = zustand_;
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
  return z ^ (z >> 31U);
}

int Testnummerzufall::random(int n) {
  // Lemire's multiply-and-shift on the upper 32 bits, with rejection, so that every value of
  // 0..n-1 is exactly equally likely.
  const auto grenze = static_cast<std::uint32_t>(n);
  std::uint64_t produkt = (naechste() >> 32U) * grenze;
  auto rest = static_cast<std::uint32_t>(produkt);
  if (rest < grenze) {
    const std::uint32_t schwelle = (0U - grenze) % grenze;
    while (rest < schwelle) {
      produkt = (naechste() >> 32U) * grenze;
      rest = static_cast<std::uint32_t>(produkt);
    }
  }
  return static_cast<int>(produkt >> 32U);
}

int neueTestnummer() {
  Uhrzufall uhr;
  return Testnummerzufall::kleinste + uhr.random(Testnummerzufall::groesste);
}
