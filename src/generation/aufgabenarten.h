// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "generation/frage.h"

// The five boxes of the question-type dialog, at their start states.
struct Aufgabenarten {
  bool mitPW = true;
  bool mitGW = false;
  bool mitPS = false;
  bool mitHT = true;
  bool nurEinfach = true;

  bool operator==(const Aufgabenarten&) const = default;
};

// The enabled type codes in ascending order, as the drill builds them from the boxes; with no
// kind chosen, type 1 alone.
QList<int> typenliste(const Aufgabenarten& arten);

// The first draw of a question: its type, from the list.
int naechsterTyp(const QList<int>& typen, Zufallsquelle& zufall);

// One question as the drill makes it: first the type, drawn from the list, then its generator.
Frage naechsteFrage(const QList<int>& typen, Zufallsquelle& zufall, Blatt& blatt);
