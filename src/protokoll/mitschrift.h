// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <functional>
#include <optional>

#include "protokoll/mitschreibezufall.h"
#include "protokoll/nachholzufall.h"
#include "protokoll/testprotokoll.h"

// Keeps the record of the running test as the drill tells it what happens, and hands the drill
// the questions to ask again first after "Fehler üben".
class Mitschrift {
 public:
  // Milliseconds from any fixed point; tests give a clock they move by hand.
  using Uhr = std::function<qint64()>;
  // Hears of each question the moment its verdict falls (right, wrong, skipped, or left open
  // when the time ran out), with the record as it stands then, so that progress can be kept
  // question by question and nothing is lost when the window closes mid-test.
  using Beobachter = std::function<void(const Testprotokoll&, const Eintrag&)>;
  // Hears when the first question of a new test is on screen: the moment the test begins.
  using Testbeginn = std::function<void(const Testprotokoll&)>;

  Mitschrift();
  void setzeUhr(Uhr uhr) { uhr_ = std::move(uhr); }
  void setzeBeobachter(Beobachter beobachter) { beobachter_ = std::move(beobachter); }
  void setzeTestbeginn(Testbeginn testbeginn) { testbeginn_ = std::move(testbeginn); }
  // Names the typical mistake of a wrong answer (its code, or empty); asked before the
  // observer hears of the verdict, so that the record and the store keep it.
  using Fehlerbild = std::function<QString(const Eintrag&)>;
  void setzeFehlerbild(Fehlerbild fehlerbild) { fehlerbild_ = std::move(fehlerbild); }

  const Testprotokoll& protokoll() const { return protokoll_; }

  // A new test: a new record; questions still waiting to be asked again are dropped.
  void neuerTest(int testSekunden);
  // The number of the test just begun, if it was drawn from one (0: from the clock).
  void setzeTestnummer(int nummer) { protokoll_.testNummer = nummer; }
  // How the test just begun came about.
  void setzeArt(Testart art) { protokoll_.art = art; }
  // These questions come first in the test just begun, in their order; the test is one of
  // practice, of a test's mistakes or of the Fehlerheft's.
  void nachholen(const QList<Eintrag>& fragen, Testart art = Testart::fehler);

  // A question is about to be drawn: the source to draw it from, which records its draws.
  Zufallsquelle& frageBeginnt(Zufallsquelle& quelle);
  // The type to generate: the one drawn, or the recorded one of a question asked again.
  int typ(int gezogen);
  // The question just drawn is on screen as question `nummer`; one left unjudged before it
  // was skipped.
  void gezeigt(int nummer, const QString& frage, Real6 sollWert);
  void beurteilt(const QString& antwort, bool richtig);
  void zeitAbgelaufen();
  // Question `nummer` of this test was worked through step by step: the steps right at the
  // first try ("3/4") join its record, and the observer hears of it again. Its verdict stays.
  void schritteGeuebt(int nummer, const QString& bilanz);

 private:
  // The question on screen, if it waits for its verdict.
  Eintrag* offene();
  void beende(Eintrag& eintrag, Bewertung bewertung);

  Testprotokoll protokoll_;
  Uhr uhr_;
  Beobachter beobachter_;
  Testbeginn testbeginn_;
  Fehlerbild fehlerbild_;
  qint64 gezeigtUm_ = 0;
  QList<Eintrag> nachzuholen_;
  std::optional<Nachholzufall> nachhol_;
  std::optional<Mitschreibezufall> mitschreiben_;
  int typ_ = 0;
};
