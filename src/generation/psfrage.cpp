// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/anteilsweg.h"
#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

Frage PSfrage(Zufallsquelle& zufall, Blatt& blatt) {
  const Real6 G = zufallsWert(zufall, 3) * 10.0L;
  const int p = ganzerProzentsatz(zufall);
  // The direction changes only two words; the amounts and the sheet are the same either way.
  QString verb = "erhöht";
  QString vergleich = "teurer";
  if (zufall.random(2) == 1) {
    verb = "gesenkt";
    vergleich = "billiger";
  }
  const Real6 A = (G * 0.01L) * p;

  Frage frage;
  frage.frageText = "Eine Ware, die vorher " + zahlText(G) + " € kostete, wurde um " + zahlText(A) +
                    " € im Preis " + verb + ". Um wie viel Prozent wurde die Ware " + vergleich +
                    "?";
  frage.sollWert = p;

  blatt.blattLeeren();
  blatt.schreibeAbsatz("Die Bezugsgröße, also der Grundwert, ist " + zahlText(G) + " €.");
  blatt.schreibeAbsatz("Die vorgegebene Änderung beträgt " + zahlText(A) + " €.");
  schreibeAnteilsweg(blatt, zahlText(A) + "/" + zahlText(G), p);
  blatt.schreibeAbsatz(realText(A) + " : " + realText(G) + " = " + realText(p * 0.01L));
  return frage;
}
