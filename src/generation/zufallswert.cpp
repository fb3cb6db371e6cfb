// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/zufallswert.h"

Real6 zufallsWert(Zufallsquelle& zufall, int n) {
  Real6 wert = zufall.random(9) + 1;
  const int nullen = zufall.random(n + 1);
  for (int i = 0; i < nullen; ++i) {
    wert = wert * 10.0L;
  }
  return wert;
}
