// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFontInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "programmfenster.h"

// The main window as the program starts: its controls, the first reset, and later activations
// that must leave a running test alone.
class TestForm1 : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init() and cleanup() around each test function, and around each data row of
  // controls(), so a test may move windows or start the drill without affecting the next one.
  void init() { fenster_ = std::make_unique<Programmfenster>(); }
  void cleanup() { fenster_.reset(); }

  void fensterInDerReihenfolge();
  void controls_data();
  void controls();
  void zustandNachDemStart();
  void zeitbalkenWeissMitRahmen();
  void punktzahlVorDerErstenAktivierung();
  void spaetereAktivierungSetztNichtsZurueck();
  void menue();

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

// Both secondary windows are checked as children of Form1, so Qt deletes them along with it, and
// as hidden until something opens them.
void TestForm1::fensterInDerReihenfolge() {
  QCOMPARE(Form1->windowTitle(), QStringLiteral("Übungsprogramm zur Prozentrechnung"));
  QCOMPARE(OKBottomDlg->parentWidget(), Form1);
  QCOMPARE(Fm_loesung->parentWidget(), Form1);
  QVERIFY(OKBottomDlg->isHidden());
  QVERIFY(Fm_loesung->isHidden());
  QCOMPARE(Fm_loesung->windowTitle(), QStringLiteral("Lösungsweg"));
}

// One row per control, looked up by object name. The text column counts only for buttons and
// labels; controls() reads nothing from other widgets, so their "" says nothing about their
// content.
void TestForm1::controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("ort");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("sichtbar");

  QTest::newRow("Memo1") << "Memo1" << QRect(48, 40, 345, 113) << "" << true;
  QTest::newRow("ed_antwort") << "ed_antwort" << QRect(48, 184, 137, 28) << "" << true;
  QTest::newRow("Bt_ok") << "Bt_ok" << QRect(208, 184, 89, 33) << "OK" << true;
  QTest::newRow("bt_next") << "bt_next" << QRect(304, 184, 89, 33) << "Start" << true;
  // A hidden control keeps its geometry, so the position is checked here as well. The ampersand
  // marks the mnemonic and is part of what text() returns.
  QTest::newRow("bt_loesung") << "bt_loesung" << QRect(256, 264, 89, 33) << "&Lösung" << false;
  QTest::newRow("lb_richtig") << "lb_richtig" << QRect(440, 40, 97, 25) << "0 von 0" << true;
  QTest::newRow("Label1") << "Label1" << QRect(440, 64, 97, 25) << "richtig" << true;
  QTest::newRow("im_zeit") << "im_zeit" << QRect(472, 112, 30, 180) << "" << true;
}

void TestForm1::controls() {
  QFETCH(QString, name);
  QFETCH(QRect, ort);
  QFETCH(QString, text);
  QFETCH(bool, sichtbar);

  auto* control = Form1->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->geometry(), ort);
  QCOMPARE(control->isVisible(), sichtbar);
  // Stays a null string for anything but a button or label; QString compares null and empty as
  // equal, so those rows match "".
  QString gezeigt;
  if (auto* knopf = qobject_cast<QAbstractButton*>(control)) {
    gezeigt = knopf->text();
  } else if (auto* beschriftung = qobject_cast<QLabel*>(control)) {
    gezeigt = beschriftung->text();
  }
  QCOMPARE(gezeigt, text);
  if (!text.isEmpty()) {
    // Black while usable; a disabled control ("OK" before the start) shows grey text.
    QCOMPARE(control->palette().color(QPalette::Active, control->foregroundRole()),
             QColor(Qt::black));
    // At 96 dots per inch, 12 * 96 / 72 = 16 pixels.
    QCOMPARE(QFontInfo(control->font()).pixelSize(), 16);  // 12 points
  }
}

void TestForm1::zustandNachDemStart() {
  QCOMPARE(Form1->pos(), QPoint(0, 0));
  QCOMPARE(Form1->testSekunden, 300);
  QCOMPARE(Form1->frageNr, 1);
  QVERIFY(Form1->beantwortet);
  // The entries in typen are read from index 1, so with typAnzahl 2 the valid ones are typen[1]
  // and typen[2].
  QCOMPARE(Form1->typAnzahl, 2);
  QCOMPARE(Form1->typen[1], 1);
  QCOMPARE(Form1->typen[2], 2);
  QCOMPARE(Form1->lb_richtigTag, 0);
  QCOMPARE(Form1->im_zeit->Tag(), 179);

  QVERIFY(Form1->bt_next->isEnabled());
  QVERIFY(Form1->bt_next->isDefault());
  QVERIFY(Form1->bt_next->hasFocus());
  QVERIFY(!Form1->Bt_ok->isEnabled());
  QVERIFY(!Form1->Bt_ok->isDefault());
  // isHidden() asks about the control's own state, whereas isVisible() would also be false if
  // merely the window were hidden.
  QVERIFY(Form1->lb_bewertung->isHidden());
  QVERIFY(Form1->lb_correct->isHidden());
  QVERIFY(Form1->Memo1->toPlainText().isEmpty());
  QVERIFY(!Form1->Timer1->isActive());
  // 300 seconds over the 180 pixel rows of im_zeit give 1666.67 ms, of which the whole part is
  // 1666.
  QCOMPARE(Form1->Timer1->interval(), 1666);
  QCOMPARE(Form1->Timer1->timerType(), Qt::PreciseTimer);
  QCOMPARE(Form1->lb_richtig->palette().color(QPalette::Window), QColor(0, 255, 0));
  QCOMPARE(Form1->Label1->palette().color(QPalette::Window), QColor(0, 255, 0));
  QCOMPARE(QFontInfo(Form1->Memo1->font()).family(), QStringLiteral("Liberation Sans"));
}

void TestForm1::zeitbalkenWeissMitRahmen() {
  const QImage bild = Form1->im_zeit->canvas().bild();
  const qreal dpr = bild.devicePixelRatio();
  // The image is stored in device pixels, so logical coordinates are scaled first: at a ratio of
  // 2, (29, 90) reads pixel (58, 180).
  const auto farbe = [&](int x, int y) { return bild.pixelColor(int(x * dpr), int(y * dpr)); };
  // The bar is 30 by 180, so its outermost columns are 0 and 29 and its outermost rows 0 and 179;
  // one point is taken on each side.
  for (const QPoint rand : {QPoint(0, 90), QPoint(29, 90), QPoint(15, 0), QPoint(15, 179)}) {
    QCOMPARE(farbe(rand.x(), rand.y()), QColor(Qt::black));
  }
  // (1, 1) and (28, 178) lie directly inside the frame, which holds the border to one pixel.
  for (const QPoint innen : {QPoint(1, 1), QPoint(28, 178), QPoint(15, 90)}) {
    QCOMPARE(farbe(innen.x(), innen.y()), QColor(Qt::white));
  }
}

void TestForm1::punktzahlVorDerErstenAktivierung() {
  // A window that was never shown still carries its design-time caption.
  fenster_.reset();
  erzeugeFenster();
  // The two trailing spaces tell this caption from the "0 von 0" that controls() expects once the
  // window has been activated; typAnzahl and the position differ in the same way.
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0  "));
  QCOMPARE(Form1->typAnzahl, 0);
  QCOMPARE(Form1->pos(), QPoint(60, 122));
  zerstoereFenster();
  fenster_ = std::make_unique<Programmfenster>();
}

void TestForm1::spaetereAktivierungSetztNichtsZurueck() {
  // The scripted draws must be queued before the click, because the click asks the question made
  // from them.
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  const QString frage = Form1->Memo1->toPlainText();
  // Away from (0, 0), where the start puts the window, so a repeated reset would show. The
  // position is read back afterwards, since the window system may have adjusted it.
  Form1->move(100, 80);
  const QPoint ort = Form1->pos();

  // Another window takes the focus and gives it back, as after a switch of programs.
  QWidget anderes;
  anderes.show();
  anderes.activateWindow();
  // Activation arrives asynchronously. Without this wait Form1 might never lose the focus, and the
  // test would pass without a second activation.
  QVERIFY(QTest::qWaitForWindowActive(&anderes));
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  Form1->hide();
  Form1->show();

  // After a reset these would read (0, 0), an empty box, "Start", a stopped timer and beantwortet
  // true, as zustandNachDemStart() checks.
  QCOMPARE(Form1->pos(), ort);
  QCOMPARE(Form1->Memo1->toPlainText(), frage);
  QCOMPARE(Form1->bt_next->text(), QStringLiteral("weiter"));
  QVERIFY(Form1->Timer1->isActive());
  QVERIFY(!Form1->beantwortet);
}

void TestForm1::menue() {
  QCOMPARE(Form1->bungszeit1->title(), QStringLiteral("Neuer Test"));
  const QList<QAction*> eintraege = Form1->bungszeit1->actions();
  QCOMPARE(eintraege.size(), 3);
  const QStringList texte = {"5 Minuten", "10 Minuten", "15 Minuten"};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(eintraege[i]->text(), texte[i]);
    // Each entry carries its minutes as data: index 2 gives (2 + 1) * 5 = 15.
    QCOMPARE(eintraege[i]->data().toInt(), (i + 1) * 5);
  }
  QCOMPARE(Form1->Schwierigkeitswahl1->text(), QStringLiteral("Aufgabentypen"));
  // Without a submenu, choosing the entry triggers the action directly.
  QVERIFY(Form1->Schwierigkeitswahl1->menu() == nullptr);
  // The two menus of the drill come first; menus added later follow them.
  QCOMPARE(Form1->MainMenu1->actions().mid(0, 2),
           (QList<QAction*>{Form1->bungszeit1->menuAction(), Form1->Schwierigkeitswahl1}));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included at the end,
// after the class is complete.
QTEST_MAIN(TestForm1)
#include "test_form1.moc"
