// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "arbeitsblatt/aufgabenliste.h"

#include <algorithm>

#include "arbeitsblatt/pdfflaeche.h"
#include "generation/aufgabenarten.h"
#include "sheet/blatt.h"

namespace {

constexpr int unterRand = 4;  // below the lowest drawn pixel, so descenders are not cut

}  // namespace

QList<Aufgabe> aufgabenDesTests(int nummer, int anzahl, const QList<int>& typen) {
  QList<Aufgabe> aufgaben;
  aufgaben.reserve(anzahl);
  Testnummerzufall zufall(nummer);
  for (int i = 0; i < anzahl; ++i) {
    const Testnummerzufall vorher = zufall;
    PdfFlaeche messung(nullptr, {}, Blatt::hoehe);
    Blatt blatt(messung);
    const Frage frage = naechsteFrage(typen, zufall, blatt);
    aufgaben.append({frage, vorher, std::min(Blatt::hoehe, messung.unterkante() + unterRand)});
  }
  return aufgaben;
}

void zeichneLoesungsweg(const Aufgabe& aufgabe, const QList<int>& typen, Zeichenflaeche& flaeche) {
  Testnummerzufall zufall = aufgabe.vorher;
  Blatt blatt(flaeche);
  naechsteFrage(typen, zufall, blatt);
}
