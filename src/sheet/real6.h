// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <stdexcept>

// Raised when a value is stored that is too large in magnitude for a Real6.
class Real6Ueberlauf : public std::overflow_error {
 public:
  Real6Ueberlauf() : std::overflow_error("Gleitkommaüberlauf") {}
};

// The 6-byte real every quantity is kept in: a 40-bit significand (hidden bit and 39 fraction
// bits) and an exponent byte with bias 129, where 0 stands for the value 0. Arithmetic happens
// in long double; a value is rounded to Real6 only where it is stored, which is what the
// converting constructor does.
class Real6 {
 public:
  static constexpr int significandBits = 40;
  static constexpr int kleinsterExponent = -128;  // exponent byte 1
  static constexpr int groessterExponent = 126;   // exponent byte 255

  constexpr Real6() = default;

  // Rounds to the nearest Real6, a tie away from zero. Too small becomes 0, too large (or not a
  // number at all) raises Real6Ueberlauf.
  Real6(long double wert);  // NOLINT(google-explicit-constructor): storing is assignment

  constexpr operator long double() const { return wert_; }  // NOLINT(google-explicit-constructor)

  static Real6 groesster();  // 2^127 - 2^87
  static Real6 kleinster();  // 2^-128, the smallest positive value

 private:
  double wert_ = 0;  // every Real6 value is exact in a double
};
