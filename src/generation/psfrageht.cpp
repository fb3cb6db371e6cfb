// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <cmath>

#include "generation/anteilsweg.h"
#include "generation/fragearten.h"
#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

Groessen zieheProzentsatzHT(Zufallsquelle& zufall) {
  Groessen g;
  g.typ = 7;
  g.grundwert = zufallsWert(zufall, 3) * 10.0L;
  const int p = ganzerProzentsatz(zufall);
  g.prozentsatz = p;
  g.senkung = zufall.random(2) == 1;
  const int s = g.senkung ? -1 : 1;
  const Real6 A = (g.grundwert * 0.01L) * (s * p);
  g.prozentwert = std::fabs(static_cast<long double>(A));
  // The new price is always formed afresh from the stored G and A, so it is the same Real6
  // wherever it appears.
  g.neuerPreis = g.grundwert + A;
  g.sollWert = p;
  return g;
}

Frage stelleProzentsatzHT(const Groessen& g, Blatt& blatt) {
  const Real6 G = g.grundwert;
  const Real6 B = g.prozentwert;
  const Real6 N = g.neuerPreis;
  const int p = static_cast<int>(g.prozentsatz);
  const int s = g.senkung ? -1 : 1;
  const QString vergleich = g.senkung ? "billiger" : "teurer";
  const QString vorzeichen = g.senkung ? " - " : " + ";

  Frage frage;
  frage.frageText = "Eine Ware, die vorher " + zahlText(G) + " € kostete, wird nun für " +
                    zahlText(N) + " € angeboten. Um wie viel Prozent wurde die Ware " + vergleich +
                    "?";
  frage.sollWert = g.sollWert;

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

Frage PSfrageHT(Zufallsquelle& zufall, Blatt& blatt) {
  return stelleProzentsatzHT(zieheProzentsatzHT(zufall), blatt);
}
