// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/blatt.h"

// Both Prozentsatz solutions share their middle, from the fraction of the change over the old
// price down to the rule for calculator users; only the calculator line after it differs.
void schreibeAnteilsweg(Blatt& blatt, const QString& bruch, int p);
