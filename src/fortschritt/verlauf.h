// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include "fortschritt/antwort.h"

// How one day went in one area: judged answers (as for the levels) and the right ones.
struct Tageswert {
  QDate tag;
  int richtig = 0;
  int gezaehlt = 0;

  double anteil() const { return gezaehlt > 0 ? double(richtig) / gezaehlt : 0.0; }
  bool operator==(const Tageswert&) const = default;
};

// For a plot: one list per area in the order of bereiche(), each with the calendar days (of
// the pupil's local time) that had a judged answer there, oldest day first.
QList<QList<Tageswert>> verlauf(const QList<Antwort>& antworten);

// How a test went, as the score counts: right answers, and right, wrong and skipped ones.
struct Testergebnis {
  int richtig = 0;
  int gezaehlt = 0;
};

// Per test id, from the answers of its pupil.
QHash<int, Testergebnis> ergebnisJeTest(const QList<Antwort>& antworten);

// A share right as the window says it: "7 von 10 (70 %)", or "–" when nothing counted.
QString anteilText(int richtig, int gezaehlt);
