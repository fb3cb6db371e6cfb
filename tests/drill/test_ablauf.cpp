// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QMessageBox>
#include <QTest>

#include "programmfenster.h"

// From "Start" through right, wrong, unjudged and unreadable answers, worked by the keyboard
// the way a pupil works it.
class TestAblauf : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row. cleanup() has to empty the pointer first: an
  // assignment builds the new object before it destroys the old one, and both work on the same
  // global windows.
  void init() { fenster_ = std::make_unique<Programmfenster>(); }
  void cleanup() { fenster_.reset(); }

  void einTestMitDerEntertaste();
  void typAuchBeiEinemTypGezogen();
  void bewertung_data();
  void bewertung();
  void unlesbar_data();
  void unlesbar();
  void ueberlaufImFehlerfenster();
  void loesungAnsehenUndWeiter();

 private:
  // Queues the draws before pressing Enter, since the press already draws the question. It relies
  // on "Start" having the focus, as in a fresh window.
  void start() {
    fenster_->skript->dazu(frage2100);
    enter();
  }
  std::unique_ptr<Programmfenster> fenster_;
};

// Queues seven questions for seven presses of bt_next: "Start", three times "weiter" by Enter and
// three clicks in the loop. The last check, that no draws are left over, depends on this number.
void TestAblauf::einTestMitDerEntertaste() {
  for (int i = 0; i < 7; ++i) {
    fenster_->skript->dazu(frage2100);
  }
  QVERIFY(Form1->bt_next->hasFocus());
  enter();  // "Start"
  QCOMPARE(Form1->Memo1->toPlainText(), Form1->frageText);
  QVERIFY(!Form1->frageText.isEmpty());
  QCOMPARE(Form1->sollWert, Real6(2100));
  QCOMPARE(Form1->bt_next->text(), QStringLiteral("weiter"));
  // The default moves from bt_next to Bt_ok, so that Enter in the answer field judges the answer
  // instead of skipping the question.
  QVERIFY(!Form1->bt_next->isDefault());
  QVERIFY(Form1->Bt_ok->isEnabled() && Form1->Bt_ok->isDefault());
  QVERIFY(Form1->ed_antwort->hasFocus());
  QVERIFY(Form1->Timer1->isActive());
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0"));

  QTest::keyClicks(Form1->ed_antwort, "2100");
  enter();  // "OK"
  QCOMPARE(Form1->lb_bewertung->text(), QStringLiteral("stimmt!"));
  QVERIFY(Form1->lb_bewertung->isVisible());
  QCOMPARE(Form1->lb_bewertung->palette().color(QPalette::Window), QColor(0, 255, 0));
  QCOMPARE(Form1->lb_bewertung->palette().color(QPalette::WindowText), QColor(Qt::black));
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("1 von 1"));
  QVERIFY(!Form1->Bt_ok->isEnabled());
  QVERIFY(Form1->bt_next->isDefault());
  QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("2100"));

  enter();  // "weiter"
  QVERIFY(Form1->lb_bewertung->isHidden());
  QVERIFY(Form1->ed_antwort->text().isEmpty());
  // "weiter" after a judged answer must not count that question a second time.
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("1 von 1"));
  QTest::keyClicks(Form1->ed_antwort, "2000");
  // The keypad's Enter is a different key code from Return and has to work as well.
  QTest::keyClick(Form1->ed_antwort, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(Form1->lb_bewertung->text(), QStringLiteral("falsch!"));
  QCOMPARE(Form1->lb_bewertung->palette().color(QPalette::Window), QColor(255, 0, 0));
  // The number is right-aligned in ten columns after one space: 2100 takes four, so six more
  // spaces come before it.
  QCOMPARE(Form1->lb_correct->text(), QStringLiteral("Richtig wäre:       2100"));
  QVERIFY(Form1->lb_correct->isVisible());
  QVERIFY(Form1->bt_loesung->isVisible());
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("1 von 2"));

  enter();
  QVERIFY(Form1->lb_correct->isHidden());
  QVERIFY(Form1->bt_loesung->isHidden());
  QTest::keyClicks(Form1->ed_antwort, "2100");
  enter();
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("2 von 3"));
  enter();
  QCOMPARE(Form1->frageNr, 4);

  // Question 4 and the next two left unjudged: each "weiter" counts the one before.
  for (const char* stand : {"2 von 4", "2 von 5", "2 von 6"}) {
    // The first click leaves question 4 unjudged, which turns "2 von 3" into "2 von 4". The third
    // click shows question 7, which is not counted yet.
    Form1->bt_next->click();
    QCOMPARE(Form1->lb_richtig->text(), QString::fromLatin1(stand));
  }
  QCOMPARE(Form1->frageNr, 7);
  QVERIFY(!Form1->beantwortet);
  QCOMPARE(fenster_->skript->uebrig(), 0);
}

// With one type left the type is still drawn, so the script keeps its leading 0. The first
// recorded pair (1, 0) is that draw: one type to choose from, result 0.
void TestAblauf::typAuchBeiEinemTypGezogen() {
  OKBottomDlg->cb_ht->setChecked(false);
  Form1->fragentypen();
  QCOMPARE(Form1->typAnzahl, 1);
  fenster_->skript->dazu({0, 2, 4, 6, 1});
  Form1->bt_next->click();
  QCOMPARE(fenster_->skript->zuege().first(), std::make_pair(1, 0));
  QCOMPARE(Form1->sollWert, Real6(2100));
}

void TestAblauf::bewertung_data() {
  QTest::addColumn<double>("soll");
  QTest::addColumn<QString>("antwort");
  QTest::addColumn<bool>("richtig");
  QTest::addColumn<QString>("richtigWaere");

  QTest::newRow("genau") << 2100.0 << "2100" << true << "";
  // The tolerance is relative: 2100 times 1e-10 is 0.00000021. A deviation of 0.0000002 lies
  // inside it, the 0.0000003 of the next row outside.
  QTest::newRow("knapp innerhalb") << 2100.0 << "2100,0000002" << true << "";
  QTest::newRow("knapp ausserhalb")
      << 2100.0 << "2100,0000003" << false << "Richtig wäre:       2100";
  QTest::newRow("knapp darunter") << 2100.0 << "2099,9999998" << true << "";
  QTest::newRow("mit Punkt") << 12.5 << " 12.5 " << true << "";
  QTest::newRow("kleines Ergebnis") << 0.0001 << "0,0001" << true << "";
  // The deviation of 1e-10 is tiny but far above the 1e-14 allowed for 0.0001. A fixed tolerance
  // fit for 2100 would let it pass.
  QTest::newRow("kleines Ergebnis daneben")
      << 0.0001 << "0,0001000001" << false << "Richtig wäre:     0,0001";
  QTest::newRow("achtzig Millionen") << 81e6 << "8100000" << false << "Richtig wäre:   81000000";
  // Such a small number becomes 0 and is judged wrong; it is not reported as an error, unlike a
  // number that is too large.
  QTest::newRow("zu klein wird 0") << 2100.0 << "1e-50" << false << "Richtig wäre:       2100";
  QTest::newRow("negativ") << 2100.0 << "-2100" << false << "Richtig wäre:       2100";
}

void TestAblauf::bewertung() {
  QFETCH(double, soll);
  QFETCH(QString, antwort);
  QFETCH(bool, richtig);
  QFETCH(QString, richtigWaere);

  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  // Must follow the click, because showing a question sets sollWert itself. The scripted question
  // only brings the window into a state where an answer can be judged.
  Form1->sollWert = soll;
  tippe(antwort);
  Form1->Bt_ok->click();

  QCOMPARE(Form1->lb_bewertung->text(),
           richtig ? QStringLiteral("stimmt!") : QStringLiteral("falsch!"));
  QCOMPARE(Form1->lb_richtig->text(),
           richtig ? QStringLiteral("1 von 1") : QStringLiteral("0 von 1"));
  QCOMPARE(Form1->lb_correct->isVisible(), !richtig);
  QCOMPARE(Form1->bt_loesung->isVisible(), !richtig);
  if (!richtig) {
    QCOMPARE(Form1->lb_correct->text(), richtigWaere);
  }
  QVERIFY(Form1->beantwortet);
  QCOMPARE(Form1->frageNr, 2);
}

void TestAblauf::unlesbar_data() {
  QTest::addColumn<QString>("antwort");
  QTest::addColumn<QString>("meldung");
  const QString nichts = QStringLiteral("Du hast nichts eingeben.");
  const QString falsch = QStringLiteral("In der Eingabe hast du etwas falsch geschrieben.");
  QTest::newRow("leer") << "" << nichts;
  QTest::newRow("Leerzeichen") << "   " << nichts;
  // Only blanks count as an empty answer; a tab is already a typing mistake.
  QTest::newRow("Tabulator") << "\t" << falsch;
  QTest::newRow("Prozent") << "2100 %" << falsch;
  QTest::newRow("gruppiert") << "2 100" << falsch;
  QTest::newRow("zwei Punkte") << "2.100.0" << falsch;
}

void TestAblauf::unlesbar() {
  QFETCH(QString, antwort);
  QFETCH(QString, meldung);

  // With the one queued by start() this makes two questions: one to answer wrongly, one for the
  // unreadable text.
  fenster_->skript->dazu(frage2100);
  start();
  QTest::keyClicks(Form1->ed_antwort, "2000");
  enter();
  enter();  // a wrong answer first, so that its traces must stay hidden
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 1"));
  // Sets the text directly, since a tab sent as a key would move the focus instead of entering the
  // field.
  tippe(antwort);
  // The second round shows that repeating the mistake counts nothing and leaves the question open.
  for (int mal = 0; mal < 2; ++mal) {
    enter();
    QCOMPARE(Form1->lb_bewertung->text(), meldung);
    QVERIFY(Form1->lb_bewertung->isVisible());
    QCOMPARE(Form1->lb_bewertung->palette().color(QPalette::Window), QColor(255, 0, 0));
    QVERIFY(Form1->ed_antwort->hasFocus());
    QCOMPARE(Form1->ed_antwort->text(), antwort);
    QVERIFY(Form1->Bt_ok->isEnabled() && Form1->Bt_ok->isDefault());
    QVERIFY(!Form1->beantwortet);
    QCOMPARE(Form1->frageNr, 2);
    QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 1"));
    QVERIFY(Form1->lb_correct->isHidden());
    QVERIFY(Form1->bt_loesung->isHidden());
  }
}

void TestAblauf::ueberlaufImFehlerfenster() {
  start();
  tippe("1e39");
  QString gemeldet;
  // Must be set up before enter(), which does not return until the message box is closed. The
  // reference to gemeldet stays valid because this function is waiting meanwhile.
  beiModalemFenster([&gemeldet](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QVERIFY(box != nullptr);
    gemeldet = box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  enter();

  QCOMPARE(gemeldet, QStringLiteral("Gleitkommaüberlauf."));
  QVERIFY(Form1->lb_bewertung->isHidden());
  QVERIFY(Form1->Bt_ok->isEnabled());
  QVERIFY(!Form1->beantwortet);
  // An overflow is no verdict: neither the question number nor the score moves.
  QCOMPARE(Form1->frageNr, 1);
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0"));

  // The program goes on: the same question can still be answered.
  tippe("2100");
  Form1->Bt_ok->click();
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("1 von 1"));
}

void TestAblauf::loesungAnsehenUndWeiter() {
  start();
  tippe("1");
  enter();
  QVERIFY(Form1->bt_loesung->isVisible());

  bool gezeigt = false;
  beiModalemFenster([&gezeigt](QWidget* modal) {
    gezeigt = modal == Fm_loesung;
    QTest::keyClick(modal, Qt::Key_Return);  // "ok" is the default
  });
  // The mnemonic clicks only after a short animation, so the key press returns before the window
  // is up; the next line keeps the event loop running until the callback has seen it.
  QTest::keyClick(Form1->ed_antwort, Qt::Key_L, Qt::AltModifier);
  QTRY_VERIFY(gezeigt);
  QVERIFY(Fm_loesung->isHidden());
  // The offscreen platform has no window manager to hand the activation back.
  QCOMPARE(Form1->focusWidget(), Form1->bt_next);
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QVERIFY(Form1->bt_next->hasFocus());

  // Only now is the second question queued; Enter then presses "weiter", which has the focus
  // again.
  fenster_->skript->dazu(frage2100);
  enter();
  QCOMPARE(Form1->frageNr, 2);
  QVERIFY(Form1->ed_antwort->hasFocus());
  QVERIFY(Form1->bt_loesung->isHidden());
}

QTEST_MAIN(TestAblauf)
#include "test_ablauf.moc"
