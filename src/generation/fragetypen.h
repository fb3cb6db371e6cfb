// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/frage.h"

Frage PWfrage(Zufallsquelle& zufall, Blatt& blatt);    // type 1
Frage PWfrageHT(Zufallsquelle& zufall, Blatt& blatt);  // type 2
Frage PWfrageS(Zufallsquelle& zufall, Blatt& blatt);   // type 3
Frage GWfrage(Zufallsquelle& zufall, Blatt& blatt);    // type 4
Frage GWFrageHT(Zufallsquelle& zufall, Blatt& blatt);  // type 5
Frage PSfrage(Zufallsquelle& zufall, Blatt& blatt);    // type 6
Frage PSfrageHT(Zufallsquelle& zufall, Blatt& blatt);  // type 7

constexpr int ersterTyp = 1;
constexpr int letzterTyp = 7;

// The generator of a question type code 1..7; nullptr for any other code.
Generator generatorFuer(int typ);
