// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "tutor/aufgezeichnet.h"

#include <exception>

#include "protokoll/wiedergabezufall.h"

std::optional<Groessen> groessenAus(int typ, const Zuege& zuege) {
  if (zuege.isEmpty()) {
    return std::nullopt;
  }
  // A draw no source could have given (a damaged store) is refused before any generator sees it.
  for (const auto& [n, wert] : zuege) {
    if (wert < 0 || wert >= n) {
      return std::nullopt;
    }
  }
  Wiedergabezufall zufall(zuege.mid(1));
  try {
    std::optional<Groessen> groessen = zieheGroessen(typ, zufall);
    if (!groessen || zufall.uebrig() != 0) {
      return std::nullopt;
    }
    return groessen;
  } catch (const std::exception&) {  // the draws ran out or differ
    return std::nullopt;
  }
}

std::optional<Groessen> groessenAus(const Eintrag& eintrag) {
  std::optional<Groessen> groessen = groessenAus(eintrag.typ, eintrag.zuege);
  if (groessen &&
      static_cast<long double>(groessen->sollWert) != static_cast<long double>(eintrag.sollWert)) {
    return std::nullopt;
  }
  return groessen;
}
