// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/aufgabenarten.h"

#include "generation/fragetypen.h"

// mitHT adds a type only beside a kind that is switched on; nurEinfach leaves out type 3 alone.
QList<int> typenliste(const Aufgabenarten& arten) {
  QList<int> typen;
  if (arten.mitPW) {
    typen << 1;
    if (arten.mitHT) {
      typen << 2;
    }
    if (!arten.nurEinfach) {
      typen << 3;
    }
  }
  if (arten.mitGW) {
    typen << 4;
    if (arten.mitHT) {
      typen << 5;
    }
  }
  if (arten.mitPS) {
    typen << 6;
    if (arten.mitHT) {
      typen << 7;
    }
  }
  // With mitHT alone, or nothing chosen, type 1 steps in, because naechsterTyp() needs at least
  // one entry to draw from.
  if (typen.isEmpty()) {
    typen << 1;
  }
  return typen;
}

int naechsterTyp(const QList<int>& typen, Zufallsquelle& zufall) {
  return typen.at(zufall.random(static_cast<int>(typen.size())));
}

// The type is drawn first, then the generator draws from the same `zufall`; changing that order
// changes the questions a given sequence yields.
Frage naechsteFrage(const QList<int>& typen, Zufallsquelle& zufall, Blatt& blatt) {
  return generatorFuer(naechsterTyp(typen, zufall))(zufall, blatt);
}
