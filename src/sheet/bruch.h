// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/zeichenflaeche.h"

// Fraction notation: a text is a fraction when it holds "/", numerator before the first "/",
// denominator after it (a second "/" stays in the denominator).
int groesser(int erster, int zweiter);
int bruchBreite(Zeichenflaeche& flaeche, const QString& text);
void zeichneBruch(Zeichenflaeche& flaeche, int x, int y, const QString& text);
