// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/fragensatz.h"

// Draws the questions of each sheet from that sheet's own number, counting up from the order's: 40
// with three sheets gives 40, 41 and 42.
Fragensatz zieheFragensatz(const Auftrag& auftrag) {
  const QList<int> typen = typenliste(auftrag.arten);
  Fragensatz satz;
  satz.blaetter.reserve(auftrag.klasse);
  for (int k = 0; k < auftrag.klasse; ++k) {
    const int nummer = auftrag.nummer + k;
    satz.blaetter.append({nummer, aufgabenDesTests(nummer, auftrag.aufgaben, typen)});
  }
  return satz;
}
