// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "protokoll/zusammenfassung.h"

#include <cmath>

// Turns the record of a test into lines of text: standZeile() gives the overall score, and
// zusammenfassung() adds the lines around it, matching each entry's type code against this list.
// The order here is the order of the area lines. Each code from 1 to 7 stands in exactly one area,
// so no question is counted twice.
const QList<Bereich>& bereiche() {
  static const QList<Bereich> liste = {
      {QStringLiteral("Prozentwert"), {1, 3}},
      {QStringLiteral("Prozentwert mit Preisänderung"), {2}},
      {QStringLiteral("Grundwert"), {4}},
      {QStringLiteral("Grundwert mit Preisänderung"), {5}},
      {QStringLiteral("Prozentsatz"), {6}},
      {QStringLiteral("Prozentsatz mit Preisänderung"), {7}},
  };
  return liste;
}

QString standZeile(const Testprotokoll& protokoll) {
  const int richtig = protokoll.richtige();
  const int gezaehlt = protokoll.gezaehlte();
  QString stand = QStringLiteral("%1 von %2 richtig").arg(richtig).arg(gezaehlt);
  // Without a counted question the share would divide by zero, so it is left out. 2 of 3 gives
  // 66.67 and shows as 67 %.
  if (gezaehlt > 0) {
    stand += QStringLiteral(" (%1 %)").arg(std::lround(100.0 * richtig / gezaehlt));
  }
  return stand;
}

QStringList zusammenfassung(const Testprotokoll& protokoll) {
  QStringList zeilen;
  if (protokoll.testNummer != 0) {
    zeilen.append(QStringLiteral("Testnummer %1").arg(protokoll.testNummer));
  }
  zeilen.append(standZeile(protokoll));
  // Whole minutes only: 90 seconds show as 1.
  zeilen.append(QStringLiteral("Testlänge: %1 Minuten").arg(protokoll.testSekunden / 60));
  for (const Bereich& bereich : bereiche()) {
    int bereichRichtig = 0;
    int bereichGezaehlt = 0;
    for (const Eintrag& eintrag : protokoll.eintraege) {
      if (bereich.typen.contains(eintrag.typ) && eintrag.gezaehlt()) {
        ++bereichGezaehlt;
        bereichRichtig += eintrag.bewertung == Bewertung::richtig ? 1 : 0;
      }
    }
    if (bereichGezaehlt > 0) {
      zeilen.append(QStringLiteral("%1: %2 von %3 richtig")
                        .arg(bereich.name)
                        .arg(bereichRichtig)
                        .arg(bereichGezaehlt));
    }
  }
  return zeilen;
}
