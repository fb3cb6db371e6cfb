// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "protokoll/nachholzufall.h"

#include <algorithm>

int Nachholzufall::random(int n) {
  if (!typGezogen_) {
    typGezogen_ = true;
    return std::clamp(typZug_, 0, n - 1);
  }
  return rest_.random(n);
}
