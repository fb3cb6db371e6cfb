// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "sheet/realtext.h"

// Checks the text form of a number: a comma as decimal sign, at most nine significant digits
// without trailing zeros, and an E form outside a middle range.
class TestRealText : public QObject {
  Q_OBJECT

 private slots:
  void text_data() {
    QTest::addColumn<long double>("wert");
    QTest::addColumn<int>("breite");
    QTest::addColumn<QString>("text");

    QTest::newRow("37,5") << 37.5L << 1 << "37,5";
    QTest::newRow("100") << 100.0L << 1 << "100";
    QTest::newRow("1") << 1.0L << 1 << "1";
    QTest::newRow("null") << 0.0L << 1 << "0";
    // Digits count from the first one that is not zero, so the leading 0 is not among the nine.
    QTest::newRow("ein Drittel") << 1.0L / 3 << 1 << "0,333333333";
    QTest::newRow("neun Stellen, gerundet") << 1234567.891L << 1 << "1234567,89";
    QTest::newRow("ein Zehntel als Real6") << 0.1L << 1 << "0,1";
    QTest::newRow("negativ") << -2.5L << 1 << "-2,5";
    // Zeros are dropped after the comma, but those before it carry the value and stay.
    QTest::newRow("Nullen vor dem Komma") << 1200.0L << 1 << "1200";
    QTest::newRow("neun Stellen vor dem Komma") << 123456789.0L << 1 << "123456789";

    // A tenth digit of exactly 5 rounds up, not to the even neighbour.
    QTest::newRow("Patt rundet auf") << 123456788.5L << 1 << "123456789";
    QTest::newRow("Patt negativ") << -123456788.5L << 1 << "-123456789";
    QTest::newRow("Patt in der E-Form") << 1000000005.0L << 1 << "1,00000001E9";
    QTest::newRow("knapp unter Patt") << 1000000004.9L << 1 << "1E9";
    // The tenth digit, 6, rounds the nine nines up, and the carry runs through to a new leading 1.
    QTest::newRow("Uebertrag ueber alle Stellen") << 99999999.96875L << 1 << "100000000";

    // The form is chosen after rounding: the value is below 10^9, but its nine digits round up to
    // it.
    QTest::newRow("aufgerundet zu 10^9") << 999999999.7L << 1 << "1E9";
    QTest::newRow("10^9") << 1e9L << 1 << "1E9";
    QTest::newRow("zehn Stellen") << 1234567890.0L << 1 << "1,23456789E9";
    QTest::newRow("1,5E10") << 1.5e10L << 1 << "1,5E10";
    QTest::newRow("1E38") << 1e38L << 1 << "1E38";
    QTest::newRow("0,05") << 0.05L << 1 << "0,05";
    // The smallest power of ten still written out; 2E-5 already takes the E form.
    QTest::newRow("0,0001") << 1e-4L << 1 << "0,0001";
    QTest::newRow("0,00012345") << 0.00012345L << 1 << "0,00012345";
    QTest::newRow("2E-5") << 2e-5L << 1 << "2E-5";
    QTest::newRow("1E-5") << 1e-5L << 1 << "1E-5";
    QTest::newRow("negative E-Form") << -1.23456789e-20L << 1 << "-1,23456789E-20";

    // The width is a minimum, filled with blanks on the left: four characters get six blanks.
    QTest::newRow("Breite 10") << 37.5L << 10 << "      37,5";
    QTest::newRow("Breite 10 negativ") << -2.5L << 10 << "      -2,5";
    QTest::newRow("Breite 10 null") << 0.0L << 10 << "         0";
    QTest::newRow("Breite 10 genau voll") << 1234567.89L << 10 << "1234567,89";
    // Twelve characters stay whole although ten were asked for.
    QTest::newRow("Breite 10 zu lang, nie gekuerzt") << 1234567890.0L << 10 << "1,23456789E9";
  }
  void text() {
    QFETCH(long double, wert);
    QFETCH(int, breite);
    QFETCH(QString, text);
    QCOMPARE(realText(wert, breite), text);
  }
};

QTEST_APPLESS_MAIN(TestRealText)
#include "test_realtext.moc"
