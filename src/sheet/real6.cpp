// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/real6.h"

#include <cmath>

Real6::Real6(long double wert) {
  if (std::isnan(wert) || std::isinf(wert)) {
    throw Real6Ueberlauf();
  }
  if (wert == 0) {
    return;
  }
  int exponent = 0;
  // |m| in [0.5, 1); scaled by 2^40 it is below 2^40, so adding one half is exact in the
  // 64-bit significand and floor() gives the tie-away-from-zero rounding of the magnitude.
  const long double m = std::frexp(std::fabs(wert), &exponent);
  const long double signifikand = std::floor(std::ldexp(m, significandBits) + 0.5L);
  const long double betrag = std::ldexp(signifikand, exponent - significandBits);
  if (betrag > static_cast<long double>(groesster())) {
    throw Real6Ueberlauf();
  }
  if (betrag < static_cast<long double>(kleinster())) {
    return;
  }
  wert_ = static_cast<double>(std::signbit(wert) ? -betrag : betrag);
}

Real6 Real6::groesster() {
  Real6 r;
  r.wert_ = std::ldexp(1.0, groessterExponent + 1) -
            std::ldexp(1.0, groessterExponent + 1 - significandBits);
  return r;
}

Real6 Real6::kleinster() {
  Real6 r;
  r.wert_ = std::ldexp(1.0, kleinsterExponent);
  return r;
}
