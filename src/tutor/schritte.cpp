// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "tutor/schritte.h"

#include <QStringList>
#include <cmath>

#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"
#include "tutor/betragtext.h"

namespace {

// The worked solution in words, line by line, written from the quantities as the drill writes
// it; each step reveals one of these lines.
QStringList loesungszeilen(const Groessen& g) {
  // The surface just records the drawing, so the question can be written out here without showing
  // anything. The order of the resulting lines is what the line numbers in schritteFuer count on.
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  stelleFrage(g, blatt);
  return blatt.inWorten().split(u'\n');
}

QString entspricht(long double satz) {
  return QStringLiteral("Was entspricht ") + satzText(satz) + QStringLiteral(" %?");
}

QString euro(Real6 betrag) {
  return betragText(betrag) + QStringLiteral(" €");
}

}  // namespace

QList<Schritt> schritteFuer(const Groessen& g) {
  const long double G = g.grundwert;
  const long double p = g.prozentsatz;
  const long double W = g.prozentwert;
  const long double N = g.neuerPreis;
  const bool senkung = g.senkung;
  const long double neuerSatz = 100 + (senkung ? -p : p);
  const QString plusMinus = senkung ? QStringLiteral(" - ") : QStringLiteral(" + ");

  // Tested before the question is written out, and it leaves kind 7 as the sole case for the
  // default below.
  if (g.typ < 1 || g.typ > 7) {
    return {};
  }
  const QStringList z = loesungszeilen(g);
  // value() gives an empty string past the last line, where at() would be out of range.
  const auto zeile = [&z](qsizetype i) { return z.value(i); };

  // The rule of three's rows as the sheet's block computes them: b, b / a, b / a * c.
  const auto dreisatz = [&](long double a, long double b, long double c, qsizetype ersteZeile) {
    // For 25 % of 200 the values are 200, 2 and 50, with three lines from ersteZeile on.
    return QList<Schritt>{{entspricht(a), b, zeile(ersteZeile)},
                          {entspricht(1), b / a, zeile(ersteZeile + 1)},
                          {entspricht(c), b / a * c, zeile(ersteZeile + 2)}};
  };
  // For 50 € of 200 € the values are 0.25 and 25; the rate is computed afresh and not from the
  // rounded share.
  const auto anteil = [&](qsizetype ersteZeile) {
    return QList<Schritt>{
        {euro(g.prozentwert) + QStringLiteral(" : ") + euro(g.grundwert) + QStringLiteral(" = ?"),
         W / G, zeile(ersteZeile)},
        {QStringLiteral("Wie viel Prozent sind ") + euro(g.prozentwert) + QStringLiteral(" von ") +
             euro(g.grundwert) + QLatin1Char('?'),
         W / G * 100, zeile(ersteZeile + 1)}};
  };
  const Schritt grundwert{entspricht(100), G, zeile(0)};

  switch (g.typ) {
    case 1:
    case 3:
      return dreisatz(100, G, p, 0);
    case 2: {
      QList<Schritt> schritte = dreisatz(100, G, p, 0);
      const long double aenderung = schritte.last().wert;
      schritte.append({euro(g.grundwert) + plusMinus + euro(aenderung) + QStringLiteral(" = ?"),
                       G + (senkung ? -aenderung : aenderung), zeile(3)});
      return schritte;
    }
    case 4:
      // Here the known rate comes first and 100 % last: 30 € as 20 % gives 30, 1.5 and 150.
      return dreisatz(p, W, 100, 0);
    case 5:
      return QList<Schritt>{
                 {QStringLiteral("100 %") + plusMinus + satzText(p) + QStringLiteral(" % = ?"),
                  neuerSatz, zeile(0)}} +
             dreisatz(neuerSatz, N, 100, 1);
    case 6:
      return QList<Schritt>{grundwert} + anteil(2);
    default:
      return QList<Schritt>{{QStringLiteral("Um wie viel € hat sich der Preis geändert?"),
                             std::fabs(N - G), zeile(1)},
                            grundwert} +
             anteil(2);
  }
}
