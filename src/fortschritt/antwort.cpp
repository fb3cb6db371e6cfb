// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/antwort.h"

#include "protokoll/zusammenfassung.h"

// Copies the question back into an Eintrag, leaving its other fields at their defaults, and finds
// the area of a type code by searching bereiche() in order.
Eintrag Antwort::alsEintrag() const {
  Eintrag eintrag;
  eintrag.nummer = nummer;
  eintrag.typ = typ;
  eintrag.frage = frage;
  eintrag.zuege = zuege;
  eintrag.sollWert = sollWert;
  return eintrag;
}

int bereichVon(int typ) {
  const QList<Bereich>& liste = bereiche();
  for (qsizetype i = 0; i < liste.size(); ++i) {
    if (liste[i].typen.contains(typ)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
