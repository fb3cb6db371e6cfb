// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "sheet/dreisatz.h"

#include "sheet/blatt.h"
#include "sheet/bruch.h"
#include "sheet/realtext.h"
#include "sheet/vorlesetext.h"

namespace {

constexpr int zeilenabstand = 32;
constexpr int weiteLuecke = 20;  // after the quantities and after "- entspricht -"
constexpr int engeLuecke = 3;    // before the unit and before the result
constexpr int blockHoehe = 96;

}  // namespace

void dreierSpalte(Zeichenflaeche& flaeche, int& x, int y, const QString& erster,
                  const QString& zweiter, const QString& dritter) {
  const int wa = bruchBreite(flaeche, erster);
  const int wb = bruchBreite(flaeche, zweiter);
  const int wc = bruchBreite(flaeche, dritter);
  const int m = groesser(groesser(wa, wb), wc);
  flaeche.leseReihe(0);
  zeichneBruch(flaeche, x + m - wa, y, erster);
  flaeche.leseReihe(1);
  zeichneBruch(flaeche, x + m - wb, y + zeilenabstand, zweiter);
  flaeche.leseReihe(2);
  zeichneBruch(flaeche, x + m - wc, y + 2 * zeilenabstand, dritter);
  x += m;
}

void Blatt::dreisatz(const QString& linkeEinheit, const QString& rechteEinheit, Real6 a, Real6 b,
                     Real6 c) {
  // The block is laid out from copies; the cursor moves only once it is complete.
  int x = posX;
  const int y = posY;
  const QString links = QLatin1Char(' ') + linkeEinheit;
  const QString rechts = QLatin1Char(' ') + rechteEinheit;
  const QString ta = realText(a);
  const QString tb = realText(b);
  const QString tc = realText(c);
  const QString entspricht = QStringLiteral("- entspricht -");

  // The three rows' quantities; drawn column by column, read row by row.
  const QString linksOben = ta + links;
  const QString linksMitte = realText(1) + links;
  const QString linksUnten = tc + links;
  const QString wertOben = tb;
  const QString wertMitte = tb + QLatin1Char('/') + ta;
  const QString wertUnten = tb + QStringLiteral(" · ") + tc + QLatin1Char('/') + ta;

  dreierSpalte(flaeche_, x, y, linksOben, linksMitte, linksUnten);
  x += weiteLuecke;
  dreierSpalte(flaeche_, x, y, entspricht, entspricht, entspricht);
  x += weiteLuecke;
  dreierSpalte(flaeche_, x, y, wertOben, wertMitte, wertUnten);
  x += engeLuecke;
  dreierSpalte(flaeche_, x, y, rechts, rechts, rechts);

  // With a = 0 there is no result to state; the rows above still stand.
  QString ergebnisText;
  if (static_cast<long double>(a) != 0) {
    const Real6 ergebnis = static_cast<long double>(b) / a * c;
    ergebnisText = QStringLiteral("  =  ") + realText(ergebnis) + QLatin1Char(' ') + rechts;
    flaeche_.leseReihe(2);
    flaeche_.drawText(x + engeLuecke, y + 2 * zeilenabstand, ergebnisText);
  }
  flaeche_.leseReihe(-1);

  // Read row by row, as the block means it: "100 % entspricht 3000 €".
  beendeZeile();
  const auto reihe = [&](const QString& links, const QString& rechts) {
    sage(bruchGesprochen(links) + QStringLiteral(" entspricht ") + bruchGesprochen(rechts));
  };
  reihe(linksOben, wertOben + rechts);
  beendeZeile();
  reihe(linksMitte, wertMitte + rechts);
  beendeZeile();
  reihe(linksUnten, wertUnten + rechts);
  sage(gesprochen(ergebnisText));
  beendeZeile();

  posX = linkerRand;
  posY = y + blockHoehe;
}
