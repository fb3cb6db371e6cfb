// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/zufallsquelle.h"
#include "sheet/real6.h"

// One non-zero digit followed by 0 to n zeros; draws Random(9), then Random(n + 1).
Real6 zufallsWert(Zufallsquelle& zufall, int n);
