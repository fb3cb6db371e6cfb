// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/zufallsquelle.h"

// A whole-number rate, 1 to 9 or 10, 20, ... 90, each equally likely: the digit is drawn first,
// then whether it is multiplied by ten.
inline int ganzerProzentsatz(Zufallsquelle& zufall) {
  int p = zufall.random(9) + 1;
  if (zufall.random(2) == 1) {
    p *= 10;
  }
  return p;
}
