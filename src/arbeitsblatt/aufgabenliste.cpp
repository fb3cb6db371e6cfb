// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/aufgabenliste.h"

#include <algorithm>

#include "arbeitsblatt/pdfflaeche.h"
#include "generation/aufgabenarten.h"
#include "generation/fragetypen.h"
#include "sheet/blatt.h"

namespace {

// Replays the draws of a numbered test to list its questions and to measure how far down each
// worked solution reaches, so that a page can be planned before the solution is drawn on it.
constexpr int unterRand = 4;  // below the lowest drawn pixel, so descenders are not cut

}  // namespace

QList<Aufgabe> aufgabenDesTests(int nummer, int anzahl, const QList<int>& typen) {
  QList<Aufgabe> aufgaben;
  aufgaben.reserve(anzahl);
  Testnummerzufall zufall(nummer);
  for (int i = 0; i < anzahl; ++i) {
    const int typ = naechsterTyp(typen, zufall);
    // Copied after the type is drawn and before the generator moves zufall on; zeichneLoesungsweg
    // starts from this state to get the same numbers.
    const Testnummerzufall vorher = zufall;
    PdfFlaeche messung(nullptr, {}, Blatt::hoehe);
    Blatt blatt(messung);
    const Frage frage = generatorFuer(typ)(zufall, blatt);
    aufgaben.append({typ, frage, vorher, std::min(Blatt::hoehe, messung.unterkante() + unterRand)});
  }
  return aufgaben;
}

void zeichneLoesungsweg(const Aufgabe& aufgabe, Zeichenflaeche& flaeche) {
  Testnummerzufall zufall = aufgabe.vorher;
  Blatt blatt(flaeche);
  generatorFuer(aufgabe.typ)(zufall, blatt);
}
