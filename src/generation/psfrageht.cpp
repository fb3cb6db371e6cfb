// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <cmath>

#include "generation/anteilsweg.h"
#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

Frage PSfrageHT(Zufallsquelle& zufall, Blatt& blatt) {
  const Real6 G = zufallsWert(zufall, 3) * 10.0L;
  const int p = ganzerProzentsatz(zufall);
  int s = 1;
  QString vergleich = "teurer";
  QString vorzeichen = " + ";
  if (zufall.random(2) == 1) {
    s = -1;
    vergleich = "billiger";
    vorzeichen = " - ";
  }
  const Real6 A = (G * 0.01L) * (s * p);
  const Real6 B = std::fabs(static_cast<long double>(A));
  // The new price is always formed afresh from the stored G and A, so it is the same Real6
  // wherever it appears.
  const Real6 N = G + A;

  Frage frage;
  frage.frageText = "Eine Ware, die vorher " + zahlText(G) + " € kostete, wird nun für " +
                    zahlText(N) + " € angeboten. Um wie viel Prozent wurde die Ware " + vergleich +
                    "?";
  frage.sollWert = p;

  blatt.blattLeeren();
  blatt.schreibeAbsatz("Die Bezugsgröße, also der Grundwert, ist " + zahlText(G) + " €.");
  // The larger price comes first, so the difference is the positive amount B.
  const Real6 hoeher = s > 0 ? N : G;
  const Real6 niedriger = s > 0 ? G : N;
  blatt.schreibeAbsatz("Die Änderung beträgt " + zahlText(hoeher) + " € - " + zahlText(niedriger) +
                       " € = " + zahlText(B) + " €");
  schreibeAnteilsweg(blatt, zahlText(B) + "/" + zahlText(G), p);
  blatt.schreibeAbsatz(realText(N) + " : " + realText(G) + " = " + realText((s * p) * 0.01L + 1) +
                       " = 1" + vorzeichen + realText(p * 0.01L));
  return frage;
}
