// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/real6.h"

// An amount in a hint or a step as the question texts write it ("2 000"), where that loses
// nothing; an amount with decimals from 1000 on in the sheet's format, since the question's
// format would cut them off.
QString betragText(Real6 wert);

// A rate or a factor in the sheet's format, ungrouped ("130", "0,4").
QString satzText(Real6 wert);
