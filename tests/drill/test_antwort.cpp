// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "antwortwerte.h"
#include "generation/antworttext.h"

// Checks leseAntwort and nurLeerzeichen with Qt Test, where each _data slot fills a table and the
// slot of the same name runs once per row. The syntax table settles what is readable and compares
// as double; the long double table then demands the exact value and sign at ties and range limits.
// Its long inputs come from exakt, which writes a power-of-two multiple out in full decimal
// digits. Further slots go through the list antwortwerte and repeat a reading under another
// numeric locale. The declaration below lets QFETCH carry long double columns.
Q_DECLARE_METATYPE(long double)

// Reading a typed answer: what the syntax takes, what it refuses, and the values it gives.
class TestAntwort : public QObject {
  Q_OBJECT

 private slots:
  void syntax_data();
  void syntax();
  void genauWieLongDouble_data();
  void genauWieLongDouble();
  void wieBisher();
  void unabhaengigVomGebietsschema();
  void nurLeerzeichen_data();
  void nurLeerzeichen();
};

void TestAntwort::syntax_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("lesbar");
  QTest::addColumn<double>("wert");

  QTest::newRow("Punkt") << "12.5" << true << 12.5;
  QTest::newRow("Komma") << "12,5" << true << 12.5;
  QTest::newRow("Leerzeichen davor und danach") << "   12,5  " << true << 12.5;
  // A point is a decimal sign just like the comma, so this is one, not one thousand; with both
  // signs in one text, as in "1.000,5", the text is refused.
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
  QTest::newRow("Komma allein") << "," << true << 0.0;
  QTest::newRow("Punkt allein") << "." << true << 0.0;
  QTest::newRow("Exponent") << "1e3" << true << 1000.0;
  QTest::newRow("Exponent gross, negativ") << "25E-2" << true << 0.25;
  QTest::newRow("Exponent mit Plus") << "1,5e+2" << true << 150.0;
  // An exponent mark without digits is accepted and adds nothing, but digits or a decimal sign
  // must come before it: "e5" is refused.
  QTest::newRow("Exponent ohne Ziffern") << "4e" << true << 4.0;
  QTest::newRow("Exponent nur mit Vorzeichen") << "4e-" << true << 4.0;
  QTest::newRow("Exponent ohne Zahl") << "e5" << false << 0.0;
  QTest::newRow("Vorzeichen allein") << "-" << false << 0.0;
  QTest::newRow("zwei Vorzeichen") << "--5" << false << 0.0;
  QTest::newRow("Leerzeichen nach Vorzeichen") << "- 5" << false << 0.0;
  QTest::newRow("leer") << "" << false << 0.0;
  QTest::newRow("nur Leerzeichen") << "    " << false << 0.0;
  QTest::newRow("Tabulator") << "\t5" << false << 0.0;
  QTest::newRow("inf") << "inf" << false << 0.0;
  QTest::newRow("nan") << "nan" << false << 0.0;
  QTest::newRow("hexadezimal") << "0x10" << false << 0.0;
  QTest::newRow("arabisch-indische Ziffer") << QString(QChar(0x0663)) << false << 0.0;
  QTest::newRow("Buchstabe danach") << "5a" << false << 0.0;
  // The two ends of the range differ: too large a number is unreadable, while too small a number
  // is readable as zero.
  QTest::newRow("zu gross fuer long double") << "1e5000" << false << 0.0;
  QTest::newRow("riesiger Exponent") << "1e999999999999999999999" << false << 0.0;
  QTest::newRow("zu klein fuer long double") << "1e-5000" << true << 0.0;
  QTest::newRow("winziger Exponent") << "-1e-999999999999999999999" << true << 0.0;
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
  // QCOMPARE leaves the function on failure, so the optional is dereferenced below only when it
  // holds a value. In refused rows the expected number is a mere filler.
  QCOMPARE(gelesen.has_value(), lesbar);
  if (lesbar) {
    // QCOMPARE on doubles allows a small relative difference and takes -0.0 as equal to 0.0; exact
    // bits and signs are left to genauWieLongDouble.
    QCOMPARE(static_cast<double>(*gelesen), wert);
  }
}

namespace {

// The exact decimal text of k · 2^n, k given by its decimal digits: each halving is a
// multiplication by 5 and one more place after the comma. Ties between two long doubles and the
// edges of the range need every one of their digits, thousands of them.
QString exakt(const char* k, int n) {
  constexpr quint32 basis = 1'000'000'000;
  std::vector<quint32> teile;  // nine decimal digits each, the lowest first
  const QByteArray ziffern(k);
  // Cuts from the right, so only the highest group may be shorter: "18446744073709551617" gives
  // 709551617, 446744073 and 18.
  for (qsizetype ende = ziffern.size(); ende > 0; ende -= 9) {
    const qsizetype anfang = std::max<qsizetype>(0, ende - 9);
    teile.push_back(ziffern.mid(anfang, ende - anfang).toUInt());
  }
  // Multiplies the whole number in place, lowest group first. The product needs 64 bits: 999999999
  // · 5 + 4 no longer fits in 32.
  const auto mal = [&teile](quint32 faktor) {
    quint64 uebertrag = 0;
    for (quint32& teil : teile) {
      const quint64 produkt = quint64{teil} * faktor + uebertrag;
      teil = static_cast<quint32>(produkt % basis);
      uebertrag = produkt / basis;
    }
    for (; uebertrag != 0; uebertrag /= basis) {
      teile.push_back(static_cast<quint32>(uebertrag % basis));
    }
  };
  for (int i = 0; i < std::abs(n); ++i) {
    mal(n > 0 ? 2 : 5);
  }
  QString text = QString::number(teile.back());
  // Lower groups need their leading zeros back: the groups 5 and 1, lowest first, are 1000000005,
  // not 15.
  for (auto teil = teile.rbegin() + 1; teil != teile.rend(); ++teil) {
    text += QString::number(*teil).rightJustified(9, u'0');
  }
  if (n < 0) {
    // Padding to 1 - n characters leaves at least one digit before the comma. For k = 3, n = -2
    // the product is 75, padded to "075", and the comma goes in at 3 - 2 = 1: "0,75".
    text = text.rightJustified(1 - n, u'0');
    text.insert(text.size() + n, u',');
  }
  return text;
}

}  // namespace

void TestAntwort::genauWieLongDouble_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("lesbar");
  QTest::addColumn<long double>("wert");

  QTest::newRow("0,1") << "0,1" << true << 0xc.ccccccccccccccdp-7L;
  QTest::newRow("2100,0000002") << "2100,0000002" << true << 0x8.340000035afe535p+8L;
  QTest::newRow("2100,0000003") << "2100.0000003" << true << 0x8.34000005087d7dp+8L;
  QTest::newRow("viele Stellen") << "3,14159265358979323846264338327950288" << true
                                 << 0xc.90fdaa22168c235p-2L;
  QTest::newRow("grosser Exponent") << "1,7e4931" << true << 0x9.2519835b9c6f9bfp+16378L;
  QTest::newRow("kleiner Exponent") << "3e-4940" << true << 0.0L;
  // The input is 1 + 2^-64, midway between 1 and the next long double, 1 + 2^-63; the tie goes to
  // the even significand, here down. With 3 · 2^-64 in the next row, the even neighbour lies
  // above.
  QTest::newRow("Gleichstand, zur geraden") << exakt("18446744073709551617", -64) << true << 1.0L;
  QTest::newRow("Gleichstand, aufwaerts")
      << exakt("18446744073709551619", -64) << true << 0x8.000000000000002p-3L;
  // One more digit after the last place lifts the number just above the tie, so a reader that
  // drops far digits would wrongly give 1.
  QTest::newRow("knapp ueber dem Gleichstand")
      << exakt("18446744073709551617", -64) + u'1' << true << 0x8.000000000000001p-3L;
  QTest::newRow("groesster Wert") << exakt("18446744073709551615", 16320) << true
                                  << std::numeric_limits<long double>::max();
  // The exact half step ends in the digit 8.
  QTest::newRow("knapp unter dem halben Schritt darueber")
      << exakt("36893488147419103231", 16319).chopped(1) + QStringLiteral("7,9") << true
      << std::numeric_limits<long double>::max();
  // This is (2^64 - 1/2) · 2^16320, a tie whose even neighbour is already beyond the largest
  // value, so it counts as too large.
  QTest::newRow("halber Schritt ueber dem groessten Wert")
      << exakt("36893488147419103231", 16319) << false << 0.0L;
  QTest::newRow("kleinster normaler Wert")
      << exakt("1", -16382) << true << std::numeric_limits<long double>::min();
  // Rounded to 64 bits it reaches the smallest normal value, so it is not too small.
  QTest::newRow("Rand des Unterlaufs")
      << exakt("36893488147419103231", -16447) << true << std::numeric_limits<long double>::min();
  // The exact text ends in 5; putting 49 in its place goes just below the tie. The number then
  // stays under the normal range without being exact there, and reads as zero.
  QTest::newRow("knapp unter dem Rand des Unterlaufs")
      << exakt("36893488147419103231", -16447).chopped(1) + QStringLiteral("49") << true << 0.0L;
  // glibc 2.36 loses the bit 2^-16447 below the normal range and reads this one as the exact
  // subnormal 2^-16383 with no range error, though it lies a quarter step above it.
  QTest::newRow("ungenau unter dem normalen Bereich")
      << exakt("18446744073709551617", -16447) << true << 0.0L;
  // Below the normal range a value survives only if it is exact: this one is three of the smallest
  // steps, 2^-16445 each, while half a step in the next row gives zero.
  QTest::newRow("genauer subnormaler Wert")
      << exakt("3", -16445) << true << 0x0.000000000000003p-16385L;
  QTest::newRow("halber kleinster Schritt") << exakt("1", -16446) << true << 0.0L;
}

void TestAntwort::genauWieLongDouble() {
  QFETCH(QString, text);
  QFETCH(bool, lesbar);
  QFETCH(long double, wert);

  const std::optional<long double> gelesen = leseAntwort(text);
  QCOMPARE(gelesen.has_value(), lesbar);
  if (lesbar) {
    // Compares without tolerance; signbit is needed because == does not tell -0.0 from 0.0. The
    // message is cut to 80 characters since some texts have thousands.
    QVERIFY2(*gelesen == wert && std::signbit(*gelesen) == std::signbit(wert),
             qPrintable(text.left(80)));
  }
}

// Collects every deviating text before failing, so one run shows them all.
void TestAntwort::wieBisher() {
  QStringList anders;
  for (const Antwortwert& fall : antwortwerte) {
    const std::optional<long double> gelesen = leseAntwort(QString::fromLatin1(fall.text));
    // The order matters: the value is read only once both sides agree that there is one.
    const bool gleich = gelesen.has_value() == fall.lesbar &&
                        (!fall.lesbar || (*gelesen == fall.wert &&
                                          std::signbit(*gelesen) == std::signbit(fall.wert)));
    if (!gleich) {
      anders << QString::fromLatin1(fall.text);
    }
  }
  QVERIFY2(anders.isEmpty(), qPrintable(anders.join(u" | ")));
}

void TestAntwort::unabhaengigVomGebietsschema() {
  // With a German C locale, strtod would take "12,5" and refuse "12.5"; we must not care.
  const char* vorher = std::setlocale(LC_NUMERIC, nullptr);
  // Copies the name, because a later setlocale call may overwrite the string it returned.
  const QByteArray alt = vorher ? QByteArray(vorher) : QByteArray("C");
  // A null result means the German locale is not installed and nothing was changed.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
    std::setlocale(LC_NUMERIC, "C.UTF-8");
  }
  const auto mitKomma = leseAntwort("12,5");
  const auto mitPunkt = leseAntwort("12.5");
  // Restored before the checks, since a failing QVERIFY returns at once and would leave the locale
  // changed for later tests.
  std::setlocale(LC_NUMERIC, alt.constData());
  QVERIFY(mitKomma && *mitKomma == 12.5L);
  QVERIFY(mitPunkt && *mitPunkt == 12.5L);
}

void TestAntwort::nurLeerzeichen_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("leer");
  QTest::newRow("leer") << "" << true;
  QTest::newRow("Leerzeichen") << "   " << true;
  // Only the ordinary space counts as blank; a tab or a no-break space makes the text non-empty.
  QTest::newRow("Tabulator") << "\t" << false;
  QTest::newRow("geschuetztes Leerzeichen") << QString(QChar(0x00A0)) << false;
  QTest::newRow("Ziffer nach Leerzeichen") << "  1" << false;
}

void TestAntwort::nurLeerzeichen() {
  QFETCH(QString, text);
  QFETCH(bool, leer);
  // The leading :: picks the free function; without it the name would mean this slot itself.
  QCOMPARE(::nurLeerzeichen(text), leer);
}

// Runs without an application object, which these pure text checks do not need.
QTEST_APPLESS_MAIN(TestAntwort)
#include "test_antwort.moc"
