// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/fragearten.h"
#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

Groessen zieheProzentwertHT(Zufallsquelle& zufall) {
  Groessen g;
  g.typ = 2;
  g.grundwert = zufallsWert(zufall, 3) * 10.0L;
  const int betrag = ganzerProzentsatz(zufall);
  g.senkung = zufall.random(2) == 1;
  const int q = g.senkung ? -betrag : betrag;
  g.prozentsatz = betrag;
  // The change in euros as the sheet's sentence states it.
  g.prozentwert = (g.grundwert * betrag) * 0.01L;
  g.sollWert = (g.grundwert * 0.01L) * (100 + q);
  g.neuerPreis = g.sollWert;
  return g;
}

Frage stelleProzentwertHT(const Groessen& g, Blatt& blatt) {
  const Real6 P = g.grundwert;
  const int betrag = static_cast<int>(g.prozentsatz);
  const int q = g.senkung ? -betrag : betrag;
  const QString richtung = g.senkung ? "gesenkt" : "erhöht";
  const QString vorzeichen = g.senkung ? " - " : " + ";

  Frage frage;
  frage.frageText = "Ein Preis von " + zahlText(P) + "€ wurde um " + QString::number(betrag) +
                    " % " + richtung + ". Wie viel € beträgt er jetzt?";
  frage.sollWert = g.sollWert;

  blatt.blattLeeren();
  blatt.dreisatz("%", "€", 100.0L, P, betrag);
  // The change in euros is the rule of three's result, written again in the sentence.
  blatt.schreibeAbsatz("Der " + richtung + "e Wert ist dann  " + realText(P) + "€ " + vorzeichen +
                       realText(g.prozentwert) + "€  = " + realText(frage.sollWert) + "€");
  blatt.rechnerHinweis();
  // The factor keeps the sign of q, so a cut shows a factor below 1.
  blatt.schreibeAbsatz(realText(P) + " · " + realText(q * 0.01L + 1) + " = " +
                       realText(frage.sollWert));
  return frage;
}

Frage PWfrageHT(Zufallsquelle& zufall, Blatt& blatt) {
  return stelleProzentwertHT(zieheProzentwertHT(zufall), blatt);
}
