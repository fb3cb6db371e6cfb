// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>

#include "sheet/real6.h"

// The right answer as Moodle's numerical question reads it. A value with at most two decimals
// is asked exactly; one with more is asked rounded to two decimals, and anything that rounds
// to the same counts.
struct Antwortwert {
  QString wert;      // with a decimal point: "126000", "12.5", "0.13"
  QString toleranz;  // "0" or "0.005"
  bool gerundet = false;

  bool operator==(const Antwortwert&) const = default;
};

// From the value as the program writes it (realText's nine significant digits); a tie rounds
// away from zero, as pupils learn it.
Antwortwert antwortwert(Real6 sollWert);
