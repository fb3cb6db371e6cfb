// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/anteilsweg.h"
#include "generation/fragearten.h"
#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

Groessen zieheProzentsatz(Zufallsquelle& zufall) {
  Groessen g;
  g.typ = 6;
  g.grundwert = zufallsWert(zufall, 3) * 10.0L;
  const int p = ganzerProzentsatz(zufall);
  g.prozentsatz = p;
  g.senkung = zufall.random(2) == 1;
  g.prozentwert = (g.grundwert * 0.01L) * p;
  g.sollWert = p;
  // The question never states the new price; it is kept for what explains the question.
  g.neuerPreis = g.senkung ? g.grundwert - g.prozentwert : g.grundwert + g.prozentwert;
  return g;
}

Frage stelleProzentsatz(const Groessen& g, Blatt& blatt) {
  const Real6 G = g.grundwert;
  const Real6 A = g.prozentwert;
  const int p = static_cast<int>(g.prozentsatz);
  // The direction changes only two words; the amounts and the sheet are the same either way.
  const QString verb = g.senkung ? "gesenkt" : "erhöht";
  const QString vergleich = g.senkung ? "billiger" : "teurer";

  Frage frage;
  frage.frageText = "Eine Ware, die vorher " + zahlText(G) + " € kostete, wurde um " + zahlText(A) +
                    " € im Preis " + verb + ". Um wie viel Prozent wurde die Ware " + vergleich +
                    "?";
  frage.sollWert = g.sollWert;

  blatt.blattLeeren();
  blatt.schreibeAbsatz("Die Bezugsgröße, also der Grundwert, ist " + zahlText(G) + " €.");
  blatt.schreibeAbsatz("Die vorgegebene Änderung beträgt " + zahlText(A) + " €.");
  schreibeAnteilsweg(blatt, zahlText(A) + "/" + zahlText(G), p);
  blatt.schreibeAbsatz(realText(A) + " : " + realText(G) + " = " + realText(p * 0.01L));
  return frage;
}

Frage PSfrage(Zufallsquelle& zufall, Blatt& blatt) {
  return stelleProzentsatz(zieheProzentsatz(zufall), blatt);
}
