// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/fragearten.h"
#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

// Both Grundwert questions draw the answer first and derive the amount they show from it, so the
// answer is always the whole number drawn, never recomputed from the rounded amount.

Groessen zieheGrundwert(Zufallsquelle& zufall) {
  Groessen g;
  g.typ = 4;
  g.grundwert = zufallsWert(zufall, 3) * 10.0L;
  const int q = ganzerProzentsatz(zufall);
  g.prozentsatz = q;
  g.prozentwert = (g.grundwert * 0.01L) * q;
  g.sollWert = g.grundwert;
  return g;
}

Frage stelleGrundwert(const Groessen& g, Blatt& blatt) {
  const Real6 W = g.prozentwert;
  const int q = static_cast<int>(g.prozentsatz);

  Frage frage;
  frage.frageText = "Brannik hat " + zahlText(W) + " € für Hobbies ausgegeben. Das sind " +
                    QString::number(q) + " % seines Geldes. Wie viel € besaß er also?";
  frage.sollWert = g.sollWert;

  blatt.blattLeeren();
  blatt.dreisatz("%", "€", q, W, 100.0L);
  blatt.rechnerHinweis();
  blatt.schreibeZeile("Und daher: Bezugsgröße = aktuelle Größe : relativer Anteil");
  blatt.schreibeAbsatz(realText(W) + " : " + realText(q * 0.01L) + " = " +
                       realText(frage.sollWert));
  return frage;
}

Frage GWfrage(Zufallsquelle& zufall, Blatt& blatt) {
  return stelleGrundwert(zieheGrundwert(zufall), blatt);
}

Groessen zieheGrundwertHT(Zufallsquelle& zufall) {
  Groessen g;
  g.typ = 5;
  g.grundwert = zufallsWert(zufall, 3) * 10.0L;
  const int betrag = ganzerProzentsatz(zufall);
  g.senkung = zufall.random(2) == 1;
  const int q = g.senkung ? -betrag : betrag;
  g.prozentsatz = betrag;
  g.sollWert = g.grundwert;
  g.neuerPreis = (g.grundwert * 0.01L) * (100 + q);
  // Neither the question nor its sheet states the change; it is kept for what explains them.
  g.prozentwert = (g.grundwert * 0.01L) * betrag;
  return g;
}

Frage stelleGrundwertHT(const Groessen& g, Blatt& blatt) {
  const Real6 N = g.neuerPreis;
  const int betrag = static_cast<int>(g.prozentsatz);
  const int q = g.senkung ? -betrag : betrag;
  const QString aenderung = g.senkung ? "Preissenkung" : "Preiserhöhung";
  const QString vorzeichen = g.senkung ? " - " : " + ";
  const QString eigenschaft = g.senkung ? "verringerten" : "erhöhten";

  Frage frage;
  frage.sollWert = g.sollWert;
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

Frage GWFrageHT(Zufallsquelle& zufall, Blatt& blatt) {
  return stelleGrundwertHT(zieheGrundwertHT(zufall), blatt);
}
