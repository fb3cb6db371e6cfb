// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/real6.h"

// An amount as the question texts write it: below 1000 in the sheet's number format, from 1000
// on the whole part (cut, not rounded) in groups of three digits separated by blanks.
QString zahlText(Real6 x);
