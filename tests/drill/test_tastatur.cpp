// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFontInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include "programmfenster.h"

// The whole program by keyboard, and a focus that never surprises: the menu from Alt and F10,
// Alt+letter kept out of the answer, OK first in the dialog, nothing pressed after the time is
// up, and the keyboard back in the main window when a modal window closes.
class TestTastatur : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void altAlleinFuehrtInsMenue();
  void altUndEscVerlassenDasMenue();
  void f10OeffnetDasErsteMenue();
  void menuesInDerSchriftDerLeiste();
  void altBuchstabeTipptNichts_data();
  void altBuchstabeTipptNichts();
  void dialogOeffnetMitFokusAufOk();
  void nachAblaufDrueckenEnterUndLeertasteNichts_data();
  void nachAblaufDrueckenEnterUndLeertasteNichts();
  void fokusZurueckNachModalemFenster_data();
  void fokusZurueckNachModalemFenster();
  void fensterAusDerMenueleisteGibtDieTastenZurueck_data();
  void fensterAusDerMenueleisteGibtDieTastenZurueck();

 private:
  void start();
  void falscheAntwort();
  std::unique_ptr<Programmfenster> fenster_;
  QTimer schliesser_;  // closes and counts every modal window that comes up unasked
  int ungebeten_ = 0;
};

namespace {

void ticke(int mal) {
  for (int i = 0; i < mal; ++i) {
    Form1->Timer1Timer();
  }
}

void altDrueckenUndLoslassen(QWidget* ziel) {
  QTest::keyPress(ziel, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(ziel, Qt::Key_Alt, Qt::NoModifier);
}

}  // namespace

void TestTastatur::init() {
  fenster_ = std::make_unique<Programmfenster>();
  ungebeten_ = 0;
}

void TestTastatur::cleanup() {
  schliesser_.stop();
  schliesser_.disconnect();
  fenster_.reset();
}

void TestTastatur::start() {
  fenster_->skript->dazu(frage2100);
  enter();
}

void TestTastatur::falscheAntwort() {
  start();
  tippe("1");
  enter();
  QVERIFY(Form1->bt_loesung->isVisible());
}

void TestTastatur::altAlleinFuehrtInsMenue() {
  start();
  altDrueckenUndLoslassen(Form1->ed_antwort);
  QCOMPARE(Form1->MainMenu1->activeAction(), Form1->bungszeit1->menuAction());
  QVERIFY(Form1->MainMenu1->hasFocus());

  // Right to "Aufgabentypen", Enter opens the dialog.
  QTest::keyClick(Form1->MainMenu1, Qt::Key_Right);
  QCOMPARE(Form1->MainMenu1->activeAction(), Form1->Schwierigkeitswahl1);
  QWidget* geoeffnet = nullptr;
  beiModalemFenster([&geoeffnet](QWidget* modal) {
    geoeffnet = modal;
    modal->close();
  });
  QTest::keyClick(Form1->MainMenu1, Qt::Key_Return);
  QTRY_COMPARE(geoeffnet, static_cast<QWidget*>(OKBottomDlg));
}

void TestTastatur::altUndEscVerlassenDasMenue() {
  start();
  altDrueckenUndLoslassen(Form1->ed_antwort);
  QVERIFY(Form1->MainMenu1->hasFocus());
  QTest::keyClick(Form1->MainMenu1, Qt::Key_Escape);
  QCOMPARE(Form1->MainMenu1->activeAction(), nullptr);
  QVERIFY(Form1->ed_antwort->hasFocus());
  QTest::keyClicks(Form1->ed_antwort, "2100");
  QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("2100"));
}

void TestTastatur::f10OeffnetDasErsteMenue() {
  QTest::keyClick(Form1->bt_next, Qt::Key_F10);
  QCOMPARE(Form1->MainMenu1->activeAction(), Form1->bungszeit1->menuAction());
  QVERIFY(Form1->MainMenu1->hasFocus());

  // Down opens "Neuer Test" on its first entry, Down again reaches "10 Minuten", Enter starts a
  // test of that length.
  QTest::keyClick(Form1->MainMenu1, Qt::Key_Down);
  QTRY_VERIFY(Form1->bungszeit1->isVisible());
  QCOMPARE(Form1->bungszeit1->activeAction(), Form1->N5Minuten1);
  QTest::keyClick(Form1->bungszeit1, Qt::Key_Down);
  QCOMPARE(Form1->bungszeit1->activeAction(), Form1->N10Minuten1);
  QSignalSpy gewaehlt(Form1->N10Minuten1, &QAction::triggered);
  QTest::keyClick(Form1->bungszeit1, Qt::Key_Return);
  QCOMPARE(gewaehlt.count(), 1);
  QCOMPARE(Form1->testSekunden, 600);

  // Esc closes the menu, a second Esc leaves the bar.
  QTest::keyClick(Form1->bt_next, Qt::Key_F10);
  QTest::keyClick(Form1->MainMenu1, Qt::Key_Down);
  QTRY_VERIFY(Form1->bungszeit1->isVisible());
  QTest::keyClick(Form1->bungszeit1, Qt::Key_Escape);
  QTRY_VERIFY(Form1->bungszeit1->isHidden());
  QTest::keyClick(Form1->MainMenu1, Qt::Key_Escape);
  QCOMPARE(Form1->MainMenu1->activeAction(), nullptr);
  QVERIFY(Form1->bt_next->hasFocus());
}

void TestTastatur::menuesInDerSchriftDerLeiste() {
  const QFontInfo leiste(Form1->MainMenu1->font());
  const QFontInfo menue(Form1->bungszeit1->font());
  QCOMPARE(menue.family(), leiste.family());
  QCOMPARE(menue.pixelSize(), leiste.pixelSize());
  // Also a menu that comes later.
  const QFontInfo spaeter(Form1->MainMenu1->addMenu(QStringLiteral("Später"))->font());
  QCOMPARE(spaeter.family(), leiste.family());
  QCOMPARE(spaeter.pixelSize(), leiste.pixelSize());
}

void TestTastatur::altBuchstabeTipptNichts_data() {
  QTest::addColumn<QString>("feld");
  QTest::addColumn<Qt::Key>("taste");
  QTest::newRow("Alt+L in die Antwort") << "ed_antwort" << Qt::Key_L;
  QTest::newRow("Alt+N in die Antwort") << "ed_antwort" << Qt::Key_N;
  QTest::newRow("Alt+5 in die Antwort") << "ed_antwort" << Qt::Key_5;
  QTest::newRow("Alt+L in die Aufgabe") << "Memo1" << Qt::Key_L;
}

void TestTastatur::altBuchstabeTipptNichts() {
  QFETCH(QString, feld);
  QFETCH(Qt::Key, taste);
  start();
  QVERIFY(Form1->bt_loesung->isHidden());
  auto* ziel = Form1->findChild<QWidget*>(feld);
  ziel->setFocus();
  const QString vorher = Form1->Memo1->toPlainText();
  QTest::keyClick(ziel, taste, Qt::AltModifier);
  QCOMPARE(Form1->ed_antwort->text(), QString());
  QCOMPARE(Form1->Memo1->toPlainText(), vorher);
  // Plain keys still type.
  QTest::keyClick(Form1->ed_antwort, Qt::Key_7);
  QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("7"));
}

void TestTastatur::dialogOeffnetMitFokusAufOk() {
  for (int oeffnung = 1; oeffnung <= 2; ++oeffnung) {
    QWidget* fokus = nullptr;
    beiModalemFenster([&fokus](QWidget* modal) {
      fokus = QApplication::focusWidget();
      QTest::keyClick(fokus, Qt::Key_Space);  // presses OK, ticks nothing
      if (modal->isVisible()) {
        modal->close();  // Space hit something else; the checks below say what
      }
    });
    // Moving the focus to a box before closing must not carry over to the next opening.
    OKBottomDlg->cb_ps->setFocus();
    Form1->Schwierigkeitswahl1->trigger();
    QCOMPARE(fokus, OKBottomDlg->OKBtn);
    QCOMPARE(OKBottomDlg->result(), int(QDialog::Accepted));
    QVERIFY(OKBottomDlg->cb_pw->isChecked());
  }
}

void TestTastatur::nachAblaufDrueckenEnterUndLeertasteNichts_data() {
  QTest::addColumn<int>("weg");
  QTest::newRow("weiter hat den Fokus nach dem Lösungsfenster") << 0;
  QTest::newRow("OK mit der Maus geklickt") << 1;
  QTest::newRow("Zeit läuft bei offenem Lösungsfenster ab") << 2;
}

void TestTastatur::nachAblaufDrueckenEnterUndLeertasteNichts() {
  QFETCH(int, weg);
  start();
  tippe("1");
  if (weg == 1) {
    QTest::mouseClick(Form1->Bt_ok, Qt::LeftButton);
  } else {
    enter();
    bool gezeigt = false;
    beiModalemFenster([weg, &gezeigt](QWidget* modal) {
      if (weg == 2) {
        ticke(179);
      }
      gezeigt = true;
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    // The mnemonic clicks after a short animation.
    QTest::keyClick(Form1->ed_antwort, Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(gezeigt);
    QTRY_VERIFY(Fm_loesung->isHidden() && QApplication::activeModalWidget() == nullptr);
  }
  QVERIFY(Form1->bt_loesung->isVisible());
  if (weg != 2) {
    ticke(179);
  }
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
  QVERIFY(!Form1->bt_next->isEnabled());

  QVERIFY2(qobject_cast<QPushButton*>(QApplication::focusWidget()) == nullptr,
           qPrintable(QApplication::focusWidget()->objectName()));
  connect(&schliesser_, &QTimer::timeout, this, [this] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++ungebeten_;
      modal->close();
    }
  });
  schliesser_.start(5);
  QSignalSpy loesung(Form1->bt_loesung, &QPushButton::clicked);
  for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    QTest::keyClick(QApplication::focusWidget(), taste);
  }
  QTest::qWait(200);  // a mnemonic or an animated click would have come by now
  QCOMPARE(loesung.count(), 0);
  QCOMPARE(ungebeten_, 0);
}

void TestTastatur::fokusZurueckNachModalemFenster_data() {
  QTest::addColumn<QString>("fenster");
  QTest::newRow("Lösungsweg") << "Lösungsweg";
  QTest::newRow("Aufgabentypen") << "Aufgabentypen";
  QTest::newRow("Fehlerbox") << "Fehlerbox";
}

void TestTastatur::fokusZurueckNachModalemFenster() {
  QFETCH(QString, fenster);
  falscheAntwort();
  QWidget* erwartet = Form1->bt_next;
  beiModalemFenster([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  if (fenster == QStringLiteral("Lösungsweg")) {
    Form1->bt_loesung->click();
  } else if (fenster == QStringLiteral("Aufgabentypen")) {
    erwartet = Form1->ed_antwort;  // where the pupil left it
    Form1->Schwierigkeitswahl1->trigger();
  } else {
    fenster_->skript->dazu(frage2100);
    enter();  // "weiter"
    tippe("1e39");
    erwartet = Form1->ed_antwort;
    enter();  // the overflow ends in the error box
  }
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  // No window manager here, as on a plain X server: the program must take the keyboard back.
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
  QCOMPARE(QApplication::focusWidget(), erwartet);
}

void TestTastatur::fensterAusDerMenueleisteGibtDieTastenZurueck_data() {
  QTest::addColumn<QString>("eintrag");
  QTest::addColumn<bool>("mitF10");
  for (const char* eintrag : {"Schwierigkeitswahl1", "Auswertung1", "Fortschritt1"}) {
    QTest::addRow("%s, Alt", eintrag) << eintrag << false;
    QTest::addRow("%s, F10", eintrag) << eintrag << true;
  }
}

// A window chosen in the bar by keyboard and closed with Esc: the next digit belongs in the
// answer and the next Enter judges it, as after F2 or F4.
void TestTastatur::fensterAusDerMenueleisteGibtDieTastenZurueck() {
  QFETCH(QString, eintrag);
  QFETCH(bool, mitF10);
  start();
  QVERIFY(Form1->ed_antwort->hasFocus());
  auto* ziel = Form1->findChild<QAction*>(eintrag);
  QVERIFY(ziel != nullptr);
  if (mitF10) {
    QTest::keyClick(Form1->ed_antwort, Qt::Key_F10);
  } else {
    altDrueckenUndLoslassen(Form1->ed_antwort);
  }
  QVERIFY(Form1->MainMenu1->hasFocus());
  for (int i = 0; i < 10 && Form1->MainMenu1->activeAction() != ziel; ++i) {
    QTest::keyClick(Form1->MainMenu1, Qt::Key_Right);
  }
  QCOMPARE(Form1->MainMenu1->activeAction(), ziel);
  bool gesehen = false;
  beiModalemFenster([&gesehen](QWidget* modal) {
    gesehen = true;
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  QTest::keyClick(Form1->MainMenu1, Qt::Key_Return);
  QTRY_VERIFY(gesehen);
  QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->ed_antwort));
  QCOMPARE(Form1->MainMenu1->activeAction(), nullptr);
  QTest::keyClicks(QApplication::focusWidget(), "2100");
  QCOMPARE(Form1->ed_antwort->text(), QStringLiteral("2100"));
  enter();
  QCOMPARE(Form1->lb_bewertung->text(), QStringLiteral("stimmt!"));
}

QTEST_MAIN(TestTastatur)
#include "test_tastatur.moc"
