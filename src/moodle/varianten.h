// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QList>

#include "generation/frage.h"
#include "generation/testnummerzufall.h"
#include "sheet/zeichenflaeche.h"

// One question of a bank, with the generator and the random state it came from, so that its
// worked solution can be drawn again on any surface.
struct Variante {
  int typ = 0;
  Generator generator = nullptr;
  Frage frage;
  Testnummerzufall vorher{0};
};

// Up to `anzahl` different questions of one type, drawn from the number and the type alone: the
// same bank number gives the same questions on any machine, and each type has its own draws.
// An exact repeat of an earlier question is dropped and drawn anew, up to a bounded number of
// draws, so a generator with few different questions yields fewer than `anzahl`. So is a
// question whose answer is 0 as the bank asks it (rounded to two decimals, "0,1 % von 0,3"):
// 0, a slip of a factor ten and a wrong sign would all count as right.
QList<Variante> zieheVarianten(int nummer, int typ, int anzahl, Generator generator);

// Draws the question's worked solution once more, with the same draws, on the given surface,
// and gives it in words, line by line, as a screen reader reads the solution window.
QString zeichneLoesungsweg(const Variante& variante, Zeichenflaeche& flaeche);
