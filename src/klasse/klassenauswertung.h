// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "fortschritt/antwort.h"
#include "fortschritt/stufen.h"
#include "klasse/klassendaten.h"

// Where a pupil stands, from that pupil's rows, by the rules of "Fortschritt".
struct Schuelerstand {
  QString name;  // as shown
  int tests = 0;
  int beurteilt = 0;  // judged: right, wrong, skipped, or open when the time ran out
  int richtig = 0;
  QList<Stufe> stufen;  // in the order of bereiche()
  int fehlerheft = 0;
  QDate zuletzt;              // the last day with a row, at the pupil's place
  QString haeufigsterFehler;  // the Fehlerart met most often; empty without one
  int fehlerAnzahl = 0;
};

// An area for the whole class: its judged and right answers, and how many pupils stand at each
// level.
struct Bereichsstand {
  QString name;
  int beurteilt = 0;
  int richtig = 0;
  std::array<int, 4> schuelerJeStufe{};  // by Stufe
};

// A question of a numbered test across the class, from each pupil's first try of that test.
struct Aufgabenstand {
  int nummer = 0;
  QString aufgabe;
  QString richtigWaere;
  int bearbeitet = 0;  // pupils with a judged answer
  int richtig = 0;
  QString falscheAntwort;  // the wrong answer given most often, as read; empty if none
  int falschAnzahl = 0;
};

// A pupil's score in that first try, as the drill counts it: right of right, wrong and skipped.
struct Testergebnis {
  QString name;
  int richtig = 0;
  int gezaehlt = 0;
};

struct Itemanalyse {
  int testNummer = 0;
  QList<Aufgabenstand> aufgaben;   // the hardest first: lowest share right, then by number
  QList<Testergebnis> ergebnisse;  // pupils in the class's order, those who took it
};

struct Klassenuebersicht {
  QList<Schuelerstand> schueler;  // in the order the files named them
  QList<Bereichsstand> bereiche;  // in the order of bereiche()
  std::optional<Itemanalyse> analyse;
};

// A pupil's rows as the progress views read them. The export keeps no draws: a question is
// known by its area's type and its text, which its draws decide, so that the Fehlerheft finds
// it again.
QList<Antwort> antwortenAus(const Schuelerdaten& schueler, const Textvorrat& texte);

Schuelerstand schuelerstand(const Schuelerdaten& schueler, const Textvorrat& texte);

// Everything the overview shows; the item analysis only with a test number, and nothing there
// when no pupil took that test.
Klassenuebersicht werteAus(const Klassendaten& klasse, std::optional<int> testNummer = {});

// The share right in whole percent, rounded half up; 0 without any.
int prozentRichtig(int richtig, int von);
