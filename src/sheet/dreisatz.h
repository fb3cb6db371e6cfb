// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/zeichenflaeche.h"

// One column of the rule-of-three block: three entries in rows 32 pixels apart, each ending on
// the column's right edge (entries with "/" are fractions). Advances x to that edge.
void dreierSpalte(Zeichenflaeche& flaeche, int& x, int y, const QString& erster,
                  const QString& zweiter, const QString& dritter);
