// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "moodle/varianten.h"

#include <QSet>

#include "generation/fragetypen.h"
#include "moodle/antwortwert.h"
#include "sheet/blatt.h"

namespace {

// Twenty draws per wanted question: every real type has over 600 different questions, so at
// 200 per type a repeat is redrawn a few times at most, while a type with only a handful of
// questions stops soon.
constexpr int versucheJeFrage = 20;

// Drawing only the questions needs no picture; the solutions are drawn later, once each.
class LeereFlaeche : public Zeichenflaeche {
 public:
  void fillRect(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) override {}
  void drawText(int /*x*/, int /*y*/, const QString& /*text*/) override {}
  int textWidth(const QString& /*text*/) override { return 0; }
  void moveTo(int /*x*/, int /*y*/) override {}
  void lineTo(int /*x*/, int /*y*/) override {}
  void setFontName(const QString& /*name*/) override {}
};

// Numbers go up to 999 999 and types up to 7, so this stays far inside an int and no two
// (number, type) pairs share a seed.
int saat(int nummer, int typ) {
  return nummer * (letzterTyp + 1) + typ;
}

}  // namespace

QList<Variante> zieheVarianten(int nummer, int typ, int anzahl, Generator generator) {
  QList<Variante> varianten;
  varianten.reserve(anzahl);
  QSet<QString> schonGezogen;
  Testnummerzufall zufall(saat(nummer, typ));
  LeereFlaeche flaeche;
  Blatt blatt(flaeche);
  for (int versuch = 0; versuch < anzahl * versucheJeFrage && varianten.size() < anzahl;
       ++versuch) {
    const Testnummerzufall vorher = zufall;
    const Frage frage = generator(zufall, blatt);
    // The text names every drawn quantity, so the same text is the same question.
    if (schonGezogen.contains(frage.frageText) || antwortwert(frage.sollWert).wert == u"0") {
      continue;
    }
    schonGezogen.insert(frage.frageText);
    varianten.append({typ, generator, frage, vorher});
  }
  return varianten;
}

QString zeichneLoesungsweg(const Variante& variante, Zeichenflaeche& flaeche) {
  Testnummerzufall zufall = variante.vorher;
  Blatt blatt(flaeche);
  variante.generator(zufall, blatt);
  return blatt.inWorten();
}
