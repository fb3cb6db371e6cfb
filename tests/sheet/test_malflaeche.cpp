// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFontMetrics>
#include <QTest>

#include "sheet/blatt.h"
#include "sheet/malflaeche.h"

namespace {

// Takes positions in the bitmap, not drawing coordinates; the two differ at a density other than
// 1. Gray counts as not black.
bool schwarz(const QImage& bild, int x, int y) {
  return bild.pixelColor(x, y) == Qt::black;
}

// QRect's `bottom()` and `right()` name the last row and column inside it, hence `<=`. An empty
// rectangle counts as white.
bool ganzWeiss(const QImage& bild, QRect bereich) {
  for (int y = bereich.top(); y <= bereich.bottom(); ++y) {
    for (int x = bereich.left(); x <= bereich.right(); ++x) {
      if (bild.pixel(x, y) != qRgb(255, 255, 255)) {
        return false;
      }
    }
  }
  return true;
}

// The pixels a single character leaves in an otherwise white strip.
QImage zeichen(const QString& inhalt) {
  MalFlaeche flaeche(QSize(40, 20));
  flaeche.setFontName(QStringLiteral("arial"));
  flaeche.drawText(2, 2, inhalt);
  return flaeche.bild();
}

}  // namespace

class TestMalFlaeche : public QObject {
  Q_OBJECT

 private slots:
  // A line includes its start and omits its end whatever its direction: from 5 to 15 it colours 5
  // to 14, but from 15 to 5 it colours 15 down to 6.
  void linieOhneEndpunkt_data() {
    QTest::addColumn<QPoint>("von");
    QTest::addColumn<QPoint>("bis");
    QTest::addColumn<QRect>("pixel");  // exactly these pixels turn black
    QTest::newRow("nach rechts") << QPoint(5, 10) << QPoint(15, 10) << QRect(5, 10, 10, 1);
    QTest::newRow("nach links") << QPoint(15, 10) << QPoint(5, 10) << QRect(6, 10, 10, 1);
    QTest::newRow("nach unten") << QPoint(7, 2) << QPoint(7, 9) << QRect(7, 2, 1, 7);
    QTest::newRow("nach oben") << QPoint(7, 9) << QPoint(7, 2) << QRect(7, 3, 1, 7);
    QTest::newRow("ein Pixel") << QPoint(3, 3) << QPoint(4, 3) << QRect(3, 3, 1, 1);
    // With start and end equal nothing is drawn; the empty rectangle contains no pixel.
    QTest::newRow("nichts") << QPoint(3, 3) << QPoint(3, 3) << QRect();
    // The surface is 30 wide, so of 20 to 39 the pixels 20 to 29 remain.
    QTest::newRow("ueber den Rand") << QPoint(20, 4) << QPoint(40, 4) << QRect(20, 4, 10, 1);
  }
  void linieOhneEndpunkt() {
    QFETCH(QPoint, von);
    QFETCH(QPoint, bis);
    QFETCH(QRect, pixel);
    MalFlaeche flaeche(QSize(30, 20));
    flaeche.moveTo(von.x(), von.y());
    flaeche.lineTo(bis.x(), bis.y());
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 30; ++x) {
        // Goes over the whole bitmap, so a stray black pixel fails as surely as a missing one.
        QVERIFY2(schwarz(flaeche.bild(), x, y) == pixel.contains(x, y),
                 qPrintable(QStringLiteral("Pixel %1,%2").arg(x).arg(y)));
      }
    }
  }

  void linieSetztDenStiftFort() {
    MalFlaeche flaeche(QSize(30, 20));
    flaeche.moveTo(2, 2);
    flaeche.lineTo(10, 2);
    // Continues from where the last line ended, though that end was not drawn: it colours x = 10
    // from y = 2 to 7.
    flaeche.lineTo(10, 8);
    QVERIFY(schwarz(flaeche.bild(), 9, 2));
    QVERIFY(schwarz(flaeche.bild(), 10, 2));  // the corner comes from the second line
    QVERIFY(schwarz(flaeche.bild(), 10, 7));
    QVERIFY(!schwarz(flaeche.bild(), 10, 8));
  }

  void rechteckRahmenInnerhalb() {
    MalFlaeche flaeche(QSize(20, 20));
    flaeche.moveTo(0, 5);
    flaeche.lineTo(20, 5);  // a line through the middle, to be covered by the fill
    // Right and lower bounds are exclusive: the rectangle covers x 2 to 7 and y 3 to 8, with the
    // black frame on its outermost pixels and white inside.
    flaeche.fillRect(2, 3, 8, 9);
    const QImage& bild = flaeche.bild();
    for (const QPoint ecke : {QPoint(2, 3), QPoint(7, 3), QPoint(2, 8), QPoint(7, 8)}) {
      QVERIFY(schwarz(bild, ecke.x(), ecke.y()));
    }
    QVERIFY(ganzWeiss(bild, QRect(3, 4, 4, 4)));  // inside the frame the line is gone
    QVERIFY(!schwarz(bild, 8, 3));
    QVERIFY(!schwarz(bild, 2, 9));
    QVERIFY(schwarz(bild, 8, 5));  // outside, the line stays
  }

  void blattLeerenMachtAllesWeiss() {
    // The bitmap has exactly the sheet's size, so a frame drawn one pixel too far in would show as
    // black along an edge.
    MalFlaeche flaeche(QSize(Blatt::breite, Blatt::hoehe));
    Blatt blatt(flaeche);
    // Ink on all four edges and text reaching past the right one.
    flaeche.moveTo(0, 0);
    flaeche.lineTo(Blatt::breite, 0);
    flaeche.lineTo(Blatt::breite - 1, Blatt::hoehe);
    flaeche.moveTo(0, Blatt::hoehe - 1);
    // The target is -1 because the end is left out; with 0 the corner pixel would be missed.
    flaeche.lineTo(0, -1);
    blatt.posX = 380;
    blatt.posY = 240;
    blatt.schreibe(QStringLiteral("Bezugsgröße"));
    blatt.blattLeeren();
    QVERIFY(ganzWeiss(flaeche.bild(), flaeche.bild().rect()));
    QCOMPARE(blatt.posX, 10);
    QCOMPARE(blatt.posY, 20);
  }

  void textDecktSeineZelleWeiss() {
    MalFlaeche flaeche(QSize(60, 30));
    flaeche.setFontName(QStringLiteral("arial"));
    // Blackens every row first, so that the white the text lays under itself can be told from
    // untouched ground.
    for (int y = 0; y < 30; ++y) {
      flaeche.moveTo(0, y);
      flaeche.lineTo(60, y);
    }
    flaeche.drawText(10, 5, QStringLiteral("a"));
    const int breite = flaeche.textWidth(QStringLiteral("a"));
    const QImage& bild = flaeche.bild();
    // The cell's top row lies above the letter and is plain white; around the cell all stays black.
    QVERIFY(ganzWeiss(bild, QRect(10, 5, breite, 1)));
    QVERIFY(schwarz(bild, 9, 5));
    QVERIFY(schwarz(bild, 10 + breite, 5));
    QVERIFY(schwarz(bild, 10, 4));
    int unterKante = 5;
    // Walks down the cell's left column until the black ground returns, which gives the cell's
    // height; the bound of 30 ends the walk at the edge of the bitmap.
    while (unterKante < 30 && !schwarz(bild, 10, unterKante)) {
      ++unterKante;
    }
    QVERIFY(unterKante - 5 >= 11);  // at least the font's pixel size tall
    QVERIFY(unterKante - 5 <= 15);
  }

  void arialIstLiberationSans() {
    MalFlaeche flaeche(QSize(10, 10));
    flaeche.setFontName(QStringLiteral("arial"));
    // As the sheet draws: hinted only up and down.
    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(11);
    liberation.setHintingPreference(QFont::PreferVerticalHinting);
    const QString probe = QStringLiteral("Es gilt:  Bezugsgröße · relativer Anteil = 37,5 €");
    QCOMPARE(flaeche.textWidth(probe), QFontMetrics(liberation).horizontalAdvance(probe));
    QCOMPARE(flaeche.textWidth(QString()), 0);
  }

  void sonderzeichenHabenGlyphen_data() {
    QTest::addColumn<QString>("zeichen");
    for (const char16_t z : {u'ä', u'ö', u'ü', u'ß', u'·', u'€'}) {
      QTest::newRow(QString(QChar(z)).toUtf8().constData()) << QString(QChar(z));
    }
  }
  void sonderzeichenHabenGlyphen() {
    QFETCH(QString, zeichen);
    // As the sheet draws: hinted only up and down.
    QFont liberation(QStringLiteral("Liberation Sans"));
    liberation.setPixelSize(11);
    liberation.setHintingPreference(QFont::PreferVerticalHinting);
    QVERIFY(QFontMetrics(liberation).inFont(zeichen.at(0)));
    // Drawn, it is ink and not the box the font draws for a character it lacks.
    const QImage bild = ::zeichen(zeichen);
    QVERIFY(!ganzWeiss(bild, bild.rect()));
    QVERIFY(bild != ::zeichen(QStringLiteral("\ue000")));
  }

  void hoheDichteBehaeltDieKoordinaten() {
    // At density 2 the bitmap doubles to 40 by 20, while callers go on drawing in the 20 by 10
    // coordinates.
    MalFlaeche flaeche(QSize(20, 10), 2.0);
    QCOMPARE(flaeche.bild().size(), QSize(40, 20));
    flaeche.moveTo(2, 3);
    flaeche.lineTo(6, 3);
    const QImage& bild = flaeche.bild();
    for (int x = 0; x < 40; ++x) {
      for (const int y : {6, 7}) {
        // The line covers x 2 to 5 at y = 3, which becomes the columns 4 to 11 in the rows 6 and
        // 7.
        QCOMPARE(schwarz(bild, x, y), x >= 4 && x < 12);
      }
    }
    QVERIFY(!schwarz(bild, 4, 5));
    QVERIFY(!schwarz(bild, 4, 8));
    MalFlaeche einfach(QSize(20, 10));
    // Widths stay in logical units, so a layout computed from them is the same at either density.
    QCOMPARE(flaeche.textWidth(QStringLiteral("37,5 %")),
             einfach.textWidth(QStringLiteral("37,5 %")));
  }

  // Smoothed text (the window's) has gray edges; unsmoothed text, as a picture for the web
  // wants it, only black and white, after setFontName too.
  void glaettung_data() {
    QTest::addColumn<bool>("mitGlaettung");
    QTest::newRow("geglättet") << true;
    QTest::newRow("ungeglättet") << false;
  }
  void glaettung() {
    QFETCH(bool, mitGlaettung);
    MalFlaeche flaeche(QSize(120, 20), 2.0, mitGlaettung);
    flaeche.setFontName(QStringLiteral("arial"));
    flaeche.drawText(2, 2, QStringLiteral("Bezugsgröße 37,5 %"));
    const QImage& bild = flaeche.bild();
    bool grau = false;
    for (int y = 0; y < bild.height(); ++y) {
      for (int x = 0; x < bild.width(); ++x) {
        const QRgb p = bild.pixel(x, y);
        // Stays true once a single pixel is neither pure black nor pure white.
        grau = grau || (p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255));
      }
    }
    QCOMPARE(grau, mitGlaettung);
    // Without ink there would be no gray either, and the unsmoothed row would pass on an empty
    // picture.
    QVERIFY(!ganzWeiss(bild, bild.rect()));
  }
};

// Fonts need an application object, so the variant without one will not do here.
QTEST_MAIN(TestMalFlaeche)
#include "test_malflaeche.moc"
