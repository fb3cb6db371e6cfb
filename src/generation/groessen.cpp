// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "generation/groessen.h"

#include <array>
#include <cstddef>

#include "generation/fragearten.h"
#include "generation/fragetypen.h"

namespace {

// Sends both halves of a question, the draws and the writing, through one table of function pairs.
// zieheGroessen picks the pair by the code it is given, stelleFrage by the typ stored in the
// quantities, so each ziehe function must set typ to its own code.
struct Art {
  Groessen (*ziehe)(Zufallsquelle&);
  Frage (*stelle)(const Groessen&, Blatt&);
};

// The position is the type code minus one, so reordering entries would pair codes with the wrong
// questions.
const std::array<Art, letzterTyp> arten = {{
    {zieheProzentwert, stelleProzentwert},
    {zieheProzentwertHT, stelleProzentwertHT},
    {zieheProzentwertS, stelleProzentwertS},
    {zieheGrundwert, stelleGrundwert},
    {zieheGrundwertHT, stelleGrundwertHT},
    {zieheProzentsatz, stelleProzentsatz},
    {zieheProzentsatzHT, stelleProzentsatzHT},
}};

const Art* artFuer(int typ) {
  if (typ < ersterTyp || typ > letzterTyp) {
    return nullptr;
  }
  return &arten.at(static_cast<std::size_t>(typ - ersterTyp));
}

}  // namespace

std::optional<Groessen> zieheGroessen(int typ, Zufallsquelle& zufall) {
  const Art* art = artFuer(typ);
  if (art == nullptr) {
    return std::nullopt;
  }
  return art->ziehe(zufall);
}

Frage stelleFrage(const Groessen& groessen, Blatt& blatt) {
  const Art* art = artFuer(groessen.typ);
  if (art == nullptr) {
    return {};
  }
  return art->stelle(groessen, blatt);
}
