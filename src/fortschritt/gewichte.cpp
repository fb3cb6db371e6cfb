// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/gewichte.h"

#include <algorithm>

// Turns levels into weights and draws a question type by them. A type code leads to its area, the
// area's level to a weight, and the weights become stretches of one random draw.
int gewicht(Stufe stufe) {
  switch (stufe) {
    case Stufe::neu:
      return 3;
    case Stufe::angefangen:
      return 4;
    case Stufe::sicher:
      return 2;
    case Stufe::gemeistert:
      return 1;
  }
  return 1;
}

QList<int> gewichte(const QList<int>& typen, const QList<Stufe>& stufen) {
  QList<int> liste;
  liste.reserve(typen.size());
  for (const int typ : typen) {
    const int bereich = bereichVon(typ);
    // An area beyond the end of `stufen` also falls back to neu.
    liste.append(gewicht(bereich >= 0 ? stufen.value(bereich, Stufe::neu) : Stufe::neu));
  }
  return liste;
}

int gewichteterTyp(const QList<int>& typen, const QList<int>& gewichte, Zufallsquelle& zufall) {
  if (typen.isEmpty()) {
    return 1;
  }
  QList<int> wirksam;
  int summe = 0;
  for (qsizetype i = 0; i < typen.size(); ++i) {
    // A type without an entry in `gewichte` gets 0.
    wirksam.append(std::max(gewichte.value(i, 0), 0));
    summe += wirksam.last();
  }
  if (summe == 0) {
    wirksam.fill(1);
    summe = static_cast<int>(wirksam.size());
  }
  int zug = zufall.random(summe);
  for (qsizetype i = 0; i < typen.size(); ++i) {
    // With weights 3, 4, 2 a draw of 5 passes the first type, leaving 2, and picks the second.
    if (zug < wirksam[i]) {
      return typen[i];
    }
    zug -= wirksam[i];
  }
  return typen.last();  // only a source drawing outside 0..n-1 gets here
}
