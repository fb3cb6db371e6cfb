// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "generation/frage.h"
#include "generation/testnummerzufall.h"
#include "sheet/zeichenflaeche.h"

// One question of a numbered test, with its type and the random state its type's generator
// started from, so that its worked solution can be drawn again on any surface and its result
// written with the unit the question asks for.
struct Aufgabe {
  int typ = 1;
  Frage frage;
  Testnummerzufall vorher{Testnummerzufall::kleinste};
  int loesungsHoehe = 0;  // how far down the sheet its worked solution reaches, at most the sheet
};

// The first `anzahl` questions of the drill test with this number and these type codes, in the
// order the drill asks them.
QList<Aufgabe> aufgabenDesTests(int nummer, int anzahl, const QList<int>& typen);

// Draws the question's worked solution once more, with the same draws, on the given surface.
void zeichneLoesungsweg(const Aufgabe& aufgabe, Zeichenflaeche& flaeche);
