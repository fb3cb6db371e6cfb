// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/real6.h"

// The general number format with nine significant digits ("%1.9g"), decimal comma, no digit
// grouping, independent of any locale. A larger width pads with leading blanks ("%10.9g").
QString realText(Real6 wert, int breite = 1);
