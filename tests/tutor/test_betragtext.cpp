// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>
#include <cmath>

#include "generation/zahltext.h"
#include "sheet/realtext.h"
#include "tutor/betragtext.h"

// The hints write whole amounts straight from their digits; the text must be the program's own:
// the question's format for amounts, the sheet's for rates, and nothing cut from an amount with
// decimals.
class TestBetragtext : public QObject {
  Q_OBJECT

 private slots:
  void wieDasProgramm() {
    QList<long double> werte = {0, 0.1L, 0.5L, 1, 9.5L, 12.5L, 999, 999.99L, 1e9L - 1, 1e9L};
    for (long double x = 1; x < 1e9L; x *= 7) {
      for (const long double w : {x, std::trunc(x) * 10, x + 0.25L}) {
        werte.append(w);
      }
    }
    for (const long double x : werte) {
      const Real6 wert = x;
      const QString erwartet = x < 1000 || std::trunc(x) == x ? zahlText(wert) : realText(wert);
      QCOMPARE(betragText(wert), erwartet);
      QCOMPARE(satzText(wert), realText(wert));
    }
  }

  void beispiele() {
    QCOMPARE(betragText(2000), QStringLiteral("2 000"));
    QCOMPARE(betragText(90000000), QStringLiteral("90 000 000"));
    QCOMPARE(betragText(4285.5L), QStringLiteral("4285,5"));
    QCOMPARE(satzText(0.4L), QStringLiteral("0,4"));
    QCOMPARE(satzText(130), QStringLiteral("130"));
  }
};

QTEST_MAIN(TestBetragtext)
#include "test_betragtext.moc"
