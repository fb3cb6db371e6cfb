// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "generation/groessen.h"
#include "sheet/real6.h"

// One step of a worked solution as the pupil is asked it: the question, its right value, and the
// line of the worked solution that gives it, in words as a screen reader says the sheet.
struct Schritt {
  QString frage;
  Real6 wert;
  QString zeile;
};

// The steps of the question's worked solution in the sheet's order: the rule of three row by
// row, for an old price first the new percentage, for the Prozentsatz the base, the share and
// the rate, with the change in euros first where the question gives the new price. The last
// step's value is the answer. Empty for an unknown type.
QList<Schritt> schritteFuer(const Groessen& groessen);
