// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/fragetypen.h"

#include <array>
#include <cstddef>

// Finds the generator by position, code 1 at index 0, so the table must keep the generators in
// ascending order of type code.
Generator generatorFuer(int typ) {
  static constexpr std::array<Generator, letzterTyp> generatoren = {
      PWfrage, PWfrageHT, PWfrageS, GWfrage, GWFrageHT, PSfrage, PSfrageHT};
  if (typ < ersterTyp || typ > letzterTyp) {
    return nullptr;
  }
  return generatoren.at(static_cast<std::size_t>(typ - ersterTyp));
}
