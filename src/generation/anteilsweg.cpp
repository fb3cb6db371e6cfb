// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/anteilsweg.h"

#include "generation/zahltext.h"

void schreibeAnteilsweg(Blatt& blatt, const QString& bruch, int p) {
  blatt.schreibe("Der relative Anteil an der Bezugsgröße ist daher ");
  blatt.schreibeBruch(bruch);
  // The fraction reaches into the next line, so the line ends with a paragraph step.
  blatt.schreibeAbsatz("");
  blatt.schreibe("Das entspricht einem Prozentsatz von ");
  blatt.schreibeBruch(bruch);
  blatt.schreibe(" · 100% = ");
  blatt.schreibeAbsatz(zahlText(p) + " %.");
  blatt.rechnerHinweis();
  blatt.schreibeZeile("Und daher: relativer Anteil = aktuelle Größe : Bezugsgröße");
}
