// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "protokoll/nachspielen.h"

#include "generation/fragetypen.h"
#include "protokoll/wiedergabezufall.h"

// Replays the recorded draws through the generator for the entry's type and compares the outcome
// with the record. The generator works on `blatt` before that check, so even a refused replay may
// have changed it.
std::optional<Frage> spieleNach(const Eintrag& eintrag, Blatt& blatt) {
  const Generator generator = generatorFuer(eintrag.typ);
  if (generator == nullptr || eintrag.zuege.isEmpty()) {
    return std::nullopt;
  }
  Wiedergabezufall zufall(eintrag.zuege.mid(1));
  try {
    Frage frage = generator(zufall, blatt);
    // Leftover draws count as a mismatch even if text and value agree.
    if (zufall.uebrig() != 0 || frage.frageText != eintrag.frage ||
        static_cast<long double>(frage.sollWert) != static_cast<long double>(eintrag.sollWert)) {
      return std::nullopt;
    }
    return frage;
  } catch (const std::exception&) {  // the draws ran out or differ
    return std::nullopt;
  }
}
