// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>

#include "tutor/schritte.h"

// A worked solution asked step by step. Each typed step is read and judged as the drill reads
// and judges an answer; a right step, or a second wrong try, goes on to the next step.
class Schrittfolge {
 public:
  enum class Urteil {
    richtig,     // right: on to the next step
    falsch,      // wrong at the first try: the same step again
    aufgeloest,  // wrong again: the step's line is shown, on to the next step
    unlesbar,    // empty or not a number: not a try
    ueberlauf,   // a number too large to hold: not a try, as in the drill
    fertig,      // every step is done; nothing is judged any more
  };
  struct Rueckmeldung {
    Urteil urteil = Urteil::fertig;
    QString meldung;  // the drill's words: "stimmt!", "falsch!" or why the input was not read
    QString zeile;    // when the step is given up: its line of the worked solution
  };

  explicit Schrittfolge(QList<Schritt> schritte) : schritte_(std::move(schritte)) {}

  const QList<Schritt>& schritte() const { return schritte_; }
  // The step now asked, counted from 0; the number of steps once all are done.
  qsizetype aktueller() const { return aktueller_; }
  bool fertig() const { return aktueller_ >= schritte_.size(); }
  // Wrong tries at the step now asked.
  int fehlversuche() const { return fehlversuche_; }

  Rueckmeldung pruefe(const QString& eingabe);

  int richtigBeimErstenVersuch() const { return richtigBeimErsten_; }
  // "3/4": steps right at the first try of all steps.
  QString bilanz() const;

 private:
  QList<Schritt> schritte_;
  qsizetype aktueller_ = 0;
  int fehlversuche_ = 0;
  int richtigBeimErsten_ = 0;
};
