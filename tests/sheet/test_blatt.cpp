// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "sheet/blatt.h"
#include "sheet/protokollhilfe.h"

namespace {

// Written as code points, so that a wrongly decoded source file cannot pass unnoticed.
const QString hinweis1 = QStringLiteral("F\u00fcr Taschenrechnerbenutzer: ");
const QString hinweis2 = QStringLiteral(
    "Es gilt:  Bezugsgr\u00f6\u00dfe \u00b7 relativer Anteil = aktuelle Gr\u00f6\u00dfe.");

}  // namespace

// Checks the sheet through a recorder that keeps the drawing calls as a list, so both the calls
// and the cursor left behind can be compared exactly. Expected x values count six units per code
// point, the recorder's fixed text width, and depend on no font.
class TestBlatt : public QObject {
  Q_OBJECT

 private:
  Protokollflaeche flaeche;
  // Holds on to the surface above it, so `flaeche` has to stay declared first: members are built
  // in that order.
  Blatt blatt{flaeche};

  void setzeCursor(int x, int y) {
    blatt.posX = x;
    blatt.posY = y;
  }

 private slots:
  void init() {
    flaeche.leeren();
    setzeCursor(0, 0);
  }

  void blattLeerenFuelltMitRahmenAusserhalb() {
    // Starts far from the corner, so that the 10, 20 below can come from nothing but
    // `blattLeeren()`.
    setzeCursor(300, 250);
    blatt.blattLeeren();
    // The sheet is 409 by 257 and the right and lower bounds are exclusive, so the black frame
    // falls on -1, 409 and 257, just outside.
    QCOMPARE(flaeche.aufrufe(), QList<Aufruf>{fuelle(-1, -1, 410, 258)});
    QCOMPARE(blatt.posX, 10);
    QCOMPARE(blatt.posY, 20);
  }

  void schreiben_data() {
    QTest::addColumn<int>("art");  // 0 schreibe, 1 schreibeZeile, 2 schreibeAbsatz
    QTest::addColumn<QString>("inhalt");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    QTest::newRow("schreibe") << 0 << "Ab" << 62 << 36;
    QTest::newRow("schreibe leer") << 0 << "" << 50 << 36;
    QTest::newRow("schreibe Schraegstrich bleibt Text") << 0 << "1/2" << 68 << 36;
    QTest::newRow("schreibe Umlaut zaehlt einfach") << 0 << "\u00e4\u20ac" << 62 << 36;
    // From 36, a line goes down 16 to 52 and a paragraph 32 to 68; both return x to the margin at
    // 10.
    QTest::newRow("Zeile") << 1 << "Ab" << 10 << 52;
    QTest::newRow("Zeile leer") << 1 << "" << 10 << 52;
    QTest::newRow("Absatz") << 2 << "Ab" << 10 << 68;
    QTest::newRow("Absatz leer") << 2 << "" << 10 << 68;
  }
  void schreiben() {
    QFETCH(int, art);
    QFETCH(QString, inhalt);
    QFETCH(int, x);
    QFETCH(int, y);
    setzeCursor(50, 36);
    switch (art) {
      case 0:
        blatt.schreibe(inhalt);
        break;
      case 1:
        blatt.schreibeZeile(inhalt);
        break;
      default:
        blatt.schreibeAbsatz(inhalt);
    }
    // Holds for the empty rows too: empty text is still recorded as one call.
    QCOMPARE(flaeche.aufrufe(), QList<Aufruf>{text(50, 36, inhalt)});
    QCOMPARE(blatt.posX, x);
    QCOMPARE(blatt.posY, y);
  }

  void schreibeSetztFortAmSelbenY() {
    blatt.blattLeeren();
    flaeche.leeren();
    blatt.schreibe(QStringLiteral("Preis "));
    blatt.schreibe(QStringLiteral("12 \u20ac"));
    QCOMPARE(flaeche.aufrufe(), (QList<Aufruf>{text(10, 20, QStringLiteral("Preis ")),
                                               text(46, 20, QStringLiteral("12 \u20ac"))}));
    QCOMPARE(blatt.posX, 10 + 36 + 24);
    QCOMPARE(blatt.posY, 20);
  }

  void rechnerHinweisLaesstEineZeileFrei() {
    setzeCursor(70, 100);
    blatt.rechnerHinweis();
    // The empty text ends the line begun at 70, 100; three line ends of 16 then lead to 148.
    QCOMPARE(flaeche.aufrufe(), (QList<Aufruf>{text(70, 100, QString()), text(10, 116, hinweis1),
                                               text(10, 132, hinweis2)}));
    QCOMPARE(blatt.posX, 10);
    QCOMPARE(blatt.posY, 148);
  }
};

QTEST_APPLESS_MAIN(TestBlatt)
#include "test_blatt.moc"
