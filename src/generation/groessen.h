// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <optional>

#include "generation/frage.h"
#include "generation/zufallsquelle.h"
#include "sheet/real6.h"

// The quantities of one question as its generator draws and derives them. The question text,
// the expected value and the worked solution follow from them alone, so whatever explains a
// question (the tutor) reads them here instead of parsing the text.
struct Groessen {
  int typ = 0;           // question type code 1..7
  Real6 grundwert;       // G: the whole; for a price change the old price
  Real6 prozentsatz;     // p: the rate; for a price change its size, without a sign
  bool senkung = false;  // types 2, 5, 6 and 7: the price went down, not up
  Real6 prozentwert;     // W: the part; for a price change the change in euros, without a sign
  Real6 neuerPreis;      // types 2, 5, 6 and 7: the price after the change; 0 for the others
  Real6 sollWert;        // the right answer
};

// The quantities of a question of this type, taking exactly the draws its generator takes;
// nothing for a code outside 1..7.
std::optional<Groessen> zieheGroessen(int typ, Zufallsquelle& zufall);

// The question of these quantities with its worked solution written on the sheet: what the
// generator of their type hands back for the draws that gave them. An unknown type gives an empty
// question and leaves the sheet as it was.
Frage stelleFrage(const Groessen& groessen, Blatt& blatt);
