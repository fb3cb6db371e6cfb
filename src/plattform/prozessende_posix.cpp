// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/prozessende.h"

#include <cstdlib>

void beendeProzess(int status) {
  std::exit(status);
}
