// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "sheet/blatt.h"
#include "sheet/bruch.h"
#include "sheet/dreisatz.h"
#include "sheet/protokollhilfe.h"

namespace {

// Five pixels a code point: unlike the recorder's six, it gives odd differences of width, where
// halving has to round down.
class FuenferFlaeche : public Protokollflaeche {
 public:
  // Replaces the measuring alone; the calls are still recorded by the base class, so their lists
  // compare as usual.
  int textWidth(const QString& t) override { return 5 * static_cast<int>(t.toUcs4().size()); }
};

const QString punkt = QStringLiteral(" \u00b7 ");
const QString euro = QStringLiteral(" \u20ac");

}  // namespace

// Covers the fraction from the free functions up to the whole rule of three on the sheet.
// Positions are worked out from six units per code point, so a change to any gap or offset in the
// drawing shows up here as a shifted number.
class TestBruch : public QObject {
  Q_OBJECT

 private:
  Protokollflaeche flaeche;
  Blatt blatt{flaeche};

 private slots:
  void init() {
    flaeche.leeren();
    blatt.posX = 10;
    blatt.posY = 20;
  }

  void groesserNimmtDenGroesseren() {
    // Called with the larger value second, then first, then with two negatives, where -2 wins by
    // value although -5 has the larger magnitude.
    QCOMPARE(groesser(3, 7), 7);
    QCOMPARE(groesser(7, 3), 7);
    QCOMPARE(groesser(-2, -5), -2);
  }

  void bruchBreite_data() {
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<int>("breite");
    // A fraction is as wide as its wider half: "12" takes 12 units and "345" takes 18, so 18.
    QTest::newRow("Bruch") << "12/345" << 18;
    QTest::newRow("Zaehler breiter") << "12345/6" << 30;
    QTest::newRow("schlicht") << "12" << 12;
    QTest::newRow("leer") << "" << 0;
    // The first slash divides: "a" stands over "b/c", whose three code points give 18.
    QTest::newRow("zweiter Strich im Nenner") << "a/b/c" << 18;
    QTest::newRow("leerer Zaehler") << "/100" << 18;
    QTest::newRow("leerer Nenner") << "100/" << 18;
    // The dot brings its two blanks along, so "250 · 15" has eight code points and is 48 wide
    // against 18 for the denominator.
    QTest::newRow("Mittelpunkt im Zaehler") << "250" + punkt + "15/100" << 48;
  }
  void bruchBreite() {
    QFETCH(QString, inhalt);
    QFETCH(int, breite);
    // The leading `::` is needed because the slot of the same name hides the free function inside
    // this class.
    QCOMPARE(::bruchBreite(flaeche, inhalt), breite);
  }

  void zeichneBruch_data() {
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<QList<Aufruf>>("aufrufe");
    // Relative to y = 60 the numerator sits 8 higher, the denominator 8 lower and the bar at 67.
    // The bar runs the full 18 units from 40 to 58, and the narrower "1" is centred by (18 - 6) /
    // 2 = 6, hence 46.
    QTest::newRow("1/100") << "1/100"
                           << QList<Aufruf>{text(46, 52, "1"), text(40, 68, "100"), nach(40, 67),
                                            linie(58, 67)};
    QTest::newRow("Zaehler breiter")
        << "1234/56"
        << QList<Aufruf>{text(40, 52, "1234"), text(46, 68, "56"), nach(40, 67), linie(64, 67)};
    QTest::newRow("zweiter Strich im Nenner")
        << "a/b/c"
        << QList<Aufruf>{text(46, 52, "a"), text(40, 68, "b/c"), nach(40, 67), linie(58, 67)};
    // An empty half is still drawn, as empty text in the middle of the bar: 40 + 18 / 2 = 49.
    QTest::newRow("leerer Zaehler")
        << "/100"
        << QList<Aufruf>{text(49, 52, ""), text(40, 68, "100"), nach(40, 67), linie(58, 67)};
    QTest::newRow("leerer Nenner")
        << "100/"
        << QList<Aufruf>{text(40, 52, "100"), text(49, 68, ""), nach(40, 67), linie(58, 67)};
    // Without a slash the text stays on the given y and no bar is drawn.
    QTest::newRow("schlicht") << "12" << QList<Aufruf>{text(40, 60, "12")};
  }
  void zeichneBruch() {
    QFETCH(QString, inhalt);
    QFETCH(QList<Aufruf>, aufrufe);
    ::zeichneBruch(flaeche, 40, 60, inhalt);
    QCOMPARE(flaeche.aufrufe(), aufrufe);
  }

  void ungeradeDifferenzRundetAb() {
    // Numerator 10 pixels, denominator 15: the spare pixel stays right of the numerator.
    FuenferFlaeche fuenfer;
    ::zeichneBruch(fuenfer, 40, 60, QStringLiteral("ab/cde"));
    QCOMPARE(fuenfer.aufrufe(),
             (QList<Aufruf>{text(42, 52, "ab"), text(40, 68, "cde"), nach(40, 67), linie(55, 67)}));
  }

  void schreibeBruchRuecktUmDieBreite() {
    blatt.schreibe(QStringLiteral("p = "));
    blatt.schreibeBruch(QStringLiteral("250/100"));
    blatt.schreibe(QStringLiteral(" = 2,5"));
    // "p = " moves the cursor from 10 to 34, the fraction by its width of 18 to 52, and the last
    // six code points by 36 to 88. The fraction leaves y alone, so the text after it continues on
    // the line at 20.
    QCOMPARE(flaeche.aufrufe(),
             (QList<Aufruf>{text(10, 20, "p = "), text(34, 12, "250"), text(34, 28, "100"),
                            nach(34, 27), linie(52, 27), text(52, 20, " = 2,5")}));
    QCOMPARE(blatt.posX, 88);
    QCOMPARE(blatt.posY, 20);
  }

  void schreibeBruchOhneStrichWieSchreibe() {
    Protokollflaeche andere;
    // A second sheet with its own recorder, set to the same cursor, supplies the expected calls
    // instead of a written list.
    Blatt vergleich(andere);
    vergleich.posX = blatt.posX;
    vergleich.posY = blatt.posY;
    blatt.schreibeBruch(QStringLiteral("37,5 %"));
    vergleich.schreibe(QStringLiteral("37,5 %"));
    QCOMPARE(flaeche.aufrufe(), andere.aufrufe());
    QCOMPARE(blatt.posX, vergleich.posX);
  }

  void dreierSpalte_data() {
    QTest::addColumn<QStringList>("eintraege");
    QTest::addColumn<QList<Aufruf>>("aufrufe");
    QTest::addColumn<int>("ende");
    QTest::newRow("gleich breit") << QStringList{"abc", "def", "ghi"}
                                  << QList<Aufruf>{text(30, 50, "abc"), text(30, 82, "def"),
                                                   text(30, 114, "ghi")}
                                  << 48;
    // The widest entry, 30 units, sets the right edge at 60; "7" therefore starts at 54 and the 18
    // wide fraction at 42. Rows lie 32 apart, so the fraction is drawn around y = 82.
    QTest::newRow("rechtsbuendig mit Bruch")
        << QStringList{"7", "1/100", "12345"}
        << QList<Aufruf>{text(54, 50, "7"), text(48, 74, "1"), text(42, 90, "100"),
                         nach(42, 89),      linie(60, 89),     text(30, 114, "12345")}
        << 60;
  }
  void dreierSpalte() {
    QFETCH(QStringList, eintraege);
    QFETCH(QList<Aufruf>, aufrufe);
    QFETCH(int, ende);
    // Passed by reference: `dreierSpalte` moves it to the right edge of the column, where the
    // caller places the next one.
    int x = 30;
    ::dreierSpalte(flaeche, x, 50, eintraege[0], eintraege[1], eintraege[2]);
    QCOMPARE(flaeche.aufrufe(), aufrufe);
    QCOMPARE(x, ende);
  }

  void dreisatzBeispiel() {
    // 100 % correspond to 250 €, so 15 % give 250 * 15 / 100 = 37,5. Each column starts from the
    // right edge of the one before plus a gap.
    blatt.dreisatz(QStringLiteral("%"), QStringLiteral("\u20ac"), 100, 250, 15);
    const QString zwischen = QStringLiteral("- entspricht -");
    const QList<Aufruf> erwartet{
        // quantities, right-aligned on x = 40
        text(10, 20, "100 %"), text(22, 52, "1 %"), text(16, 84, "15 %"),
        // "- entspricht -" at 40 + 20
        text(60, 20, zwischen), text(60, 52, zwischen), text(60, 84, zwischen),
        // right quantities at 60 + 84 + 20 = 164, 48 wide
        text(194, 20, "250"), text(194, 44, "250"), text(194, 60, "100"), nach(194, 59),
        linie(212, 59), text(164, 76, "250" + punkt + "15"), text(179, 92, "100"), nach(164, 91),
        linie(212, 91),
        // unit at 212 + 3
        text(215, 20, euro), text(215, 52, euro), text(215, 84, euro),
        // result at 227 + 3: two blanks between number and unit
        text(230, 84, "  =  37,5 " + euro)};
    QCOMPARE(flaeche.aufrufe(), erwartet);
    QCOMPARE(blatt.posX, 10);
    // The rows stand at 20, 52 and 84; the cursor ends another 32 below the last, at the left
    // margin.
    QCOMPARE(blatt.posY, 116);
  }

  void dreisatzOhneRechteEinheit() {
    // Starting away from the margin shows that the columns begin at the cursor, while the end
    // returns to x = 10 and not to 37.
    blatt.posX = 37;
    blatt.posY = 150;
    blatt.dreisatz(QStringLiteral("%"), QString(), 3, 1, 100);
    const QList<Aufruf>& aufrufe = flaeche.aufrufe();
    QCOMPARE(aufrufe.first(), text(49, 150, "3 %"));  // "100 %" is wider
    // The unit column holds a single blank; the result ends in two.
    QCOMPARE(*aufrufe.at(aufrufe.size() - 2).text, QStringLiteral(" "));
    // One blank follows the number and the other is the one that precedes the unit, which remains
    // when the unit is empty.
    QCOMPARE(*aufrufe.last().text, QStringLiteral("  =  33,3333333  "));
    QCOMPARE(blatt.posX, 10);
    QCOMPARE(blatt.posY, 246);
  }

  void dreisatzMitNullOhneErgebnis() {
    blatt.dreisatz(QStringLiteral("%"), QStringLiteral("\u20ac"), 0, 250, 15);
    // Three left quantities, three connecting texts, one plain number, two fractions of four calls
    // and three units make 18; a result would be the nineteenth.
    QCOMPARE(flaeche.aufrufe().size(), 18);  // the three rows, no result text
    QVERIFY(!flaeche.aufrufe().last().text->startsWith(QStringLiteral("  =")));
    QCOMPARE(blatt.posY, 116);
  }
};

QTEST_APPLESS_MAIN(TestBruch)
#include "test_bruch.moc"
