// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>
#include <cmath>

#include "sheet/real6.h"

// Pins down how a value is rounded on storing: to 40 significant bits, ties away from zero, too
// small becoming 0 and too large throwing.
class TestReal6 : public QObject {
  Q_OBJECT

 private slots:
  void rundet_data() {
    QTest::addColumn<long double>("wert");
    QTest::addColumn<long double>("gespeichert");
    const long double ulp1 = std::ldexp(1.0L, -39);  // spacing of Real6 values in [1, 2)
    QTest::newRow("exakt") << 2100.0L << 2100.0L;
    QTest::newRow("null") << 0.0L << 0.0L;
    QTest::newRow("unter halb") << 1 + ulp1 * 0.49L << 1.0L;
    QTest::newRow("ueber halb") << 1 + ulp1 * 0.51L << 1 + ulp1;
    // Tells the rule apart from rounding half to even, which would go back to 1 here.
    QTest::newRow("patt rundet auf") << 1 + ulp1 / 2 << 1 + ulp1;
    QTest::newRow("patt ungerade rundet auf") << 1 + ulp1 * 1.5L << 1 + 2 * ulp1;
    QTest::newRow("patt negativ rundet vom Betrag auf") << -(1 + ulp1 / 2) << -(1 + ulp1);
    QTest::newRow("patt zur naechsten Zweierpotenz") << 2 - ulp1 / 4 << 2.0L;
    QTest::newRow("kleinster") << std::ldexp(1.0L, -128) << std::ldexp(1.0L, -128);
    QTest::newRow("zu klein") << std::ldexp(1.0L, -129) << 0.0L;
    QTest::newRow("zu klein negativ") << -std::ldexp(1.0L, -140) << 0.0L;
    // Lies a quarter of a step below the smallest value and is rounded up to it, so the lower
    // limit applies to the rounded value.
    QTest::newRow("rundet auf kleinsten")
        << std::ldexp(1.0L, -128) * (1 - std::ldexp(1.0L, -42)) << std::ldexp(1.0L, -128);
    // Forty one bits: (2^40 - 1) * 2^87.
    QTest::newRow("groesster") << std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87)
                               << std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87);
    QTest::newRow("knapp unter Patt am Rand")
        << std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87) + std::ldexp(1.0L, 85)
        << std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87);
  }
  void rundet() {
    QFETCH(long double, wert);
    QFETCH(long double, gespeichert);
    QCOMPARE(static_cast<long double>(Real6(wert)), gespeichert);
  }

  // The stored tenth times 10 exceeds 1 by 2^-42, an eighth of the step of 2^-39 above 1, so
  // storing the product drops the excess.
  void naechsterZuEinemZehntel() {
    // 0.1 = 0.8 * 2^-3: the 40-bit significand of 0.8 rounds 0xCCCCCCCCCC.CC.. up to ..CD.
    const long double erwartet = std::ldexp(static_cast<long double>(0xCCCCCCCCCDULL), -43);
    QCOMPARE(static_cast<long double>(Real6(0.1L)), erwartet);
    QVERIFY(static_cast<long double>(Real6(0.1L)) > 0.1L);
    // Stored again after a multiplication by 10 it is exactly 1 once more.
    QCOMPARE(static_cast<long double>(Real6(Real6(0.1L) * 10.0L)), 1.0L);
  }

  void ueberlauf_data() {
    QTest::addColumn<long double>("wert");
    // Half a step above the largest value, the tie rounds up to 2^127, which no longer fits.
    QTest::newRow("Patt ueber dem groessten") << std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86);
    QTest::newRow("2^127") << std::ldexp(1.0L, 127);
    QTest::newRow("1e39 negativ") << -1e39L;
    QTest::newRow("unendlich") << static_cast<long double>(INFINITY);
    QTest::newRow("keine Zahl") << static_cast<long double>(NAN);
  }
  void ueberlauf() {
    QFETCH(long double, wert);
    // The braces matter: `Real6(wert);` as a statement would declare a new variable named `wert`
    // and convert nothing.
    QVERIFY_THROWS_EXCEPTION(Real6Ueberlauf, Real6{wert});
  }
};

QTEST_APPLESS_MAIN(TestReal6)
#include "test_real6.moc"
