// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "protokoll/testprotokoll.h"

#include <algorithm>
#include <iterator>

// Counts and selects entries by their verdict, afresh on each call, so the results follow every
// change to the record.
int Testprotokoll::richtige() const {
  return static_cast<int>(std::ranges::count(eintraege, Bewertung::richtig, &Eintrag::bewertung));
}

int Testprotokoll::gezaehlte() const {
  return static_cast<int>(std::ranges::count_if(eintraege, &Eintrag::gezaehlt));
}

QList<Eintrag> Testprotokoll::nachzuholende() const {
  QList<Eintrag> liste;
  std::ranges::copy_if(eintraege, std::back_inserter(liste), [this](const Eintrag& eintrag) {
    // With the verdicts richtig, falsch, offen, a running test yields only the second entry; once
    // the time has run out, the third joins it.
    return eintrag.nachzuholen() && !wartet(eintrag);
  });
  return liste;
}

QString bewertungName(Bewertung bewertung) {
  switch (bewertung) {
    case Bewertung::richtig:
      return QStringLiteral("richtig");
    case Bewertung::falsch:
      return QStringLiteral("falsch");
    case Bewertung::uebersprungen:
      return QStringLiteral("übersprungen");
    case Bewertung::offen:
      return QStringLiteral("offen");
  }
  // Reached only by a value outside the enumerators.
  return {};
}
