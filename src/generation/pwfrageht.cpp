// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <cstdlib>

#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

Frage PWfrageHT(Zufallsquelle& zufall, Blatt& blatt) {
  const Real6 P = zufallsWert(zufall, 3) * 10.0L;
  int q = ganzerProzentsatz(zufall);
  QString richtung = "erhöht";
  QString vorzeichen = " + ";
  if (zufall.random(2) == 1) {
    q = -q;
    richtung = "gesenkt";
    vorzeichen = " - ";
  }
  const int betrag = std::abs(q);

  Frage frage;
  frage.frageText = "Ein Preis von " + zahlText(P) + "€ wurde um " + QString::number(betrag) +
                    " % " + richtung + ". Wie viel € beträgt er jetzt?";
  frage.sollWert = (P * 0.01L) * (100 + q);

  blatt.blattLeeren();
  blatt.dreisatz("%", "€", 100.0L, P, betrag);
  // The change in euros is the rule of three's result, written again in the sentence.
  blatt.schreibeAbsatz("Der " + richtung + "e Wert ist dann  " + realText(P) + "€ " + vorzeichen +
                       realText((P * betrag) * 0.01L) + "€  = " + realText(frage.sollWert) + "€");
  blatt.rechnerHinweis();
  // The factor keeps the sign of q, so a cut shows a factor below 1.
  blatt.schreibeAbsatz(realText(P) + " · " + realText(q * 0.01L + 1) + " = " +
                       realText(frage.sollWert));
  return frage;
}
