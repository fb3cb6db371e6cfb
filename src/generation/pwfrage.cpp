// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <array>

#include "generation/fragearten.h"
#include "generation/fragetypen.h"
#include "generation/ganzerprozentsatz.h"
#include "generation/zahltext.h"
#include "generation/zufallswert.h"
#include "sheet/realtext.h"

namespace {

// The harder rates; the fractional ones are only the nearest Real6, as the question stores them.
const std::array<Real6, 15> schwereSaetze = {85.0L, 15.0L, 95.0L, 25.0L, 75.0L, 11.0L, 99.0L, 12.0L,
                                             98.0L, 0.1L,  0.2L,  0.3L,  0.4L,  0.5L,  1.5L};

// Both types show the same solution: the rule of three from 100 % down to p %, then the
// calculator's one multiplication. W arrives already stored, as the question's answer.
void schreibeProzentwertweg(Blatt& blatt, Real6 G, Real6 p, Real6 W) {
  blatt.blattLeeren();
  blatt.dreisatz("%", "", 100.0L, G, p);
  blatt.rechnerHinweis();
  blatt.schreibeAbsatz(realText(G) + " · " + realText(p * 0.01L) + " = " + realText(W));
}

}  // namespace

Groessen zieheProzentwert(Zufallsquelle& zufall) {
  Groessen g;
  g.typ = 1;
  g.grundwert = zufallsWert(zufall, 8) * 0.1L;
  const int p = ganzerProzentsatz(zufall);
  g.prozentsatz = p;
  g.sollWert = (g.grundwert * 0.01L) * p;
  g.prozentwert = g.sollWert;
  return g;
}

Frage stelleProzentwert(const Groessen& g, Blatt& blatt) {
  const int p = static_cast<int>(g.prozentsatz);
  Frage frage;
  frage.frageText =
      "Wie viel sind " + QString::number(p) + " % von " + zahlText(g.grundwert) + " ?";
  frage.sollWert = g.sollWert;
  schreibeProzentwertweg(blatt, g.grundwert, p, frage.sollWert);
  return frage;
}

Frage PWfrage(Zufallsquelle& zufall, Blatt& blatt) {
  return stelleProzentwert(zieheProzentwert(zufall), blatt);
}

Groessen zieheProzentwertS(Zufallsquelle& zufall) {
  Groessen g;
  g.typ = 3;
  // Here the rate comes first, before the Grundwert.
  g.prozentsatz = schwereSaetze.at(zufall.random(static_cast<int>(schwereSaetze.size())));
  g.grundwert = zufallsWert(zufall, 8) * 0.1L;
  g.sollWert = g.prozentsatz * (g.grundwert * 0.01L);
  g.prozentwert = g.sollWert;
  return g;
}

Frage stelleProzentwertS(const Groessen& g, Blatt& blatt) {
  Frage frage;
  frage.frageText =
      "Wie viel sind " + realText(g.prozentsatz) + " % von " + zahlText(g.grundwert) + " ?";
  frage.sollWert = g.sollWert;
  schreibeProzentwertweg(blatt, g.grundwert, g.prozentsatz, frage.sollWert);
  return frage;
}

Frage PWfrageS(Zufallsquelle& zufall, Blatt& blatt) {
  return stelleProzentwertS(zieheProzentwertS(zufall), blatt);
}
