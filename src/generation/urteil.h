// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "sheet/real6.h"

// The drill's rule for a right answer: the distance to the expected value is below that value
// times 10^-10, both worked out in long double from the two Real6 values. The expected value
// enters with its sign, so against 0 or a negative value nothing is ever right.
bool stimmt(Real6 getippt, Real6 soll);
