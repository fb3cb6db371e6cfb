// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QCloseEvent>
#include <QTest>

#include "programmfenster.h"

using Kaesten = QList<bool>;  // cb_pw, cb_gw, cb_ps, cb_ht, cb_einfach
using Typen = QList<int>;

namespace {

// The order here is the contract for each list of five bools below: an[0] is cb_pw and an[4] is
// cb_einfach. Reordering it changes the meaning of the data rows.
QList<QCheckBox*> kaesten() {
  return {OKBottomDlg->cb_pw, OKBottomDlg->cb_gw, OKBottomDlg->cb_ps, OKBottomDlg->cb_ht,
          OKBottomDlg->cb_einfach};
}

// The loop counts the boxes, not the values, so the list passed in needs an entry for each box.
// This sets only the boxes; liste() calls fragentypen() itself to rebuild the types.
void setze(const Kaesten& an) {
  const auto alle = kaesten();
  for (qsizetype i = 0; i < alle.size(); ++i) {
    alle[i]->setChecked(an[i]);
  }
}

// Entries count from 1 to typAnzahl inclusive, so slot 0 is not read. Comparing the result checks
// the count, the values and their order together.
Typen typenVonForm1() {
  Typen liste;
  for (int i = 1; i <= Form1->typAnzahl; ++i) {
    liste << Form1->typen[i];
  }
  return liste;
}

}  // namespace

// The question-type dialog and the list of types it yields.
class TestFragentypen : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and again before each data row, so no row
  // inherits boxes or types from the one before.
  void init() { fenster_ = std::make_unique<Programmfenster>(); }
  // Without this reset, init() would build the next window while the old one still existed, as the
  // assignment destroys the old one last.
  void cleanup() { fenster_.reset(); }

  void dialogFenster();
  void liste_data();
  void liste();
  void schliessenWendetAn_data();
  void schliessenWendetAn();
  void dialogWaehrendEinesTests();

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

void TestFragentypen::dialogFenster() {
  QCOMPARE(OKBottomDlg->windowTitle(), QStringLiteral("Aufgabentypen und Schwierigkeit"));
  QCOMPARE(OKBottomDlg->size(), QSize(313, 285));
  QCOMPARE(OKBottomDlg->cb_pw->geometry(), QRect(32, 24, 169, 25));
  QCOMPARE(OKBottomDlg->cb_einfach->text(), QStringLiteral("nur einfach Prozentsätze"));
  QCOMPARE(OKBottomDlg->Label1->text(), QStringLiteral("und erniedrigten Werten"));
  QCOMPARE(OKBottomDlg->OKBtn->geometry(), QRect(55, 252, 75, 25));
  QCOMPARE(OKBottomDlg->CancelBtn->text(), QStringLiteral("Abbrechen"));
  QVERIFY(OKBottomDlg->OKBtn->isDefault());
  QCOMPARE(OKBottomDlg->OKBtn->nextInFocusChain(), OKBottomDlg->CancelBtn);
  QCOMPARE(OKBottomDlg->CancelBtn->nextInFocusChain(), OKBottomDlg->cb_einfach);
}

void TestFragentypen::liste_data() {
  QTest::addColumn<Kaesten>("an");
  QTest::addColumn<Typen>("typen");

  // pw brings type 1 and ht adds 2; type 3 is missing because cb_einfach is checked.
  QTest::newRow("Start") << Kaesten{true, false, false, true, true} << Typen{1, 2};
  QTest::newRow("pw einfach") << Kaesten{true, false, false, false, true} << Typen{1};
  QTest::newRow("pw") << Kaesten{true, false, false, false, false} << Typen{1, 3};
  QTest::newRow("pw ht") << Kaesten{true, false, false, true, false} << Typen{1, 2, 3};
  QTest::newRow("gw ht") << Kaesten{false, true, false, true, false} << Typen{4, 5};
  QTest::newRow("ps") << Kaesten{false, false, true, false, false} << Typen{6};
  QTest::newRow("alle ausser einfach")
      << Kaesten{true, true, true, true, false} << Typen{1, 2, 3, 4, 5, 6, 7};
  QTest::newRow("alle") << Kaesten{true, true, true, true, true} << Typen{1, 2, 4, 5, 6, 7};
  // With none of pw, gw and ps checked the list falls back to type 1, whatever ht and einfach say.
  QTest::newRow("keiner") << Kaesten{false, false, false, false, false} << Typen{1};
  QTest::newRow("nur ht") << Kaesten{false, false, false, true, false} << Typen{1};
  QTest::newRow("ht einfach") << Kaesten{false, false, false, true, true} << Typen{1};
  QTest::newRow("einfach aus ohne pw") << Kaesten{false, true, false, false, false} << Typen{4};
}

void TestFragentypen::liste() {
  QFETCH(Kaesten, an);
  QFETCH(Typen, typen);

  // A longer list first, so that stale entries beyond the new count would show.
  setze({true, true, true, true, false});
  Form1->fragentypen();
  setze(an);
  Form1->fragentypen();
  QCOMPARE(typenVonForm1(), typen);
  // The flags follow the boxes and not the fallback: in row "keiner" the list holds type 1, yet
  // mitPW must be false.
  QCOMPARE(Form1->mitPW, an[0]);
  QCOMPARE(Form1->nurEinfach, an[4]);
  // The boxes stay as the pupil left them, even when nothing was chosen.
  for (qsizetype i = 0; i < an.size(); ++i) {
    QCOMPARE(kaesten()[i]->isChecked(), an[i]);
  }
}

void TestFragentypen::schliessenWendetAn_data() {
  QTest::addColumn<QString>("wie");
  QTest::newRow("OK") << "OK";
  QTest::newRow("Abbrechen") << "Abbrechen";
  QTest::newRow("Esc") << "Esc";
  QTest::newRow("Enter") << "Enter";
  QTest::newRow("Schliessfeld") << "Schliessfeld";
}

void TestFragentypen::schliessenWendetAn() {
  QFETCH(QString, wie);

  // The handler must be in place before trigger() opens the dialog. A failing QCOMPARE inside
  // leaves only the lambda, but still fails the test.
  beiModalemFenster([wie](QWidget* modal) {
    QCOMPARE(modal, OKBottomDlg);
    // From the starting boxes pw, ht and einfach, the two clicks leave gw, ht and einfach, hence
    // types 4 and 5 instead of 1 and 2.
    QTest::mouseClick(OKBottomDlg->cb_gw, Qt::LeftButton);
    QTest::mouseClick(OKBottomDlg->cb_pw, Qt::LeftButton);
    if (wie == "OK") {
      QTest::mouseClick(OKBottomDlg->OKBtn, Qt::LeftButton);
    } else if (wie == "Abbrechen") {
      QTest::mouseClick(OKBottomDlg->CancelBtn, Qt::LeftButton);
    } else if (wie == "Esc") {
      QTest::keyClick(OKBottomDlg, Qt::Key_Escape);
    } else if (wie == "Enter") {
      // QDialog turns Return into a click on its default button, which dialogFenster() expects to
      // be OKBtn.
      QTest::keyClick(OKBottomDlg, Qt::Key_Return);
    } else {
      OKBottomDlg->close();
    }
  });
  Form1->Schwierigkeitswahl1->trigger();

  QVERIFY(OKBottomDlg->isHidden());
  QCOMPARE(typenVonForm1(), (Typen{4, 5}));
}

void TestFragentypen::dialogWaehrendEinesTests() {
  fenster_->skript->dazu(frage2100);
  Form1->bt_next->click();
  tippe("2100");
  Form1->Bt_ok->click();
  // Taken after the answer and before the dialog opens, so a later difference comes from the
  // dialog.
  const QString frage = Form1->Memo1->toPlainText();
  const QPoint ort = Form1->pos();

  beiModalemFenster([](QWidget*) { QTest::keyClick(OKBottomDlg, Qt::Key_Escape); });
  Form1->Schwierigkeitswahl1->trigger();

  QCOMPARE(typenVonForm1(), (Typen{1, 2}));
  QCOMPARE(Form1->Memo1->toPlainText(), frage);
  QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("1 von 1"));
  QCOMPARE(Form1->frageNr, 2);
  QVERIFY(Form1->Timer1->isActive());
  QCOMPARE(Form1->pos(), ort);
  QVERIFY(Form1->bt_next->isDefault());
}

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(TestFragentypen)
#include "test_fragentypen.moc"
