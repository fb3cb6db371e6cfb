// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/urteil.h"

#include <cmath>

namespace {

constexpr long double toleranzFaktor = 1e-10L;

}  // namespace

bool stimmt(Real6 getippt, Real6 soll) {
  const long double abstand =
      std::fabs(static_cast<long double>(getippt) - static_cast<long double>(soll));
  const long double toleranz = soll * toleranzFaktor;  // with its sign, as it always was
  return abstand < toleranz;
}
