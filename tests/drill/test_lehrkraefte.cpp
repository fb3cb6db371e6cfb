// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "arbeitsblatt/aufgabenliste.h"
#include "fenster/arbeitsblattdialog.h"
#include "fenster/aufgabenartwahl.h"
#include "fenster/auswertung.h"
#include "fenster/testnummerdialog.h"
#include "generation/aufgabenarten.h"
#include "plattform/ansage.h"
#include "programmfenster.h"
#include "sheet/realtext.h"

namespace {

void setzeKaesten(const Aufgabenarten& arten) {
  OKBottomDlg->cb_pw->setChecked(arten.mitPW);
  OKBottomDlg->cb_gw->setChecked(arten.mitGW);
  OKBottomDlg->cb_ps->setChecked(arten.mitPS);
  OKBottomDlg->cb_ht->setChecked(arten.mitHT);
  OKBottomDlg->cb_einfach->setChecked(arten.nurEinfach);
}

// Pages of a PDF as Qt writes them: one page object each.
qsizetype seiten(const QString& datei) {
  QFile pdf(datei);
  if (!pdf.open(QIODevice::ReadOnly)) {
    return -1;
  }
  static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page[^s]"));
  return QString::fromLatin1(pdf.readAll()).count(seite);
}

QAction* menuepunkt(const char* name) {
  return Form1->findChild<QAction*>(QLatin1String(name));
}

// Chooses "Test mit Testnummer…", types the number, picks the length and presses Enter.
void starteMitNummer(int nummer, const char* dauer) {
  beiModalemFenster([nummer, dauer](QWidget* modal) {
    auto* dialog = qobject_cast<TestnummerDialog*>(modal);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->ed_nummer->hasFocus());
    dialog->ed_nummer->selectAll();
    QTest::keyClicks(dialog->ed_nummer, QString::number(nummer));
    dialog->findChild<QRadioButton*>(QLatin1String(dauer))->click();
    QTest::keyClick(dialog->ed_nummer, Qt::Key_Return);
  });
  menuepunkt("TestMitNummer1")->trigger();
  // The offscreen platform has no window manager to hand the keyboard back to the main window.
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

}  // namespace

Q_DECLARE_METATYPE(Aufgabenarten)

// The menu "Lehrkräfte": a test drawn from a test number, and the worksheet of that number.
class TestLehrkraefte : public QObject {
  Q_OBJECT

 private slots:
  void init() { fenster_ = std::make_unique<Programmfenster>(); }
  void cleanup() { fenster_.reset(); }

  void menueNachDenAnderen() {
    const QList<QAction*> oben = Form1->MainMenu1->actions();
    QCOMPARE(oben.size(), 6);  // "Ansicht" comes last
    QCOMPARE(oben[0], Form1->bungszeit1->menuAction());
    QCOMPARE(oben[1], Form1->Schwierigkeitswahl1);
    QCOMPARE(oben[2], Form1->Auswertung1);
    QCOMPARE(oben[3]->text(), QStringLiteral("Fortschritt (F4)"));
    QCOMPARE(oben[4]->text(), QStringLiteral("Lehrkräfte"));
    QCOMPARE(menuepunkt("TestMitNummer1")->text(), QStringLiteral("Test mit Testnummer…"));
    QCOMPARE(menuepunkt("Arbeitsblatt1")->text(), QStringLiteral("Arbeitsblatt…"));
    QCOMPARE(menuepunkt("MoodleExport1")->text(), QStringLiteral("Für Moodle exportieren…"));
  }

  // A whole numbered test worked by keyboard gives the worksheet's questions in order, and the
  // answer key's results are the drill's expected answers.
  void testMitNummer_data() {
    QTest::addColumn<Aufgabenarten>("arten");
    QTest::addColumn<int>("nummer");
    QTest::newRow("Startauswahl") << Aufgabenarten{} << 1;
    QTest::newRow("alle Typen") << Aufgabenarten{true, true, true, true, false} << 4711;
    QTest::newRow("Grundwert") << Aufgabenarten{false, true, false, true, true} << 999999;
  }
  void testMitNummer() {
    QFETCH(Aufgabenarten, arten);
    QFETCH(int, nummer);
    setzeKaesten(arten);
    starteMitNummer(nummer, "rb_10Minuten");
    QCOMPARE(Form1->testNummer, nummer);
    QCOMPARE(Form1->testSekunden, 600);
    QCOMPARE(Form1->Timer1->interval(), 3333);
    QCOMPARE(Form1->accessibleDescription(), QStringLiteral("Test mit Testnummer %1").arg(nummer));
    QCOMPARE(Form1->windowTitle(),
             QStringLiteral("Übungsprogramm zur Prozentrechnung – Testnummer %1").arg(nummer));
    QCOMPARE(Form1->bt_next->text(), QStringLiteral("Start"));
    QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 0"));
    QVERIFY(!Form1->Timer1->isActive());

    const QList<Aufgabe> blatt = aufgabenDesTests(nummer, 12, typenliste(arten));
    for (qsizetype i = 0; i < blatt.size(); ++i) {
      enter();  // "Start", then "weiter"
      QCOMPARE(Form1->frageText, blatt[i].frage.frageText);
      QCOMPARE(Form1->sollWert, blatt[i].frage.sollWert);
      // Every other answer wrong: the verdict shows the answer key's result.
      QTest::keyClicks(Form1->ed_antwort, i % 2 == 0 ? realText(Form1->sollWert) : "1e30");
      enter();  // "OK"
      if (i % 2 == 0) {
        QCOMPARE(Form1->lb_bewertung->text(), QStringLiteral("stimmt!"));
      } else {
        QCOMPARE(Form1->lb_correct->text().remove(u' '),
                 QStringLiteral("Richtigwäre:") + realText(blatt[i].frage.sollWert));
      }
    }
    QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("6 von 12"));
    Form1->Timer1Timer();
    QCOMPARE(Form1->testNummer, nummer);  // the clock does not end the numbered test's number
  }

  // The review names the number of the test; its retry is a test of its own, without a number.
  void auswertungNenntDieNummer() {
    starteMitNummer(4711, "rb_5Minuten");
    enter();
    const QString verpasst = Form1->frageText;
    QTest::keyClicks(Form1->ed_antwort, "1e30");
    enter();
    QCOMPARE(Form1->lb_bewertung->text(), QStringLiteral("falsch!"));
    beiModalemFenster([](QWidget* modal) {
      auto* fenster = qobject_cast<Auswertung*>(modal);
      QVERIFY(fenster != nullptr);
      QVERIFY(fenster->lb_zusammenfassung->text().contains(QStringLiteral("\nTestnummer 4711\n")));
      // The test still runs: ending it is asked first.
      beiModalemFenster([](QWidget* frage) {
        auto* box = qobject_cast<QMessageBox*>(frage);
        QVERIFY(box != nullptr);
        box->buttons().at(0)->click();
      });
      fenster->bt_fehlerUeben->click();
    });
    Form1->Auswertung1->trigger();
    QCOMPARE(Form1->accessibleDescription(), QString());
    QCOMPARE(Form1->mitschrift().protokoll().testNummer, 0);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    enter();
    QCOMPARE(Form1->frageText, verpasst);
  }

  // "Neuer Test" draws from the clock again, and the number is gone.
  void neuerTestOhneNummer() {
    starteMitNummer(4711, "rb_5Minuten");
    enter();
    const QString ersteFrage = Form1->frageText;
    Form1->N15Minuten1->trigger();
    QCOMPARE(Form1->testNummer, 0);
    QCOMPARE(Form1->accessibleDescription(), QString());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Übungsprogramm zur Prozentrechnung"));
    QCOMPARE(Form1->testSekunden, 900);
    QCOMPARE(Form1->bt_next->text(), QStringLiteral("Start"));

    // The same number again: the same first question, whatever ran in between.
    enter();
    starteMitNummer(4711, "rb_5Minuten");
    enter();
    QCOMPARE(Form1->frageText, ersteFrage);
  }

  // What a teacher types or pastes for a number starts that test; anything else is refused
  // in the dialog, which stays open with the running test untouched.
  void nummerEingeben_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("nummer");  // 0: refused
    QTest::newRow("Ziffern") << "4711" << 4711;
    QTest::newRow("mit Leerzeichen eingefügt") << "4 711" << 4711;
    QTest::newRow("mit Punkt") << "4.711" << 4711;
    QTest::newRow("null") << "0" << 0;
    QTest::newRow("leer") << "" << 0;
    QTest::newRow("Buchstaben") << "abc" << 0;
    QTest::newRow("negativ") << "-5" << 0;
    QTest::newRow("eine Million") << "1000000" << 0;
  }
  void nummerEingeben() {
    QFETCH(QString, text);
    QFETCH(int, nummer);
    fenster_->skript->dazu(frage2100);
    enter();
    bool abgelehnt = false;
    beiModalemFenster([&text, &abgelehnt](QWidget* modal) {
      auto* dialog = qobject_cast<TestnummerDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QVERIFY(!dialog->lb_fehler->isVisible());
      dialog->ed_nummer->clear();
      if (text.contains(u' ')) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(dialog->ed_nummer, Qt::Key_V, Qt::ControlModifier);
      } else {
        QTest::keyClicks(dialog->ed_nummer, text);
      }
      QTest::keyClick(dialog->ed_nummer, Qt::Key_Return);
      abgelehnt = dialog->isVisible();
      if (abgelehnt) {
        QVERIFY(dialog->lb_fehler->isVisible());
        QVERIFY(dialog->lb_fehler->text().contains(QStringLiteral("von 1 bis 999 999")));
        // Spoken at once: the keyboard stays in the field, where a screen reader would not
        // look at the message below it.
        auto* ansage = dialog->findChild<Ansage*>();
        QVERIFY(ansage != nullptr && ansage->isVisible());
        QCOMPARE(ansage->accessibleName(), dialog->lb_fehler->text());
        QVERIFY(dialog->ed_nummer->hasFocus());
        QTest::keyClick(dialog->ed_nummer, Qt::Key_Escape);
      }
    });
    menuepunkt("TestMitNummer1")->trigger();
    QCOMPARE(abgelehnt, nummer == 0);
    QCOMPARE(Form1->testNummer, nummer);
    if (nummer == 0) {
      QCOMPARE(Form1->frageText, QStringLiteral("Wie viel sind 70 % von 3 000 ?"));
      QCOMPARE(Form1->windowTitle(), QStringLiteral("Übungsprogramm zur Prozentrechnung"));
    } else {
      QVERIFY(Form1->windowTitle().endsWith(QStringLiteral(" – Testnummer 4711")));
    }
  }

  void abbrechenLaesstDenTest() {
    fenster_->skript->dazu(frage2100);
    enter();
    const QString frage = Form1->frageText;
    beiModalemFenster([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    menuepunkt("TestMitNummer1")->trigger();
    QCOMPARE(Form1->testNummer, 0);
    QCOMPARE(Form1->frageText, frage);
    QCOMPARE(Form1->bt_next->text(), QStringLiteral("weiter"));
  }

  // The drill and the worksheet build the same list of types from the five boxes.
  void typenWieImDrill() {
    for (int bits = 0; bits < 32; ++bits) {
      const Aufgabenarten arten{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                                (bits & 16) != 0};
      setzeKaesten(arten);
      Form1->fragentypen();
      QList<int> drill;
      for (int i = 1; i <= Form1->typAnzahl; ++i) {
        drill << Form1->typen[i];
      }
      QCOMPARE(typenliste(arten), drill);
    }
  }

  void arbeitsblattDialog() {
    const Aufgabenarten arten{false, true, true, false, false};
    setzeKaesten(arten);
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("7b.pdf"));
    beiModalemFenster([&arten, &pfad](QWidget* modal) {
      auto* dialog = qobject_cast<ArbeitsblattDialog*>(modal);
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Arbeitsblatt"));
      QCOMPARE(dialog->auftrag().arten, arten);
      QCOMPARE(dialog->auftrag().aufgaben, 20);
      QCOMPARE(dialog->ed_aufgaben->maximum(), 40);
      QVERIFY(dialog->ed_nummer->value() >= 1 && dialog->ed_nummer->value() <= 999999);
      QCOMPARE(dialog->bt_speichern->text(), QStringLiteral("Als &PDF speichern…"));
      QCOMPARE(dialog->bt_drucken->text(), QStringLiteral("&Drucken…"));
      dialog->ed_aufgaben->setValue(3);
      QVERIFY(dialog->speichereNach(pfad));
      QVERIFY(dialog->lb_meldung->text().contains(QStringLiteral("7b-loesungen.pdf")));
      QVERIFY(!dialog->speichereNach(pfad + QStringLiteral("/fehlt.pdf")));
      QVERIFY(dialog->lb_meldung->text().contains(QStringLiteral("kann nicht geschrieben")));
      // Printing sends the worksheet and then its answer key in one job.
      QPrinter drucker;
      drucker.setOutputFormat(QPrinter::PdfFormat);
      drucker.setOutputFileName(pfad + QStringLiteral(".druck"));
      dialog->drucke(drucker);
      QVERIFY(seiten(pfad) > 0);
      QCOMPARE(seiten(pfad + QStringLiteral(".druck")), seiten(pfad) + seiten(loesungsPfad(pfad)));
      QFile::remove(pfad + QStringLiteral(".druck"));
      dialog->bt_schliessen->click();
    });
    menuepunkt("Arbeitsblatt1")->trigger();
    QCOMPARE(QDir(ordner.path()).entryList(QDir::Files),
             (QStringList{"7b-loesungen.pdf", "7b.pdf"}));
    // The dialog's boxes are its own: the drill's stay as they were.
    QVERIFY(OKBottomDlg->cb_gw->isChecked() && !OKBottomDlg->cb_pw->isChecked());
    QCOMPARE(Form1->testNummer, 0);
  }

  // Both start from the drill's question types, and while a numbered test runs they propose
  // its number, so that paper, Moodle and screen give the same questions.
  void dialogeNachDemDrill_data() {
    QTest::addColumn<QString>("menuepunkt");
    QTest::newRow("Arbeitsblatt") << "Arbeitsblatt1";
    QTest::newRow("Moodle") << "MoodleExport1";
  }
  void dialogeNachDemDrill() {
    QFETCH(QString, menuepunkt);
    const Aufgabenarten arten{true, false, true, true, false};
    setzeKaesten(arten);
    starteMitNummer(4711, "rb_5Minuten");
    int vorschlag = 0;
    Aufgabenarten vorgewaehlt;
    beiModalemFenster([&vorschlag, &vorgewaehlt](QWidget* modal) {
      const auto* auswahl = modal->findChild<Aufgabenartwahl*>();
      QVERIFY(auswahl != nullptr);
      vorgewaehlt = auswahl->arten();
      vorschlag = modal->findChild<QSpinBox*>(QStringLiteral("ed_nummer"))->value();
      qobject_cast<QDialog*>(modal)->reject();
    });
    Form1->findChild<QAction*>(menuepunkt)->trigger();
    QCOMPARE(vorschlag, 4711);
    QCOMPARE(vorgewaehlt, arten);
  }

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

QTEST_MAIN(TestLehrkraefte)
#include "test_lehrkraefte.moc"
