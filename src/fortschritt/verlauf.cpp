// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/verlauf.h"

#include <QMap>
#include <cmath>

#include "protokoll/zusammenfassung.h"

QList<QList<Tageswert>> verlauf(const QList<Antwort>& antworten) {
  // The answers come oldest first, but a clock set back or a journey across time zones can
  // put a day out of order; the map sorts.
  QList<QMap<QDate, Tageswert>> jeBereich(bereiche().size());
  for (const Antwort& antwort : antworten) {
    const int bereich = bereichVon(antwort.typ);
    if (bereich < 0 || !antwort.beurteilt()) {
      continue;
    }
    const QDate tag = antwort.zeitpunkt.date();
    Tageswert& wert = jeBereich[bereich][tag];
    wert.tag = tag;
    ++wert.gezaehlt;
    wert.richtig += antwort.richtig() ? 1 : 0;
  }
  QList<QList<Tageswert>> ergebnis;
  for (const QMap<QDate, Tageswert>& tage : jeBereich) {
    ergebnis.append(tage.values());
  }
  return ergebnis;
}

QHash<int, Testergebnis> ergebnisJeTest(const QList<Antwort>& antworten) {
  QHash<int, Testergebnis> ergebnisse;
  for (const Antwort& antwort : antworten) {
    Testergebnis& ergebnis = ergebnisse[antwort.testId];
    ergebnis.richtig += antwort.richtig() ? 1 : 0;
    ergebnis.gezaehlt += antwort.bewertung != Bewertung::offen ? 1 : 0;
  }
  return ergebnisse;
}

QString anteilText(int richtig, int gezaehlt) {
  if (gezaehlt == 0) {
    return QStringLiteral("–");
  }
  return QStringLiteral("%1 von %2 (%3 %)")
      .arg(richtig)
      .arg(gezaehlt)
      .arg(std::lround(100.0 * richtig / gezaehlt));
}
