// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/skriptzufall.h"

#include <string>

// Checks that a scripted value is left and lies below n before handing it out. Position and record
// advance only after both checks, so after running out the script can be extended with dazu and
// the draw repeated.
int SkriptZufall::random(int n) {
  const auto nummer = std::to_string(zuege_.size() + 1);
  if (naechster_ >= werte_.size()) {
    throw SkriptFehler("zu wenige Züge: Zug " + nummer + " ist Random(" + std::to_string(n) +
                       "), das Skript hat nur " + std::to_string(werte_.size()) + " Werte");
  }
  const int wert = werte_[naechster_];
  if (wert < 0 || wert >= n) {
    throw SkriptFehler("Zug " + nummer + ": Wert " + std::to_string(wert) +
                       " liegt nicht in 0.." + std::to_string(n - 1) + " (Random(" +
                       std::to_string(n) + "))");
  }
  ++naechster_;
  zuege_.append({n, wert});
  return wert;
}
