// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "fortschritt/stufen.h"
#include "generation/zufallsquelle.h"

// "Gezielt üben" draws the areas the pupil is weakest in most often. The weight of a level:
// neu 3, angefangen 4, sicher 2, gemeistert 1. Begun but not yet sure weighs most; an area
// never tried still comes up often, and a mastered one is not forgotten.
int gewicht(Stufe stufe);

// The weight of each type code in `typen` from the level of its area (`stufen` in the order
// of bereiche(), as stufenJeBereich gives it); a code of no known area weighs as neu.
QList<int> gewichte(const QList<int>& typen, const QList<Stufe>& stufen);

// One type from `typen` with the chance of its weight, from exactly one draw
// Random(sum of weights): the draw picks the type whose stretch of the sum it falls in, in the
// order of the list. Negative weights count as 0; if none is positive the types are equally
// likely. `typen` must not be empty (the drill's list never is); for an empty one it gives
// type 1 without a draw.
int gewichteterTyp(const QList<int>& typen, const QList<int>& gewichte, Zufallsquelle& zufall);
