// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "programmfenster.h"

namespace {

// Rows of the time bar that are black in column 15.
int schwarzeZeilen() {
  // Samples one pixel for each of the bar's 180 logical rows, scaling both coordinates by the
  // pixel ratio, so the count stays between 0 and 180 on a scaled screen too.
  const QImage bild = Form1->im_zeit->canvas().bild();
  const qreal dpr = bild.devicePixelRatio();
  int schwarz = 0;
  for (int zeile = 0; zeile < 180; ++zeile) {
    if (bild.pixelColor(int(15 * dpr), int(zeile * dpr)) == QColor(Qt::black)) {
      ++schwarz;
    }
  }
  return schwarz;
}

// Calls the timer's handler directly, so a test can run through a whole bar without waiting or
// spinning the event loop.
void ticke(int mal) {
  for (int i = 0; i < mal; ++i) {
    Form1->Timer1Timer();
  }
}

}  // namespace

// The test clock: its interval, the bar filling from the bottom, and the end of a test.
class TestUhr : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fenster_ = std::make_unique<Programmfenster>();
    fenster_->skript->dazu(frage2100);
  }
  // Without the reset, the assignment in init() would build the next window while the old one
  // still exists.
  void cleanup() { fenster_.reset(); }

  void intervall_data();
  void intervall();
  void balkenFuelltSichVonUnten();
  void endeNach179Ticks();
  void neuerTestMittendrin();
  void endeBeiOffenemLoesungsfenster();
  void uhrLaeuftImModalenFenster();

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

void TestUhr::intervall_data() {
  QTest::addColumn<QString>("eintrag");
  QTest::addColumn<int>("sekunden");
  QTest::addColumn<int>("millisekunden");
  // One tick per bar row: 300 s / 180 rows is 1666.67 ms, cut to 1666; 600 s gives 3333 and 900 s
  // exactly 5000.
  QTest::newRow("5") << "N5Minuten1" << 300 << 1666;
  QTest::newRow("10") << "N10Minuten1" << 600 << 3333;
  QTest::newRow("15") << "N15Minuten1" << 900 << 5000;
}

void TestUhr::intervall() {
  QFETCH(QString, eintrag);
  QFETCH(int, sekunden);
  QFETCH(int, millisekunden);

  // Choosing a duration sets the interval but leaves the clock stopped; only the click on bt_next
  // starts it.
  Form1->findChild<QAction*>(eintrag)->trigger();
  QCOMPARE(Form1->testSekunden, sekunden);
  QCOMPARE(Form1->Timer1->interval(), millisekunden);
  QVERIFY(!Form1->Timer1->isActive());
  Form1->bt_next->click();
  QVERIFY(Form1->Timer1->isActive());
  QCOMPARE(Form1->Timer1->interval(), millisekunden);
}

void TestUhr::balkenFuelltSichVonUnten() {
  Form1->bt_next->click();
  const int rahmen = schwarzeZeilen();
  QCOMPARE(rahmen, 2);  // top and bottom of the frame
  ticke(1);             // draws the bottom row, black already
  QCOMPARE(schwarzeZeilen(), 2);
  // These ten ticks blacken rows 178 to 169; with the two frame rows that makes 12.
  ticke(10);
  QCOMPARE(schwarzeZeilen(), 12);
  // Tag holds the next row to draw: 179 less 11 ticks is 168, so row 169 below is black and row
  // 168 still white between the side frames.
  QCOMPARE(Form1->im_zeit->Tag(), 168);
  const QImage bild = Form1->im_zeit->canvas().bild();
  const qreal dpr = bild.devicePixelRatio();
  for (int spalte = 0; spalte < 30; ++spalte) {
    QCOMPARE(bild.pixelColor(int(spalte * dpr), int(169 * dpr)), QColor(Qt::black));
    QCOMPARE(bild.pixelColor(int(spalte * dpr), int(168 * dpr)),
             spalte == 0 || spalte == 29 ? QColor(Qt::black) : QColor(Qt::white));
  }
}

void TestUhr::endeNach179Ticks() {
  Form1->bt_next->click();
  tippe("17");
  ticke(178);
  QVERIFY(Form1->bt_next->isEnabled());
  QVERIFY(Form1->Bt_ok->isEnabled());
  QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("17"));

  // The 179th tick draws row 1, and row 0 is already black from the frame. The half-typed "17" is
  // dropped without being judged, so the score stays "0 von 0".
  ticke(1);
  QVERIFY(!Form1->bt_next->isEnabled());
  QVERIFY(!Form1->Bt_ok->isEnabled());
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Die Zeit ist abgelaufen."));
  QVERIFY(Form1->ed_antwort->text().isEmpty());
  QVERIFY(Form1->lb_bewertung->isHidden());
  QVERIFY(Form1->lb_correct->isHidden());
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0"));
  QCOMPARE(schwarzeZeilen(), 180);
  // The timer keeps running after the end, so the handler has to tolerate further ticks.
  QVERIFY(Form1->Timer1->isActive());

  // Later ticks change nothing, and Enter presses nothing.
  const QImage voll = Form1->im_zeit->canvas().bild();
  ticke(200);
  QCOMPARE(Form1->im_zeit->canvas().bild(), voll);
  QVERIFY(!Form1->bt_next->isEnabled());
  // This is the right answer to the queued question, so an Enter that still got through would show
  // up in the verdict.
  tippe("2100");
  enter();
  QVERIFY(Form1->lb_bewertung->isHidden());
  QCOMPARE(Form1->frageNr, 1);
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Die Zeit ist abgelaufen."));
}

void TestUhr::neuerTestMittendrin() {
  Form1->bt_next->click();
  // A wrong answer first, so that there is a score to reset and a solution to keep.
  tippe("1");
  Form1->Bt_ok->click();
  ticke(50);
  Form1->move(120, 90);
  const QPoint ort = Form1->pos();

  Form1->N10Minuten1->trigger();
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0"));
  QVERIFY(Form1->Memo1->toPlainText().isEmpty());
  QCOMPARE(schwarzeZeilen(), 2);
  QCOMPARE(Form1->bt_next->text(), QStringLiteral("Start"));
  QVERIFY(Form1->bt_next->isDefault() && Form1->bt_next->isEnabled());
  QVERIFY(!Form1->Bt_ok->isEnabled());
  QVERIFY(!Form1->Timer1->isActive());
  QCOMPARE(Form1->frageNr, 1);
  QCOMPARE(Form1->pos(), ort);
  // The last wrong answer's solution stays within reach.
  QVERIFY(Form1->bt_loesung->isVisible());
}

void TestUhr::endeBeiOffenemLoesungsfenster() {
  Form1->bt_next->click();
  tippe("1");
  Form1->Bt_ok->click();
  // Set up before the click below, which returns only once the dialog has been closed.
  beiModalemFenster([](QWidget* modal) {
    QCOMPARE(modal, Fm_loesung);
    ticke(179);
    Fm_loesung->Button1->click();
  });
  Form1->bt_loesung->click();
  QVERIFY(!Form1->bt_next->isEnabled());
  QVERIFY(Form1->focusWidget() != Form1->bt_next);
  QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Die Zeit ist abgelaufen."));
}

void TestUhr::uhrLaeuftImModalenFenster() {
  // The dialog's own event loop delivers the clock's ticks.
  Form1->bt_next->click();
  // Reaching a row below 175 takes five real ticks, over 8 s even at 1666 ms, longer than
  // QTRY_VERIFY waits by default.
  Form1->Timer1->setInterval(1);
  int zeileImDialog = 0;
  beiModalemFenster([&zeileImDialog](QWidget*) {
    QTRY_VERIFY(Form1->im_zeit->Tag() < 175);
    zeileImDialog = Form1->im_zeit->Tag();
    OKBottomDlg->reject();
  });
  Form1->Schwierigkeitswahl1->trigger();
  // A failed wait returns from the lambda early and leaves the value at 0, which the lower bound
  // catches.
  QVERIFY(zeileImDialog > 0 && zeileImDialog < 175);
}

QTEST_MAIN(TestUhr)
#include "test_uhr.moc"
