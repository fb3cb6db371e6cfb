// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/testnummertext.h"

// What a teacher types or pastes for a test number; 0 in the table means "refused".
class TestTestnummertext : public QObject {
  Q_OBJECT

 private slots:
  // The accepted rows spell 4711 with a plain space, a dot, a no-break space and a narrow no-break
  // space between the groups, or with blanks around it. The accepted values run from 1 to 999999;
  // one million is refused in either spelling.
  void liest_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("nummer");
    QTest::newRow("schlicht") << "4711" << 4711;
    QTest::newRow("mit Leerzeichen") << "4 711" << 4711;
    QTest::newRow("mit Punkt") << "4.711" << 4711;
    QTest::newRow("geschützes Leerzeichen") << QStringLiteral("4\u00A0711") << 4711;
    QTest::newRow("schmales Leerzeichen") << QStringLiteral("4\u202F711") << 4711;
    QTest::newRow("Rand aus Leerzeichen") << " 4711\t" << 4711;
    QTest::newRow("kleinste") << "1" << 1;
    QTest::newRow("größte gruppiert") << "999 999" << 999999;
    QTest::newRow("führende Null") << "0042" << 42;
    QTest::newRow("null") << "0" << 0;
    QTest::newRow("leer") << "" << 0;
    QTest::newRow("nur Leerzeichen") << "   " << 0;
    QTest::newRow("Buchstaben") << "abc" << 0;
    QTest::newRow("Ziffern und Buchstaben") << "47a11" << 0;
    QTest::newRow("negativ") << "-5" << 0;
    QTest::newRow("Plus") << "+5" << 0;
    QTest::newRow("eine Million") << "1000000" << 0;
    QTest::newRow("eine Million gruppiert") << "1 000 000" << 0;
    // Length alone is no reason to refuse: leading zeros do not count, so this reads as 1, while
    // the twenty nines below are refused for their value.
    QTest::newRow("sehr lang") << "00000000000000000000000000000000000000000000000000000001" << 1;
    QTest::newRow("zu lang") << "99999999999999999999" << 0;
    QTest::newRow("Dezimalkomma") << "47,11" << 0;
    // A separator has to leave three digits behind it, so 47.11 is refused although 4.711 is read.
    QTest::newRow("Punkt falsch gruppiert") << "47.11" << 0;
    // Both groups have three digits here; what is refused is the change of separator within one
    // number.
    QTest::newRow("gemischte Trenner") << "1.234 567" << 0;
    QTest::newRow("doppeltes Leerzeichen") << "4  711" << 0;
    // QChar::isDigit accepts these characters too, so a check built on it would let them through.
    QTest::newRow("arabisch-indische Ziffern") << QStringLiteral("\u0664\u0667") << 0;
  }

  void liest() {
    QFETCH(QString, text);
    QFETCH(int, nummer);
    QCOMPARE(leseTestnummer(text).value_or(0), nummer);
  }
};

QTEST_MAIN(TestTestnummertext)
#include "test_testnummertext.moc"
