// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/heimordner.h"

// Qt asks Windows for the profile and its known folders and never reads HOME, which Windows
// itself does not set.
bool hatHeimordner() {
  return true;
}
