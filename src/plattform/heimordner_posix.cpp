// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/heimordner.h"

#include <QtGlobal>

bool hatHeimordner() {
  return !qEnvironmentVariableIsEmpty("HOME");
}
