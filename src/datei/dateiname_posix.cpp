// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "datei/dateiname.h"

// Only "/" and NUL are special, and neither can be part of a name given as an argument.
QString ungueltigerDateiname(const QString& /*pfad*/) {
  return {};
}
