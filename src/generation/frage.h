// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "generation/zufallsquelle.h"
#include "sheet/blatt.h"
#include "sheet/real6.h"

// What a generator hands back; its worked solution it has already written on the sheet.
struct Frage {
  QString frageText;
  Real6 sollWert;
};

// Every generator draws its quantities from the random source, clears the sheet and writes the
// whole worked solution on it, and returns the question.
using Generator = Frage (*)(Zufallsquelle& zufall, Blatt& blatt);
