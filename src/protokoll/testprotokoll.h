// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "sheet/real6.h"

// How a question of a test ended. Skipped and open questions were not answered: a skipped one
// was left with "weiter" and counts as asked, an open one was on screen when the time ran out
// (or is still on screen) and is not counted.
enum class Bewertung { offen, richtig, falsch, uebersprungen };

// "richtig", "falsch", "übersprungen", "offen": the verdict as the review and the export name it.
QString bewertungName(Bewertung bewertung);

// The draws a question took, as (n, value) of Random(n), the drill's type draw first.
using Zuege = QList<std::pair<int, int>>;

// One question of a test as the pupil met it.
struct Eintrag {
  int nummer = 0;  // the question number of the test, as counted by the score
  int typ = 0;     // question type code 1..7
  QString frage;
  Zuege zuege;
  Real6 sollWert;
  QString antwort;  // as typed when it was judged; empty unless judged
  Bewertung bewertung = Bewertung::offen;
  qint64 millisekunden = -1;  // from showing to judging or leaving it; -1 while it is open
  QString fehlerart;  // the typical mistake a wrong answer gave away ("rest"); empty for none
  QString schritte;   // worked step by step: steps right at the first try ("3/4"); else empty

  bool gezaehlt() const { return bewertung != Bewertung::offen; }
  // Wrong or not answered: what "Fehler üben" asks again.
  bool nachzuholen() const { return bewertung != Bewertung::richtig; }
};

// How a test came about: a new one, "Fehler üben" after a test, from the Fehlerheft, or
// "Gezielt üben" with the weak areas drawn more often.
enum class Testart { neu, fehler, fehlerheft, gezielt };

// The record of one test, in the order the questions were shown.
struct Testprotokoll {
  int testNummer = 0;  // 0: a test drawn from the clock
  Testart art = Testart::neu;
  bool vorbei = false;  // a test read back from the store: over, whatever ended it
  int testSekunden = 0;
  bool zeitAbgelaufen = false;
  QList<Eintrag> eintraege;

  int richtige() const;
  int gezaehlte() const;
  // Questions were shown and the time has not run out yet.
  bool laeuft() const { return !zeitAbgelaufen && !vorbei && !eintraege.isEmpty(); }
  // The question on screen that waits for its answer while the time runs: it is no mistake
  // yet, and its value and worked solution would give the answer away.
  bool wartet(const Eintrag& eintrag) const {
    return eintrag.bewertung == Bewertung::offen && !zeitAbgelaufen && !vorbei;
  }
  // The wrong, skipped and timed-out questions, in their order.
  QList<Eintrag> nachzuholende() const;
};
