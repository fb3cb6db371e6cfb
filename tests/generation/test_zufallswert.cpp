// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "generation/skriptzufall.h"
#include "generation/zufallswert.h"

using Zuege = QList<std::pair<int, int>>;

// Checks zufallsWert, which builds a number from two draws as (digit + 1) times 10 to the number
// of zeros. One test scripts single pairs of draws and inspects how they were asked for; the other
// runs through every pair, scales the result as the generators do and counts the distinct values.
class TestZufallswert : public QObject {
  Q_OBJECT

 private slots:
  // The script holds the digit less one and then the number of zeros: 2, 4 stands for 3 * 10^4 =
  // 30000, and with n = 8 the top is 9 * 10^8.
  void zieht_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("werte");
    QTest::addColumn<long double>("wert");
    // With n = 0 the second draw is Random(1), always 0, yet it is still made.
    QTest::newRow("n 0: nur die Ziffer") << 0 << QList<int>{4, 0} << 5.0L;
    QTest::newRow("n 0: Ziffer 9") << 0 << QList<int>{8, 0} << 9.0L;
    QTest::newRow("n 3: kleinster") << 3 << QList<int>{0, 0} << 1.0L;
    QTest::newRow("n 3: groesster") << 3 << QList<int>{8, 3} << 9000.0L;
    QTest::newRow("n 8: 3 mal 10^4") << 8 << QList<int>{2, 4} << 30000.0L;
    QTest::newRow("n 8: groesster") << 8 << QList<int>{8, 8} << 900000000.0L;
  }
  void zieht() {
    QFETCH(int, n);
    QFETCH(QList<int>, werte);
    QFETCH(long double, wert);
    SkriptZufall zufall(werte);
    QCOMPARE(static_cast<long double>(zufallsWert(zufall, n)), wert);
    // The digit is drawn first, then the number of zeros.
    QCOMPARE(zufall.zuege(), (Zuege{{9, werte[0]}, {n + 1, werte[1]}}));
    // Nothing may be left of the script, so both scripted draws have been used.
    QCOMPARE(zufall.uebrig(), 0);
  }

  // What the generators make of it: 36 prices from 10 to 90 000, all exact, and 81 Grundwerte
  // from 0.1 to 90 000 000, exact from 1 on and the nearest Real6 below 1.
  void skaliert_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<long double>("faktor");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<long double>("kleinster");
    QTest::addColumn<long double>("groesster");
    QTest::newRow("Preise") << 3 << 10.0L << 36 << 10.0L << 90000.0L;
    // 0.1 has no exact binary form, so the smallest value expected is the one Real6 rounds it to,
    // not 0.1L itself.
    QTest::newRow("Grundwerte") << 8 << 0.1L << 81 << static_cast<long double>(Real6(0.1L))
                                << 90000000.0L;
  }
  void skaliert() {
    QFETCH(int, n);
    QFETCH(long double, faktor);
    QFETCH(int, anzahl);
    QFETCH(long double, kleinster);
    QFETCH(long double, groesster);
    // Duplicates fall together in the set, so its size counts different values: 9 digits times 4
    // powers are 36, and 9 times 9 are 81.
    QSet<double> werte;
    for (int d = 0; d < 9; ++d) {
      for (int k = 0; k <= n; ++k) {
        SkriptZufall zufall({d, k});
        const Real6 wert = zufallsWert(zufall, n) * faktor;
        const long double genau = (d + 1) * std::pow(10.0L, k) * faktor;
        // From 1 on the products are whole numbers, and rounding removes the trace of the inexact
        // factor 0.1. Below 1 come only 0.1 to 0.9, reached with k = 0 and the factor 0.1;
        // rounding would turn them into 0 or 1, so they are compared with the nearest Real6
        // instead.
        if (genau >= 1) {
          QCOMPARE(static_cast<long double>(wert), std::round(genau));
        } else {
          QCOMPARE(static_cast<long double>(wert),
                   static_cast<long double>(Real6((d + 1) / 10.0L)));
        }
        werte.insert(static_cast<double>(static_cast<long double>(wert)));
      }
    }
    QCOMPARE(werte.size(), anzahl);
    QCOMPARE(static_cast<long double>(*std::min_element(werte.begin(), werte.end())), kleinster);
    QCOMPARE(static_cast<long double>(*std::max_element(werte.begin(), werte.end())), groesster);
  }
};

QTEST_APPLESS_MAIN(TestZufallswert)
#include "test_zufallswert.moc"
