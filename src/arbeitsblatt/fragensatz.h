// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "arbeitsblatt/aufgabenliste.h"
#include "arbeitsblatt/auftrag.h"

// The questions of one worksheet: the test number it carries and its questions, with their
// draws.
struct Blattsatz {
  int nummer = 0;
  QList<Aufgabe> aufgaben;
};

// The questions of a class set, drawn once. The pupils' sheets, the answer keys and the results
// table are all laid out from this one set, so they cannot disagree, and nothing is drawn twice.
struct Fragensatz {
  QList<Blattsatz> blaetter;
};

Fragensatz zieheFragensatz(const Auftrag& auftrag);
