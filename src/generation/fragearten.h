// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include "generation/frage.h"
#include "generation/groessen.h"

// Each generator in its two halves: the draws and what follows from them, then the question
// and the sheet written from those quantities alone.
Groessen zieheProzentwert(Zufallsquelle& zufall);  // type 1
Frage stelleProzentwert(const Groessen& groessen, Blatt& blatt);
Groessen zieheProzentwertHT(Zufallsquelle& zufall);  // type 2
Frage stelleProzentwertHT(const Groessen& groessen, Blatt& blatt);
Groessen zieheProzentwertS(Zufallsquelle& zufall);  // type 3
Frage stelleProzentwertS(const Groessen& groessen, Blatt& blatt);
Groessen zieheGrundwert(Zufallsquelle& zufall);  // type 4
Frage stelleGrundwert(const Groessen& groessen, Blatt& blatt);
Groessen zieheGrundwertHT(Zufallsquelle& zufall);  // type 5
Frage stelleGrundwertHT(const Groessen& groessen, Blatt& blatt);
Groessen zieheProzentsatz(Zufallsquelle& zufall);  // type 6
Frage stelleProzentsatz(const Groessen& groessen, Blatt& blatt);
Groessen zieheProzentsatzHT(Zufallsquelle& zufall);  // type 7
Frage stelleProzentsatzHT(const Groessen& groessen, Blatt& blatt);
