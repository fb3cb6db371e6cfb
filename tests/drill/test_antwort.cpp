// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>
#include <clocale>
#include <optional>

#include "generation/antworttext.h"

// Reading a typed answer: what the syntax takes, what it refuses, and the values it gives.
class TestAntwort : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs slots by name: it runs the one ending in _data first, then the slot of the same
  // name once per row. Rename both together or the rows are lost.
  void syntax_data();
  void syntax();
  void genauWieLongDouble_data();
  void genauWieLongDouble();
  void unabhaengigVomGebietsschema();
  void nurLeerzeichen_data();
  void nurLeerzeichen();
};

// In rows with lesbar false, the 0.0 in wert is only a filler; the test compares wert for readable
// text alone.
void TestAntwort::syntax_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("lesbar");
  QTest::addColumn<double>("wert");

  QTest::newRow("Punkt") << "12.5" << true << 12.5;
  QTest::newRow("Komma") << "12,5" << true << 12.5;
  QTest::newRow("Leerzeichen davor und danach") << "   12,5  " << true << 12.5;
  // A single point is a decimal mark like the comma, so "1.000" gives 1, not 1000.
  QTest::newRow("Tausenderpunkt wird Komma") << "1.000" << true << 1.0;
  QTest::newRow("Tausender mit Leerzeichen") << "1 000" << false << 0.0;
  QTest::newRow("zwei Punkte") << "3.5.1" << false << 0.0;
  QTest::newRow("Punkt und Komma") << "1.000,5" << false << 0.0;
  QTest::newRow("Prozentzeichen") << "5%" << false << 0.0;
  QTest::newRow("Prozentzeichen mit Leerzeichen") << "5 %" << false << 0.0;
  QTest::newRow("Plus") << "+7" << true << 7.0;
  QTest::newRow("Minus") << "-3,5" << true << -3.5;
  QTest::newRow("Komma ohne Ziffern danach") << "7," << true << 7.0;
  QTest::newRow("Komma ohne Ziffern davor") << ",25" << true << 0.25;
  // A lone separator reads as zero, although empty text and a lone sign are refused.
  QTest::newRow("Komma allein") << "," << true << 0.0;
  QTest::newRow("Punkt allein") << "." << true << 0.0;
  QTest::newRow("Exponent") << "1e3" << true << 1000.0;
  QTest::newRow("Exponent gross, negativ") << "25E-2" << true << 0.25;
  QTest::newRow("Exponent mit Plus") << "1,5e+2" << true << 150.0;
  // An "e" without exponent digits is tolerated and ignored after a number, unlike other trailing
  // letters such as in "5a".
  QTest::newRow("Exponent ohne Ziffern") << "4e" << true << 4.0;
  QTest::newRow("Exponent nur mit Vorzeichen") << "4e-" << true << 4.0;
  QTest::newRow("Exponent ohne Zahl") << "e5" << false << 0.0;
  QTest::newRow("Vorzeichen allein") << "-" << false << 0.0;
  QTest::newRow("zwei Vorzeichen") << "--5" << false << 0.0;
  QTest::newRow("Leerzeichen nach Vorzeichen") << "- 5" << false << 0.0;
  QTest::newRow("leer") << "" << false << 0.0;
  QTest::newRow("nur Leerzeichen") << "    " << false << 0.0;
  QTest::newRow("Tabulator") << "\t5" << false << 0.0;
  // strtod would accept "inf", "nan" and "0x10", so these three rows pin down a narrower syntax.
  QTest::newRow("inf") << "inf" << false << 0.0;
  QTest::newRow("nan") << "nan" << false << 0.0;
  QTest::newRow("hexadezimal") << "0x10" << false << 0.0;
  // QChar::isDigit is true for this character; only the ASCII digits 0 to 9 may count.
  QTest::newRow("arabisch-indische Ziffer") << QString(QChar(0x0663)) << false << 0.0;
  QTest::newRow("Buchstabe danach") << "5a" << false << 0.0;
  // Overflow makes the text unreadable, while underflow further down gives a readable zero.
  QTest::newRow("zu gross fuer long double") << "1e5000" << false << 0.0;
  // This exponent exceeds even a 64-bit integer, so it must not wrap round into a plausible one.
  QTest::newRow("riesiger Exponent") << "1e999999999999999999999" << false << 0.0;
  QTest::newRow("zu klein fuer long double") << "1e-5000" << true << 0.0;
  QTest::newRow("winziger Exponent") << "-1e-999999999999999999999" << true << 0.0;
  // Size can only be judged once the exponent and the position of the digits are combined: here
  // they cancel out to 1.
  QTest::newRow("viele Nullen gleichen den Exponenten aus")
      << "0,00000000000000000000000000000000000000000000000001e50" << true << 1.0;
  QTest::newRow("viele Ziffern") << "1234567890123456789012345678901234567890e-39" << true
                                 << 1.2345678901234567890;
}

void TestAntwort::syntax() {
  QFETCH(QString, text);
  QFETCH(bool, lesbar);
  QFETCH(double, wert);

  const std::optional<long double> gelesen = leseAntwort(text);
  // A failed QCOMPARE leaves the function, so below this line lesbar also guarantees that gelesen
  // holds a value.
  QCOMPARE(gelesen.has_value(), lesbar);
  if (lesbar) {
    QCOMPARE(static_cast<double>(*gelesen), wert);
  }
}

void TestAntwort::genauWieLongDouble_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("cText");  // the same number as the C library reads it

  QTest::newRow("0,1") << "0,1"
                       << "0.1";
  QTest::newRow("2100,0000002") << "2100,0000002"
                                << "2100.0000002";
  QTest::newRow("2100,0000003") << "2100.0000003"
                                << "2100.0000003";
  QTest::newRow("viele Stellen") << "3,14159265358979323846264338327950288"
                                 << "3.14159265358979323846264338327950288";
  // Far above the limit of double, about 1.8e308, so a detour through double would lose the value.
  QTest::newRow("grosser Exponent") << "1,7e4931"
                                    << "1.7e4931";
  QTest::newRow("kleiner Exponent") << "3e-4940"
                                    << "3e-4940";
}

void TestAntwort::genauWieLongDouble() {
  QFETCH(QString, text);
  QFETCH(QString, cText);

  const std::optional<long double> gelesen = leseAntwort(text);
  QVERIFY(gelesen.has_value());
  // strtold follows LC_NUMERIC, which is why cText is written with a point.
  const long double erwartet = std::strtold(cText.toLatin1().constData(), nullptr);
  // The comparison is exact, without tolerance. Only below 1e-4900, as with 3e-4940, may the
  // result be zero instead.
  QVERIFY2(*gelesen == erwartet || (erwartet < 1e-4900L && *gelesen == 0.0L), qPrintable(text));
}

void TestAntwort::unabhaengigVomGebietsschema() {
  // With a German C locale, strtod would take "12,5" and refuse "12.5"; we must not care.
  const char* vorher = std::setlocale(LC_NUMERIC, nullptr);
  // A later setlocale call may overwrite the string behind vorher, so the name is copied first.
  const QByteArray alt = vorher ? QByteArray(vorher) : QByteArray("C");
  // Where the German locale is not installed, the readings still run, but with a point as the C
  // library's decimal mark.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    std::setlocale(LC_NUMERIC, "C.UTF-8");
  }
  const auto mitKomma = leseAntwort("12,5");
  const auto mitPunkt = leseAntwort("12.5");
  // Restored before the checks, because a failing QVERIFY returns at once and would leave the
  // locale changed for later tests.
  std::setlocale(LC_NUMERIC, alt.constData());
  QVERIFY(mitKomma && *mitKomma == 12.5L);
  QVERIFY(mitPunkt && *mitPunkt == 12.5L);
}

void TestAntwort::nurLeerzeichen_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("leer");
  QTest::newRow("leer") << "" << true;
  QTest::newRow("Leerzeichen") << "   " << true;
  // Only the plain space counts as blank, in line with syntax, where a leading tab makes the text
  // unreadable.
  QTest::newRow("Tabulator") << "\t" << false;
  QTest::newRow("geschuetztes Leerzeichen") << QString(QChar(0x00A0)) << false;
  QTest::newRow("Ziffer nach Leerzeichen") << "  1" << false;
}

void TestAntwort::nurLeerzeichen() {
  QFETCH(QString, text);
  QFETCH(bool, leer);
  // The slot hides the free function of the same name; without "::" the call would find the slot,
  // which takes no argument.
  QCOMPARE(::nurLeerzeichen(text), leer);
}

QTEST_APPLESS_MAIN(TestAntwort)
#include "test_antwort.moc"
