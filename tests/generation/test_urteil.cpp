// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/urteil.h"

// The drill's rule for a right answer, which the tutor's matching and steps share: a relative
// tolerance of 10^-10 that takes the expected value with its sign.
class TestUrteil : public QObject {
  Q_OBJECT

 private slots:
  void stimmt_data() {
    QTest::addColumn<double>("getippt");
    QTest::addColumn<double>("soll");
    QTest::addColumn<bool>("richtig");
    QTest::newRow("gleich") << 2100.0 << 2100.0 << true;
    QTest::newRow("knapp innerhalb") << 2100.0000002 << 2100.0 << true;
    QTest::newRow("knapp ausserhalb") << 2100.0000003 << 2100.0 << false;
    QTest::newRow("darunter innerhalb") << 2099.9999998 << 2100.0 << true;
    QTest::newRow("klein") << 0.0001 << 0.0001 << true;
    QTest::newRow("klein daneben") << 0.00010001 << 0.0001 << false;
    QTest::newRow("soll null") << 0.0 << 0.0 << false;
    QTest::newRow("soll negativ") << -80.0 << -80.0 << false;
    QTest::newRow("Vorzeichen falsch") << -2100.0 << 2100.0 << false;
  }

  void stimmt() {
    QFETCH(double, getippt);
    QFETCH(double, soll);
    QFETCH(bool, richtig);
    QCOMPARE(::stimmt(getippt, soll), richtig);
  }
};

QTEST_MAIN(TestUrteil)
#include "test_urteil.moc"
