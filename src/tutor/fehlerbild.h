// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "generation/groessen.h"
#include "sheet/real6.h"

// A typical mistake for one question: its code ("ohne-hundert", "kehrwert", ...), the value it
// gives, and a sentence for the pupil that says what was computed and what the question asks.
struct Fehler {
  QString code;
  Real6 wert;
  QString satz;
};

// The typical mistakes of the question's kind in their fixed order, each with the value it
// gives for these quantities; left out are those whose value is the right answer, which would
// be no mistake.
QList<Fehler> fehlertabelle(const Groessen& groessen);

// The first mistake of the table whose value the typed value hits under the drill's own rule;
// nothing for a right answer, and nothing when no mistake fits: never a guess.
std::optional<Fehler> erkenneFehler(const Groessen& groessen, Real6 getippt);
