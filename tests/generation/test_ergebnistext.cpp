// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/ergebnistext.h"
#include "generation/fragetypen.h"
#include "generation/testnummerzufall.h"
#include "sheet/protokollflaeche.h"

namespace {

// Expected texts are built with this no-break space, U+00A0, between digit groups and before the
// unit. QCOMPARE compares strings character by character, so an ordinary space typed into a row
// would make it fail although the two look alike.
const QString fest(QChar(0x00A0));

}  // namespace

// Two tables meet here: one fixes how a value is written for a question type, the other ties the
// unit of a type to the wording its generator really produces.
class TestErgebnistext : public QObject {
  Q_OBJECT

 private slots:
  void schreibt_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<long double>("wert");
    // This text has a decimal point, no groups and no unit; the next column holds the same value
    // with comma, groups and unit. For 1234.5 and type 5 they are "1234.5" and "1 234,5 €".
    QTest::addColumn<QString>("dezimal");
    QTest::addColumn<QString>("ergebnis");
    // Every value passes through Real6 first, as a generator stores it: 27.9 and 0.0015 are
    // not exact there and must still come out without stray digits.
    QTest::newRow("1 kleiner Anteil") << 1 << 0.0015L << "0.0015"
                                      << "0,0015";
    // Grouping starts exactly at 1000; the row with 999 holds the other side of that limit.
    QTest::newRow("1 ab 1000 gruppiert") << 1 << 1000.0L << "1000"
                                         << "1" + fest + "000";
    QTest::newRow("2 Euro") << 2 << 126000.0L << "126000"
                            << "126" + fest + "000" + fest + "€";
    QTest::newRow("2 gesenkter Preis") << 2 << 27.9L << "27.9"
                                       << "27,9" + fest + "€";
    QTest::newRow("3 ohne Einheit") << 3 << 12.5L << "12.5"
                                    << "12,5";
    QTest::newRow("4 knapp unter 1000") << 4 << 999.0L << "999"
                                        << "999" + fest + "€";
    // zahlText cuts the decimals of large amounts; a result keeps them.
    QTest::newRow("5 groß mit Komma") << 5 << 1234.5L << "1234.5"
                                      << "1" + fest + "234,5" + fest + "€";
    QTest::newRow("6 Prozent") << 6 << 9.0L << "9"
                               << "9" + fest + "%";
    QTest::newRow("7 Prozent mit Komma") << 7 << 12.5L << "12.5"
                                         << "12,5" + fest + "%";
    // realText writes these with an exponent; written out they keep every digit in place.
    QTest::newRow("1 sehr groß") << 1 << 1e12L << "1000000000000"
                                 << "1" + fest + "000" + fest + "000" + fest + "000" + fest + "000";
    QTest::newRow("1 sehr klein") << 1 << 0.000015L << "0.000015"
                                  << "0,000015";
    // The sign stays directly before the first group and is not counted as a digit of it.
    QTest::newRow("negativ") << 4 << -1234.5L << "-1234.5"
                             << "-1" + fest + "234,5" + fest + "€";
    // Zero still gives one digit and keeps its unit.
    QTest::newRow("null") << 6 << 0.0L << "0"
                          << "0" + fest + "%";
    // A type outside 1 to 7 yields the bare number instead of an error.
    QTest::newRow("unbekannter Typ") << 0 << 5.0L << "5"
                                     << "5";
  }
  void schreibt() {
    QFETCH(int, typ);
    QFETCH(long double, wert);
    QFETCH(QString, dezimal);
    QFETCH(QString, ergebnis);
    // A failed QCOMPARE leaves the function, so a failure here points to the digits, and one only
    // in the next line to grouping or unit.
    QCOMPARE(dezimalText(Real6(wert)), dezimal);
    QCOMPARE(ergebnisText(Real6(wert), typ), ergebnis);
  }

  // The unit follows what each generator's question asks for, so a changed question text
  // shows here.
  void einheitWieGefragt_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("frage");
    // The enum travels as int, so the table needs no meta type for it.
    QTest::addColumn<int>("einheit");
    QTest::newRow("1") << 1 << "Wie viel sind " << static_cast<int>(Einheit::keine);
    QTest::newRow("2") << 2 << "Wie viel € " << static_cast<int>(Einheit::euro);
    QTest::newRow("3") << 3 << "Wie viel sind " << static_cast<int>(Einheit::keine);
    QTest::newRow("4") << 4 << "Wie viel € " << static_cast<int>(Einheit::euro);
    QTest::newRow("5") << 5 << "Wie viel € " << static_cast<int>(Einheit::euro);
    QTest::newRow("6") << 6 << "Um wie viel Prozent " << static_cast<int>(Einheit::prozent);
    QTest::newRow("7") << 7 << "Um wie viel Prozent " << static_cast<int>(Einheit::prozent);
  }
  void einheitWieGefragt() {
    QFETCH(int, typ);
    QFETCH(QString, frage);
    QFETCH(int, einheit);
    QCOMPARE(static_cast<int>(einheitDesTyps(typ)), einheit);
    // The source and the sheet live outside the loop and carry their state from one question to
    // the next.
    Testnummerzufall zufall(4711);
    Protokollflaeche flaeche;
    Blatt blatt(flaeche);
    for (int i = 0; i < 20; ++i) {
      const QString text = generatorFuer(typ)(zufall, blatt).frageText;
      // Only a fragment can be compared, because the amounts change with the draws and in types 2
      // and 4 to 7 the asking phrase comes in a later part of the text.
      QVERIFY2(text.contains(frage), qPrintable(text));
    }
  }
};

QTEST_APPLESS_MAIN(TestErgebnistext)
#include "test_ergebnistext.moc"
