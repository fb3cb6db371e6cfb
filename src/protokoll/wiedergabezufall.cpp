// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "protokoll/wiedergabezufall.h"

#include <string>

// Checks that a draw is left and that its n matches before moving on, so a throw leaves naechster_
// and uebrig() as they were.
int Wiedergabezufall::random(int n) {
  if (naechster_ >= zuege_.size()) {
    throw WiedergabeFehler("Wiedergabe: kein Zug mehr für Random(" + std::to_string(n) + ")");
  }
  const auto [aufgezeichnetesN, wert] = zuege_[naechster_];
  if (aufgezeichnetesN != n) {
    throw WiedergabeFehler("Wiedergabe: Random(" + std::to_string(n) + ") statt Random(" +
                           std::to_string(aufgezeichnetesN) + ")");
  }
  ++naechster_;
  return wert;
}
