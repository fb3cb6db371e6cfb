// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <cstdlib>

#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

// Both Grundwert questions draw the answer first and derive the amount they show from it, so the
// answer is always the whole number drawn, never recomputed from the rounded amount.

Frage GWfrage(Zufallsquelle& zufall, Blatt& blatt) {
  const Real6 G = zufallsWert(zufall, 3) * 10.0L;
  const int q = ganzerProzentsatz(zufall);
  const Real6 W = (G * 0.01L) * q;

  Frage frage;
  frage.frageText = "Brannik hat " + zahlText(W) + " € für Hobbies ausgegeben. Das sind " +
                    QString::number(q) + " % seines Geldes. Wie viel € besaß er also?";
  frage.sollWert = G;

  blatt.blattLeeren();
  blatt.dreisatz("%", "€", q, W, 100.0L);
  blatt.rechnerHinweis();
  blatt.schreibeZeile("Und daher: Bezugsgröße = aktuelle Größe : relativer Anteil");
  blatt.schreibeAbsatz(realText(W) + " : " + realText(q * 0.01L) + " = " +
                       realText(frage.sollWert));
  return frage;
}

Frage GWFrageHT(Zufallsquelle& zufall, Blatt& blatt) {
  const Real6 G = zufallsWert(zufall, 3) * 10.0L;
  int q = ganzerProzentsatz(zufall);
  QString aenderung = "Preiserhöhung";
  QString vorzeichen = " + ";
  QString eigenschaft = "erhöhten";
  if (zufall.random(2) == 1) {
    q = -q;
    aenderung = "Preissenkung";
    vorzeichen = " - ";
    eigenschaft = "verringerten";
  }
  const int betrag = std::abs(q);

  Frage frage;
  frage.sollWert = G;
  const Real6 N = (G * 0.01L) * (100 + q);
  frage.frageText = "Nach einer " + aenderung + " von " + QString::number(betrag) +
                    " % kostet eine Ware " + zahlText(N) +
                    " €. Wie viel € betrug der Preis früher? ";

  blatt.blattLeeren();
  blatt.schreibeAbsatz("Der Prozentsatz zum " + eigenschaft + " Preis ist 100% " + vorzeichen +
                       realText(betrag) + "% = " + realText(100 + q) + "%.");
  blatt.dreisatz("%", "€", 100 + q, N, 100.0L);
  blatt.rechnerHinweis();
  blatt.schreibeZeile("Und daher: Bezugsgröße = aktuelle Größe : relativer Anteil");
  // The factor keeps the sign of q, so a cut shows a factor below 1.
  blatt.schreibeAbsatz(realText(N) + " : " + realText(q * 0.01L + 1) + " = " +
                       realText(frage.sollWert));
  return frage;
}
