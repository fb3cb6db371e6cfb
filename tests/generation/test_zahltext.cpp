// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/zahltext.h"

class TestZahltext : public QObject {
  Q_OBJECT

 private slots:
  void schreibt_data() {
    QTest::addColumn<long double>("wert");
    QTest::addColumn<QString>("text");
    // Values are stored as Real6 first, as the generators hand them over: 0.1 and 27.9 are not
    // exact and must still come out without stray digits.
    QTest::newRow("ein Zehntel") << 0.1L << "0,1";
    QTest::newRow("unter eins") << 0.5L << "0,5";
    QTest::newRow("Preis nach Senkung") << 27.9L << "27,9";
    QTest::newRow("mit Komma") << 17.1L << "17,1";
    QTest::newRow("knapp unter 1000") << 999.5L << "999,5";
    QTest::newRow("ganz unter 1000") << 600.0L << "600";
    QTest::newRow("1000 gruppiert") << 1000.0L << "1 000";
    QTest::newRow("fuenf Stellen") << 12345.0L << "12 345";
    QTest::newRow("sechs Stellen") << 100000.0L << "100 000";
    QTest::newRow("171 000") << 171000.0L << "171 000";
    QTest::newRow("neun Stellen") << 123456789.0L << "123 456 789";
    QTest::newRow("groesster Grundwert") << 90000000.0L << "90 000 000";
    QTest::newRow("Bruchteil abgeschnitten") << 1234.9L << "1 234";
    QTest::newRow("nicht aufgerundet") << 9999.99L << "9 999";
    QTest::newRow("2^31 - 1") << 2147483647.0L << "2 147 483 647";
    // From 2^31 on the exact whole part is kept rather than wrapped round a 32-bit integer.
    QTest::newRow("2^31") << 2147483648.0L << "2 147 483 648";
    QTest::newRow("ueber 2^32") << 4294967301.5L << "4 294 967 301";
    QTest::newRow("10^12") << 1e12L << "1 000 000 000 000";
    QTest::newRow("2^45") << 35184372088832.0L << "35 184 372 088 832";
  }
  void schreibt() {
    QFETCH(long double, wert);
    QFETCH(QString, text);
    QCOMPARE(zahlText(Real6(wert)), text);
  }
};

QTEST_APPLESS_MAIN(TestZahltext)
#include "test_zahltext.moc"
