// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "plattform/zoomstufen.h"

// The sizes of the windows and the rules between them, without a window.
class TestZoomstufen : public QObject {
  Q_OBJECT

 private slots:
  // A desktop's own factor may lie between two sizes; the steps go to its neighbours.
  void schritte_data() {
    // Both directions are checked from the same start. Together the rows walk through the sizes
    // 100, 125, 150, 175, 200, 250 and 300.
    QTest::addColumn<int>("prozent");
    QTest::addColumn<int>("groesser");
    QTest::addColumn<int>("kleiner");
    // At either end of the list the step stays where it is instead of failing or wrapping round.
    QTest::newRow("unten") << 100 << 125 << 100;
    QTest::newRow("mitten") << 175 << 200 << 150;
    QTest::newRow("Sprung über 225") << 200 << 250 << 175;
    QTest::newRow("oben") << 300 << 300 << 250;
    // The step goes from the value itself, not from its nearest size: rounding 160 to 150 first
    // would make the smaller step 125.
    QTest::newRow("dazwischen") << 160 << 175 << 150;
  }
  void schritte() {
    QFETCH(int, prozent);
    QFETCH(int, groesser);
    QFETCH(int, kleiner);
    QCOMPARE(groessereStufe(prozent), groesser);
    QCOMPARE(kleinereStufe(prozent), kleiner);
  }

  // Rounding to the nearest size, with a tie going down and values outside the list held at its
  // ends.
  void naechsteStufe_data() {
    QTest::addColumn<qreal>("prozent");
    QTest::addColumn<int>("stufe");
    QTest::newRow("genau") << 150.0 << 150;
    QTest::newRow("Bildschirm mit 120 dpi") << 125.0 << 125;
    // 112.5 is 12.5 away from both 100 and 125.
    QTest::newRow("Mitte nimmt die kleinere") << 112.5 << 100;
    QTest::newRow("knapp über der Mitte") << 112.6 << 125;
    // 250 is 20 away and 200 is 30 away; the gap's middle is 225.
    QTest::newRow("große Lücke") << 230.0 << 250;
    QTest::newRow("unter allen") << 75.0 << 100;
    QTest::newRow("über allen") << 400.0 << 300;
  }
  void naechsteStufe() {
    QFETCH(qreal, prozent);
    QFETCH(int, stufe);
    // The slot of the same name hides the free function, so the call needs the leading colons; the
    // same holds for leseStufe and passendeStufe below.
    QCOMPARE(::naechsteStufe(prozent), stufe);
  }

  // Only the exact digits of a listed size are taken, with at most a percent sign directly behind
  // them.
  void leseStufe_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("stufe");  // 0: refused
    QTest::newRow("kleinste") << QByteArray("100") << 100;
    QTest::newRow("größte") << QByteArray("300") << 300;
    QTest::newRow("mit Prozentzeichen") << QByteArray("175%") << 175;
    QTest::newRow("nicht in der Liste") << QByteArray("160") << 0;
    QTest::newRow("zu klein") << QByteArray("99") << 0;
    QTest::newRow("zu groß") << QByteArray("301") << 0;
    // A lenient parser such as strtol would read 150 from this row and the next two, so these pin
    // the stricter reading.
    QTest::newRow("Vorzeichen") << QByteArray("+150") << 0;
    QTest::newRow("führende Null") << QByteArray("0150") << 0;
    QTest::newRow("Leerzeichen") << QByteArray(" 150") << 0;
    QTest::newRow("Leerzeichen vor %") << QByteArray("150 %") << 0;
    QTest::newRow("Bruch") << QByteArray("1.5") << 0;
    QTest::newRow("nur %") << QByteArray("%") << 0;
    QTest::newRow("leer") << QByteArray() << 0;
  }
  void leseStufe() {
    // 0 can stand for a refusal because the smallest size is 100.
    QFETCH(QByteArray, text);
    QFETCH(int, stufe);
    QCOMPARE(::leseStufe(text).value_or(0), stufe);
  }

  // The main window is 583 x 335 at 100 %; a frame reserve of 16 x 48.
  void passendeStufe_data() {
    // The room must hold the scaled window, rounded up to whole pixels, plus the unscaled frame,
    // in width and height alike.
    QTest::addColumn<QSize>("verfuegbar");
    QTest::addColumn<QSize>("rahmen");
    QTest::addColumn<int>("gewuenscht");
    QTest::addColumn<int>("stufe");
    const QSize rahmen(16, 48);
    // At 300 % the window needs 1749 + 16 = 1765 by 1005 + 48 = 1053 pixels, which fits 1080 but
    // not the 1040 of the next row.
    QTest::newRow("Full HD ohne Leiste") << QSize(1920, 1080) << rahmen << 300 << 300;
    QTest::newRow("Full HD mit Leiste") << QSize(1920, 1040) << rahmen << 300 << 250;
    // 300 % would fit here as well, but the wish is the upper limit.
    QTest::newRow("nie über den Wunsch") << QSize(1920, 1080) << rahmen << 150 << 150;
    // 175 % needs 1021 + 16 = 1037 pixels of width, 13 too many; 150 % needs 891.
    QTest::newRow("Beamer 1024 x 768") << QSize(1024, 740) << rahmen << 300 << 150;
    QTest::newRow("800 x 600") << QSize(800, 600) << rahmen << 250 << 125;
    // 583 * 1.5 = 874.5 takes 875 pixels.
    QTest::newRow("Breite genau") << QSize(891, 2000) << rahmen << 150 << 150;
    QTest::newRow("Breite ein Pixel zu knapp") << QSize(890, 2000) << rahmen << 150 << 125;
    // 335 * 1.5 = 502.5 takes 503 pixels, and 48 for the frame make 551.
    QTest::newRow("Höhe begrenzt") << QSize(4000, 551) << rahmen << 300 << 150;
    QTest::newRow("Höhe ein Pixel zu knapp") << QSize(4000, 550) << rahmen << 300 << 125;
    // The frame stays as it is: at 200 % it adds 16, not 32.
    QTest::newRow("Rahmen wächst nicht") << QSize(1182, 2000) << rahmen << 300 << 200;
    // Exactly twice 583 x 335, so a room filled to the last pixel still counts as fitting.
    QTest::newRow("ohne Rahmen") << QSize(1166, 670) << QSize(0, 0) << 300 << 200;
    // 100 % would need 599 x 383. The smallest size is the answer even when it does not fit.
    QTest::newRow("nicht einmal 100 % passt") << QSize(320, 240) << rahmen << 200 << 100;
  }
  void passendeStufe() {
    QFETCH(QSize, verfuegbar);
    QFETCH(QSize, rahmen);
    QFETCH(int, gewuenscht);
    QFETCH(int, stufe);
    QCOMPARE(::passendeStufe(verfuegbar, QSize(583, 335), rahmen, gewuenscht), stufe);
  }
};

// Only sizes and numbers are computed, so no display is needed.
QTEST_GUILESS_MAIN(TestZoomstufen)
#include "test_zoomstufen.moc"
