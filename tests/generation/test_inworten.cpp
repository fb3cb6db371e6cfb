// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"

// The worked solution of every kind read in words, as a screen reader hears it: each row of the
// rule-of-three block as one sentence, fractions with "durch", a subtraction with "minus"
// (espeak drops a lone dash), then the result and the calculator lines, in the order the sheet
// shows them.
class TestInWorten : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a type number with the draws its generator takes and the lines the sheet must
  // then read out. The draws trace back to the numbers: with 4, 1, 1, 1, 1 the price is 500, that
  // is (4 + 1) times 10^1 times 10, and 1, 1 give 20 as (1 + 1) times 10. The number of draws
  // differs by type, from three to five, so a generator that draws more, fewer or in another order
  // breaks its row.
  void jedeArt_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("werte");
    QTest::addColumn<QStringList>("zeilen");
    // These two lines stand in every row between the worked solution and the calculator line, so a
    // change of wording in the hint is made here once.
    const QStringList hinweis = {"Für Taschenrechnerbenutzer:",
                                 "Es gilt: Bezugsgröße mal relativer Anteil = aktuelle Größe."};
    // Only the two kinds that ask for the base (4 and 5) carry this rearranged rule; kinds 1 to 3
    // go straight from the hint to the multiplication.
    const QString grundwertRegel =
        "Und daher: Bezugsgröße = aktuelle Größe geteilt durch relativer Anteil";
    QTest::newRow("1 Prozentwert")
        << 1 << QList<int>{2, 4, 6, 1}
        << QStringList{"100 % entspricht 3000", "1 % entspricht 3000 durch 100",
                       "70 % entspricht 3000 mal 70 durch 100 = 2100"} +
               hinweis + QStringList{"3000 mal 0,7 = 2100"};
    QTest::newRow("2 Prozentwert mit Preisänderung")
        << 2 << QList<int>{4, 1, 1, 1, 1}
        << QStringList{"100 % entspricht 500 €", "1 % entspricht 500 durch 100 €",
                       "20 % entspricht 500 mal 20 durch 100 € = 100 €",
                       "Der gesenkte Wert ist dann 500€ minus 100€ = 400€"} +
               hinweis + QStringList{"500 mal 0,8 = 400"};
    // The percentage is below one: 200 times 0.4 / 100 = 0.8, and the calculator line must move
    // the comma to 0,004 rather than round it away.
    QTest::newRow("3 schwieriger Prozentsatz")
        << 3 << QList<int>{12, 1, 3}
        << QStringList{"100 % entspricht 200", "1 % entspricht 200 durch 100",
                       "0,4 % entspricht 200 mal 0,4 durch 100 = 0,8"} +
               hinweis + QStringList{"200 mal 0,004 = 0,8"};
    QTest::newRow("4 Grundwert") << 4 << QList<int>{3, 2, 4, 0}
                                 << QStringList{"5 % entspricht 200 €",
                                                "1 % entspricht 200 durch 5 €",
                                                "100 % entspricht 200 mal 100 durch 5 € = 4000 €"} +
                                        hinweis +
                                        QStringList{grundwertRegel,
                                                    "200 geteilt durch 0,05 = 4000"};
    // The percentages are added before the rule of three starts: 100 + 30 = 130, so 780 stands for
    // 130 % and 780 times 100 / 130 leads back to 600.
    QTest::newRow("5 Grundwert mit Preisänderung")
        << 5 << QList<int>{5, 1, 2, 1, 0}
        << QStringList{"Der Prozentsatz zum erhöhten Preis ist 100% + 30% = 130%.",
                       "130 % entspricht 780 €", "1 % entspricht 780 durch 130 €",
                       "100 % entspricht 780 mal 100 durch 130 € = 600 €"} +
               hinweis + QStringList{grundwertRegel, "780 geteilt durch 1,3 = 600"};
    // Shared by kinds 6 and 7. The sentence groups the thousands as "2 000", while the calculator
    // line expects "2000", the form one would key in.
    const QString bezug = "Die Bezugsgröße, also der Grundwert, ist 2 000 €.";
    const QString anteilRegel =
        "Und daher: relativer Anteil = aktuelle Größe geteilt durch Bezugsgröße";
    QTest::newRow("6 Prozentsatz")
        << 6 << QList<int>{1, 2, 2, 0, 1}
        << QStringList{bezug, "Die vorgegebene Änderung beträgt 60 €.",
                       "Der relative Anteil an der Bezugsgröße ist daher 60 durch 2 000",
                       "Das entspricht einem Prozentsatz von 60 durch 2 000 mal 100% = 3 %."} +
               hinweis + QStringList{anteilRegel, "60 geteilt durch 2000 = 0,03"};
    // The division gives 2600 / 2000 = 1.3, which is new price over old price. The change is the
    // part beyond 1, hence the split into 1 + 0,3 and the 30 %.
    QTest::newRow("7 Prozentsatz aus altem und neuem Preis")
        << 7 << QList<int>{1, 2, 2, 1, 0}
        << QStringList{bezug, "Die Änderung beträgt 2 600 € minus 2 000 € = 600 €",
                       "Der relative Anteil an der Bezugsgröße ist daher 600 durch 2 000",
                       "Das entspricht einem Prozentsatz von 600 durch 2 000 mal 100% = 30 %."} +
               hinweis + QStringList{anteilRegel, "2600 geteilt durch 2000 = 1,3 = 1 + 0,3"};
  }

  // Plays the scripted draws through the real generator and reads back what it put on the sheet.
  // The surface is declared before the sheet built on it, so it is destroyed after it.
  void jedeArt() {
    QFETCH(int, typ);
    QFETCH(QList<int>, werte);
    QFETCH(QStringList, zeilen);
    SkriptZufall zufall(werte);
    Protokollflaeche flaeche;
    Blatt blatt(flaeche);
    generatorFuer(typ)(zufall, blatt);
    // Empty parts are kept by split, so a stray blank line or a line end after the last sentence
    // fails the comparison as well.
    QCOMPARE(blatt.inWorten().split(u'\n'), zeilen);
  }

  // A new question starts a new reading.
  void leerenBeginntNeu() {
    Protokollflaeche flaeche;
    Blatt blatt(flaeche);
    blatt.blattLeeren();
    blatt.schreibe(QStringLiteral("alt"));
    // This second clearing is what the test is about: "alt" was written before it and must be
    // missing from the reading below.
    blatt.blattLeeren();
    // The fraction and the text after it must join into one line without a break, and the slash of
    // the fraction must come out as "durch".
    blatt.schreibeBruch(QStringLiteral("60/2 000"));
    blatt.schreibe(QStringLiteral(" = 3 %"));
    QCOMPARE(blatt.inWorten(), QStringLiteral("60 durch 2 000 = 3 %"));
  }
};

QTEST_MAIN(TestInWorten)
#include "test_inworten.moc"
