// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "fortschritt/antwort.h"
#include "fortschritt/stufen.h"

// What to practise next, in one line for the window "Fortschritt".
struct Empfehlung {
  int bereich = -1;  // in the order of bereiche(); -1 when no area stands out
  QString text;
};

// The weakest area is the one "Gezielt üben" weighs most (see gewicht()); among equal weights
// the one with the smallest share right of its last answers, then the first. When every area
// weighs the same, "Gezielt üben" asks them all alike, and the line does not promise otherwise.
// `stufen` and `letzte` as stufenJeBereich and letzteJeBereich give them.
Empfehlung naechsterSchritt(const QList<Stufe>& stufen, const QList<QList<const Antwort*>>& letzte);
