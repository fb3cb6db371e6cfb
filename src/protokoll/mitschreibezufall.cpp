// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "protokoll/mitschreibezufall.h"

int Mitschreibezufall::random(int n) {
  const int wert = quelle_.random(n);
  zuege_.append({n, wert});
  return wert;
}
