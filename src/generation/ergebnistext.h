// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/real6.h"

// The unit a question type asks its result in: types 2, 4 and 5 ask "Wie viel €", 6 and 7 "Um
// wie viel Prozent"; 1 and 3 ask "Wie viel sind p % von G ?" of a bare number.
enum class Einheit { keine, euro, prozent };

Einheit einheitDesTyps(int typ);

// "€", "%", or the empty text for a bare number.
QString einheitZeichen(Einheit einheit);

// The value with the nine significant digits realText writes, in full without an exponent and
// with a decimal point, as a machine reads it: "126000", "0.0015", "-12.5".
QString dezimalText(Real6 wert);

// A result as the question writes it: digits grouped by three from 1000 on, a decimal comma,
// then the unit of the question type: "126 000 €", "9 %", "12,5". The blanks are no-break
// spaces (U+00A0), so that a narrow table cell or a web page never tears a number apart or
// from its unit. Unlike zahlText, a large amount keeps its decimals: a result must keep its
// value.
QString ergebnisText(Real6 wert, int typ);
