// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QAccessible>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "fenster/auswertung.h"
#include "fenster/fortschrittfenster.h"
#include "fenster/schrittfenster.h"
#include "fenster/verlaufsbild.h"
#include "fortschritt/schreibschlange.h"
#include "fortschritt/sicherung.h"
#include "fortschritt/speicher.h"
#include "kleinerdatentraeger.h"
#include "programmfenster.h"
#include "schreibsperre.h"

namespace {

const QList<int> frageB = {0, 3, 2, 4, 0};  // "Wie viel sind 5 % von 40 ?", 2

void ticke(int mal) {
  for (int i = 0; i < mal; ++i) {
    Form1->Timer1Timer();
  }
}

// Opens "Fortschritt" with F4, runs `waehrenddessen` in it; the callback closes it.
void imFortschritt(const std::function<void(FortschrittFenster*)>& waehrenddessen) {
  bool gesehen = false;
  beiModalemFenster([&](QWidget* modal) {
    auto* fenster = qobject_cast<FortschrittFenster*>(modal);
    QVERIFY(fenster != nullptr);
    gesehen = true;
    waehrenddessen(fenster);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
  QVERIFY(gesehen);
  Form1->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// Runs `waehrenddessen` once a modal window of type T is the active one: one opened from inside
// another modal window comes up after the outer one's callback has begun.
template <typename T>
void wennOffen(const std::function<void(T*)>& waehrenddessen) {
  auto* warten = new QTimer;
  warten->setInterval(5);
  QObject::connect(warten, &QTimer::timeout, [warten, waehrenddessen] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (modal == nullptr || QApplication::activeWindow() != modal) {
      return;
    }
    warten->stop();
    warten->deleteLater();
    waehrenddessen(modal);
  });
  warten->start();
}

// The drill's writes, on their way to the store.
Schreibschlange* schlange() {
  return Form1->findChild<Schreibschlange*>();
}

}  // namespace

// The drill keeps every judged question in the store, and the window "Fortschritt" shows it
// and starts the practice it offers.
class TestFortschritt : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // A fresh store for each test, at the location the tests were given.
    for (const QString& rest : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
      QFile::remove(Speicher::standardPfad() + rest);
    }
    for (const QString& kopie : speicherintern::sicherungen(Speicher::standardPfad())) {
      QFile::remove(kopie);
    }
    fenster_ = std::make_unique<Programmfenster>();
  }
  void cleanup() { fenster_.reset(); }

  void menueNachDerAuswertung() {
    const QList<QAction*> oben = Form1->MainMenu1->actions();
    QCOMPARE(oben.indexOf(Form1->Auswertung1) + 1,
             oben.indexOf(Form1->findChild<QAction*>(QStringLiteral("Fortschritt1"))));
  }

  // A short test: B wrong, A right, A again open when the time runs out.
  void testWirdGespeichertUndGeuebt() {
    fenster_->skript->dazu(frageB + frage2100 + frage2100);
    enter();
    tippe(QStringLiteral("3"));
    enter();
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    enter();
    ticke(179);

    QVERIFY(schlange()->warte(5000));
    {
      Speicher nebenan;  // a second reader, as a second instance of the program would be
      const QList<Antwort> antworten = nebenan.antworten(nebenan.aktuellerSchueler());
      QCOMPARE(antworten.size(), 3);
      QCOMPARE(antworten[0].bewertung, Bewertung::falsch);
      QCOMPARE(antworten[0].antwort, QStringLiteral("3"));
      QCOMPARE(antworten[1].bewertung, Bewertung::richtig);
      QCOMPARE(antworten[2].bewertung, Bewertung::offen);
      QVERIFY(antworten[2].beurteilt());
    }

    imFortschritt([](FortschrittFenster* fenster) {
      QCOMPARE(fenster->tb_tests->rowCount(), 1);
      QCOMPARE(fenster->tb_tests->item(0, 4)->text(), QStringLiteral("1 von 2 (50 %)"));
      QCOMPARE(fenster->tb_stufen->item(0, 0)->text(), QStringLiteral("Prozentwert"));
      QCOMPARE(fenster->tb_stufen->item(0, 1)->text(), QStringLiteral("angefangen"));
      QVERIFY(fenster->tb_stufen->item(0, 0)
                  ->data(Qt::AccessibleTextRole)
                  .toString()
                  .contains(QStringLiteral("Stufe: angefangen")));
      QVERIFY(fenster->lb_fehlerheft->text().contains(QStringLiteral("2 Aufgaben")));
      QCOMPARE(fenster->lb_empfehlung->text(),
               QStringLiteral("Am schwächsten: Prozentwert — Gezielt üben fragt ihn öfter."));
      QVERIFY(fenster->tb_verlauf->model()->rowCount() > 0);
      QVERIFY(fenster->bt_fehlerheft->isEnabled());
      // Counted without the texts, the Fehlerheft's questions come with them for practice.
      QCOMPARE(fenster->zuUeben().size(), 2);
      QCOMPARE(fenster->zuUeben().first().frage, QStringLiteral("Wie viel sind 5 % von 40 ?"));
      // The past test opens as its review, over and with every worked solution.
      beiModalemFenster([](QWidget* modal) {
        auto* auswertung = qobject_cast<Auswertung*>(modal);
        QVERIFY(auswertung != nullptr);
        QCOMPARE(auswertung->tb_aufgaben->rowCount(), 3);
        QCOMPARE(auswertung->tb_aufgaben->item(1, Auswertung::spRichtigWaere)->text(),
                 QStringLiteral("2100"));
        QVERIFY(!auswertung->lb_zusammenfassung->text().contains(QStringLiteral("läuft")));
        auswertung->bt_schliessen->click();
      });
      fenster->bt_oeffnen->click();
      fenster->cb_dauer->setCurrentIndex(1);
      fenster->bt_fehlerheft->click();
    });

    // A new test of ten minutes that asks the Fehlerheft first, oldest first.
    QCOMPARE(Form1->testSekunden, 600);
    QVERIFY(!Form1->Timer1->isActive());
    enter();
    QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Wie viel sind 5 % von 40 ?"));
    tippe(QStringLiteral("2"));
    enter();
    enter();
    QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Wie viel sind 70 % von 3 000 ?"));
    QCOMPARE(Form1->mitschrift().protokoll().art, Testart::fehlerheft);
  }

  // A question of a past test worked through step by step in its review keeps its steps in the
  // store, and its verdict and time as they were.
  void schritteEinesAltenTests() {
    fenster_->skript->dazu(frage2100);
    enter();
    tippe(QStringLiteral("900"));
    enter();
    ticke(180);
    QVERIFY(schlange()->warte(5000));
    const auto gespeichert = [] {
      Speicher nebenan;
      return nebenan.antworten(nebenan.aktuellerSchueler());
    };
    const QList<Antwort> vorher = gespeichert();
    QCOMPARE(vorher.size(), 1);
    QCOMPARE(vorher[0].schritte, QString());

    bool fertig = false;
    imFortschritt([&fertig](FortschrittFenster* fenster) {
      wennOffen<Auswertung>([&fertig](Auswertung* auswertung) {
        wennOffen<Schrittfenster>([&fertig](Schrittfenster*) {
          for (const char* wert : {"3000", "30", "2100"}) {
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(wert));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          }
          fertig = true;
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "Schließen"
        });
        auswertung->tb_aufgaben->selectRow(0);
        auswertung->bt_schritte->click();
        auswertung->bt_schliessen->click();
      });
      fenster->bt_oeffnen->click();
      QVERIFY(fenster->lb_meldung->text().isEmpty());
      fenster->bt_schliessen->click();
    });
    QVERIFY(fertig);

    const QList<Antwort> nachher = gespeichert();
    QCOMPARE(nachher.size(), 1);
    QCOMPARE(nachher[0].schritte, QStringLiteral("3/3"));
    QCOMPARE(nachher[0].bewertung, Bewertung::falsch);
    QCOMPARE(nachher[0].fehlerart, vorher[0].fehlerart);
    QCOMPARE(nachher[0].zeitpunkt, vorher[0].zeitpunkt);
  }

  // Enter on a past test opens its review; closing that leaves "Fortschritt" open.
  void enterOeffnetDenTest() {
    fenster_->skript->dazu(frage2100);
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    imFortschritt([](FortschrittFenster* fenster) {
      bool gesehen = false;
      beiModalemFenster([&gesehen](QWidget* modal) {
        auto* auswertung = qobject_cast<Auswertung*>(modal);
        QVERIFY(auswertung != nullptr);
        gesehen = true;
        auswertung->bt_schliessen->click();
      });
      fenster->tb_tests->setFocus();
      QTest::keyClick(fenster->tb_tests, Qt::Key_Return);
      QVERIFY(gesehen);
      QVERIFY(fenster->isVisible());
      fenster->bt_schliessen->click();
    });
  }

  // "Gezielt üben" takes one weighted draw for the type; "Neuer Test" draws uniformly again.
  void gezieltUeben() {
    OKBottomDlg->cb_gw->setChecked(true);
    Form1->fragentypen();
    QCOMPARE(Form1->typAnzahl, 4);  // 1, 2, 4, 5
    imFortschritt([](FortschrittFenster* fenster) { fenster->bt_gezielt->click(); });
    QVERIFY(Form1->typZiehung);
    fenster_->skript->dazu({0, 2, 4, 6, 1});
    enter();
    // All areas are new: each of the four types weighs 3, so the draw is Random(12).
    QCOMPARE(Form1->mitschrift().protokoll().eintraege.first().zuege.first(),
             (std::pair<int, int>{12, 0}));
    QCOMPARE(Form1->mitschrift().protokoll().art, Testart::gezielt);
    Form1->N5Minuten1->trigger();
    QVERIFY(!Form1->typZiehung);
  }

  // The store is copied when a test ends: with the next test, when its time runs out, and with
  // the program.
  void kopieAmEndeEinesTests() {
    const QString pfad = Speicher::standardPfad();
    fenster_->skript->dazu(frage2100 + frage2100 + frage2100 + frage2100);
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    QVERIFY(schlange()->warte(5000));
    QCOMPARE(speicherintern::sicherungen(pfad).size(), 0);  // none while the test runs

    Form1->N5Minuten1->trigger();
    enter();
    QVERIFY(schlange()->warte(5000));
    QCOMPARE(speicherintern::sicherungen(pfad).size(), 1);
    ticke(179);
    QVERIFY(schlange()->warte(5000));
    QCOMPARE(speicherintern::sicherungen(pfad).size(), 2);

    Form1->N5Minuten1->trigger();
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    fenster_.reset();
    const QStringList kopien = speicherintern::sicherungen(pfad);
    QCOMPARE(kopien.size(), 2);
    QVERIFY2(kopien.first().endsWith(QStringLiteral(".kopie-3")), qPrintable(kopien.first()));
    QTemporaryDir ordner;
    const QString woanders = ordner.filePath(QStringLiteral("kopie.sqlite"));
    QVERIFY(QFile::copy(kopien.first(), woanders));
    Speicher kopie(woanders);
    QCOMPARE(kopie.tests(kopie.aktuellerSchueler()).size(), 3);
    QCOMPARE(kopie.antworten(kopie.aktuellerSchueler()).size(), 3);
  }

  // At a desktop size every area's level is in sight, and the table beside the plot shows the
  // share right even for the long names.
  void allesImBlick() {
    QTemporaryDir ordner;
    Speicher speicher(ordner.filePath(QStringLiteral("fortschritt.sqlite")));
    const int test = speicher.beginneTest({});
    for (int typ = 1; typ <= 7; ++typ) {
      Eintrag eintrag;
      eintrag.nummer = typ;
      eintrag.typ = typ;
      eintrag.frage = QStringLiteral("Frage %1").arg(typ);
      eintrag.zuege = {{7, typ - 1}};
      eintrag.bewertung = Bewertung::richtig;
      eintrag.millisekunden = 5000;
      QVERIFY(speicher.speichereFrage(test, eintrag, QDateTime::currentDateTime()));
    }
    FortschrittFenster fenster(speicher, QString(), 5);
    fenster.resize(1180, 720);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QCOMPARE(fenster.tb_verlauf->model()->rowCount(), 6);
    QVERIFY(!fenster.tb_stufen->verticalScrollBar()->isVisible());
    QVERIFY(!fenster.tb_verlauf->horizontalScrollBar()->isVisible());
  }

  // The window opens as large as the screen allows with its frame, up to the size that shows
  // everything.
  void passtAufDenSchirm() {
    QSize gezeigt;
    QRect aussen;
    imFortschritt([&](FortschrittFenster* fenster) {
      gezeigt = fenster->size();
      aussen = fenster->frameGeometry();
      fenster->bt_schliessen->click();
    });
    const QRect frei = Form1->screen()->availableGeometry();
    QVERIFY(frei.contains(aussen));
    // Not smaller than that, give or take a pixel of rounding.
    const QSize rahmen = aussen.size() - gezeigt;
    const QSize ganz = (QSize(1180, 720) + rahmen).boundedTo(frei.size());
    QVERIFY(aussen.width() + 2 >= ganz.width() && aussen.height() + 2 >= ganz.height());
  }

  // What reading the store finds wrong is said beside the drill's own note, not wiped by it.
  void leseFehlerWirdGesagt() {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("fortschritt.sqlite"));
    {
      Speicher speicher(pfad);
      const int test = speicher.beginneTest({});
      for (int nummer = 1; nummer <= 2; ++nummer) {
        Eintrag eintrag;
        eintrag.nummer = nummer;
        eintrag.typ = 1;
        eintrag.frage = QStringLiteral("Frage");
        eintrag.zuege = {{7, 1}};
        eintrag.bewertung = Bewertung::richtig;
        QVERIFY(speicher.speichereFrage(test, eintrag, QDateTime::currentDateTime()));
      }
    }
    {
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hand"));
      db.setDatabaseName(pfad);
      QVERIFY(db.open());
      QVERIFY(
          QSqlQuery(db).exec(QStringLiteral("UPDATE frage SET daten = x'0102' WHERE nummer = 2")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hand"));
    Speicher speicher(pfad);
    const QString drill = QStringLiteral("Nicht gespeichert (10:00): voll");
    FortschrittFenster fenster(speicher, drill, 5);
    const QString text = fenster.lb_meldung->text();
    QVERIFY2(text.startsWith(drill + u'\n'), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ließ sich nicht lesen")), qPrintable(text));
  }

  // The line under the window always names the pupil whom new tests go to.
  void wechselNenntDenNamen() {
    imFortschritt([](FortschrittFenster* fenster) {
      QVERIFY(fenster->legeAn(QStringLiteral("Ada")));
      QVERIFY(fenster->lb_meldung->text().startsWith(QStringLiteral("„Ada“ ist jetzt gewählt")));
      fenster->cb_schueler->setFocus();
      QTest::keyClick(fenster->cb_schueler, Qt::Key_Up);
      QCOMPARE(fenster->cb_schueler->currentIndex(), 0);
      QVERIFY2(
          fenster->lb_meldung->text().startsWith(
              QStringLiteral("„%1“ ist jetzt gewählt").arg(fenster->cb_schueler->currentText())),
          qPrintable(fenster->lb_meldung->text()));
      fenster->bt_schliessen->click();
    });
  }

  // Pupils of a shared computer: a new one is chosen, and the export names them.
  void schuelerUndExport() {
    imFortschritt([](FortschrittFenster* fenster) {
      QCOMPARE(fenster->cb_schueler->count(), 1);
      QVERIFY(fenster->legeAn(QStringLiteral("Ada")));
      QCOMPARE(fenster->cb_schueler->count(), 2);
      QCOMPARE(fenster->cb_schueler->currentText(), QStringLiteral("Ada"));
      QVERIFY(!fenster->legeAn(QStringLiteral(" ada ")));
      QVERIFY(!fenster->lb_meldung->text().isEmpty());
      fenster->bt_schliessen->click();
    });
    fenster_->skript->dazu(frage2100);
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    QTemporaryDir ordner;
    imFortschritt([&ordner](FortschrittFenster* fenster) {
      QCOMPARE(fenster->tb_tests->rowCount(), 1);
      const QString pfad = ordner.filePath(QStringLiteral("ada.csv"));
      QVERIFY(fenster->exportiereNach(pfad));
      QFile datei(pfad);
      QVERIFY(datei.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(datei.readAll());
      QVERIFY(text.contains(QStringLiteral(";Ada;")));
      QVERIFY(!fenster->exportiereNach(ordner.path()));  // a folder is no file
      fenster->bt_schliessen->click();
    });
  }

  // A question that could not be kept is told in the window, with its time, and stays told
  // once the store takes questions again: what was lost is still lost. Here a second instance
  // of the program deletes the running test's pupil under it.
  void stoerungBleibtGesagt() {
    const auto meldung = [] {
      QString text;
      imFortschritt([&text](FortschrittFenster* fenster) {
        text = fenster->lb_meldung->text();
        fenster->bt_schliessen->click();
      });
      return text;
    };
    fenster_->skript->dazu(frage2100 + frage2100 + frage2100);
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    QCOMPARE(meldung(), QString());

    {
      Speicher nebenan;
      QVERIFY(nebenan.loescheSchueler(nebenan.aktuellerSchueler()));
    }
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    const QRegularExpression verloren(
        QStringLiteral("^Eine Antwort seit \\d\\d:\\d\\d nicht gespeichert: \\S.*"));
    const QString danach = meldung();
    QVERIFY2(verloren.match(danach).hasMatch(), qPrintable(danach));
    QVERIFY(!danach.contains(QStringLiteral("wieder")));

    Form1->N5Minuten1->trigger();
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    const QString spaeter = meldung();
    QVERIFY2(spaeter.startsWith(danach + QStringLiteral(" Seit ")), qPrintable(spaeter));
    QVERIFY(spaeter.endsWith(QStringLiteral(" wird wieder gespeichert.")));
  }

  // Another program holds the store's write lock: the answer is judged and the next question
  // comes without waiting for the store, the window says what is still missing, and the answer
  // is in the file once the lock is free.
  void sperreHaeltDenDrillNichtAuf() {
    fenster_->skript->dazu(frage2100 + frage2100 + frage2100);
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    QVERIFY(schlange()->warte(5000));

    Schreibsperre sperre(Speicher::standardPfad());
    QVERIFY(sperre.gehalten());
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    QCOMPARE(schlange()->wartend(), 1);
    enter();
    QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Wie viel sind 70 % von 3 000 ?"));
    imFortschritt([](FortschrittFenster* fenster) {
      QVERIFY2(fenster->lb_meldung->text().startsWith(QStringLiteral("Eine Antwort ")),
               qPrintable(fenster->lb_meldung->text()));
      fenster->bt_schliessen->click();
    });

    sperre.loese();
    Speicher nebenan;
    QTRY_COMPARE_WITH_TIMEOUT(nebenan.antworten(nebenan.aktuellerSchueler()).size(), 2, 15000);
  }

  // A store that can only be read is told at the start, before any answer is given in vain.
  void nurLesbarBeimStartGesagt() {
    fenster_.reset();
    QTemporaryDir ordner;
    const QString daten = ordner.filePath(QStringLiteral("daten"));
    KleinerDatentraeger platte(daten, 1024);
    if (!platte.bereit()) {
      QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
    }
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    const auto zurueck = qScopeGuard([&] {
      fenster_.reset();
      qputenv("XDG_DATA_HOME", vorher);
    });
    qputenv("XDG_DATA_HOME", QFile::encodeName(daten));
    {
      Speicher vorhanden;
      QVERIFY(vorhanden.beginneTest({}) > 0);
    }
    QVERIFY(platte.nurLesen());

    QString gesagt;
    QTimer waechter;
    waechter.setInterval(5);
    connect(&waechter, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr) {
        gesagt = box->text();
        box->accept();
      }
    });
    waechter.start();
    fenster_ = std::make_unique<Programmfenster>();
    QTRY_VERIFY_WITH_TIMEOUT(!gesagt.isEmpty(), 10000);
    QVERIFY2(gesagt.contains(QStringLiteral("Neue Antworten werden nicht gespeichert")),
             qPrintable(gesagt));
  }

  // The pupil whose test runs cannot be deleted: the rest of the test would have no test to go
  // to. Once the time is up, deleting works again.
  void loeschenWaehrendDesTests() {
    fenster_->skript->dazu(frage2100 + frage2100);
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    imFortschritt([](FortschrittFenster* fenster) {
      bool gefragt = false;
      // Were the question asked, this closes it, deleting: the test goes on regardless.
      QTimer::singleShot(20, fenster, [&gefragt] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          gefragt = true;
          for (QAbstractButton* knopf : box->buttons()) {
            if (box->buttonRole(knopf) == QMessageBox::DestructiveRole) {
              knopf->click();
            }
          }
        }
      });
      fenster->bt_loeschen->click();
      QTest::qWait(50);
      QVERIFY(!gefragt);
      QVERIFY2(fenster->lb_meldung->text().contains(QStringLiteral("läuft noch")),
               qPrintable(fenster->lb_meldung->text()));
      QCOMPARE(fenster->tb_tests->rowCount(), 1);
      fenster->bt_schliessen->click();
    });
    enter();
    tippe(QStringLiteral("2100"));
    enter();
    QVERIFY(schlange()->warte(5000));
    {
      Speicher nebenan;
      QCOMPARE(nebenan.antworten(nebenan.aktuellerSchueler()).size(), 2);
    }

    ticke(179);
    imFortschritt([](FortschrittFenster* fenster) {
      QVERIFY2(fenster->lb_meldung->text().isEmpty(), qPrintable(fenster->lb_meldung->text()));
      beiModalemFenster([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        for (QAbstractButton* knopf : box->buttons()) {
          if (box->buttonRole(knopf) == QMessageBox::DestructiveRole) {
            knopf->click();
          }
        }
      });
      fenster->bt_loeschen->click();
      QCOMPARE(fenster->tb_tests->rowCount(), 0);
      fenster->bt_schliessen->click();
    });
  }

  // A screen reader says each choice with its label, "Schüler: Anna", as the screen shows it.
  // On Linux Qt publishes a combo box's item as its name and its label through the relation
  // to its buddy; elsewhere the accessible name is read, so that must be the label too.
  void kombisTragenIhreBeschriftung() {
    // Per combo box: the texts of the labels related to it, its accessible name, its value.
    QList<std::tuple<QSet<QString>, QString, QString, QString>> gelesen;
    imFortschritt([&gelesen](FortschrittFenster* fenster) {
      fenster->legeAn(QStringLiteral("Anna"));
      for (QComboBox* kombi : {fenster->cb_schueler, fenster->cb_dauer}) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(kombi);
        QSet<QString> beschriftungen;
        // A group box's title labels what it holds too; the buddy is the one QLabel.
        for (const auto& [andere, art] : zugang->relations(QAccessible::Label)) {
          if (qobject_cast<QLabel*>(andere->object()) != nullptr) {
            beschriftungen.insert(andere->text(QAccessible::Name));
          }
        }
        gelesen.append({beschriftungen, kombi->accessibleName(), zugang->text(QAccessible::Value),
                        kombi->currentText()});
      }
      fenster->bt_schliessen->click();
    });
    QCOMPARE(gelesen.size(), 2);
    for (const auto& [beschriftungen, name, wert, gezeigt] : gelesen) {
      QCOMPARE(beschriftungen.size(), 1);
      QString beschriftung = *beschriftungen.cbegin();
      QVERIFY2(beschriftung.endsWith(u':'), qPrintable(beschriftung));
      beschriftung.chop(1);
      QCOMPARE(name, beschriftung);
      QCOMPARE(wert, gezeigt);
    }
    QCOMPARE(std::get<1>(gelesen[0]), QStringLiteral("Schüler"));
    QCOMPARE(std::get<2>(gelesen[0]), QStringLiteral("Anna"));
  }

  // The plot: the days as far apart as the calendar has them and more than two of them named,
  // two areas on the same point both in sight, and at a desktop font of 16 pt nothing cut off
  // or drawn over another.
  void verlaufsbild() {
    const QDate erster(2026, 9, 1);
    QList<QList<Tageswert>> werte(6);
    werte[0] = {{erster, 1, 2}, {erster.addDays(1), 2, 2}, {erster.addDays(8), 1, 1}};
    werte[1] = {{erster, 2, 4}, {erster.addDays(1), 3, 3}};
    for (const int punkte : {9, 16}) {
      Verlaufsbild bild;
      QFont schrift = bild.font();
      schrift.setPointSize(punkte);
      bild.setFont(schrift);
      bild.resize(460, 300);
      bild.zeige(werte);
      const Verlaufsbild::Anordnung& ordnung = bild.anordnung();
      QVERIFY(!ordnung.flaeche.isEmpty());

      // On the first two days both areas stand side by side, at the same height.
      for (int tag = 0; tag < 2; ++tag) {
        const QPointF a = ordnung.punkte[0][tag];
        const QPointF b = ordnung.punkte[1][tag];
        QCOMPARE(a.y(), b.y());
        QVERIFY2(qAbs(a.x() - b.x()) >= 9, qPrintable(QString::number(b.x() - a.x())));
      }
      const auto mitte = [&](int tag) {
        return (ordnung.punkte[0][tag].x() + ordnung.punkte[1][tag].x()) / 2;
      };
      const double einTag = mitte(1) - mitte(0);
      QVERIFY(einTag > 0);
      QVERIFY2(qAbs(ordnung.punkte[0][2].x() - mitte(1) - 7 * einTag) < 0.5,
               qPrintable(QString::number(einTag)));

      QVERIFY2(ordnung.tage.size() > 2, qPrintable(QString::number(ordnung.tage.size())));
      const QRectF ganz(bild.rect());
      const QFontMetricsF masse(schrift);
      QList<QRectF> belegt;
      for (const auto& texte : {ordnung.achse, ordnung.tage}) {
        for (const Verlaufsbild::Beschriftung& text : texte) {
          QVERIFY2(ganz.contains(text.rechteck), qPrintable(text.text));
          QVERIFY2(text.rechteck.width() >= masse.horizontalAdvance(text.text) - 0.01,
                   qPrintable(text.text));
        }
      }
      for (const Verlaufsbild::Beschriftung& text : ordnung.tage) {
        for (const QRectF& anderer : belegt) {
          QVERIFY2(!anderer.intersects(text.rechteck), qPrintable(text.text));
        }
        belegt.append(text.rechteck);
      }
      belegt.append(ordnung.flaeche);
      for (const QRectF& eintrag : ordnung.legende) {
        QVERIFY(ganz.contains(eintrag));
        for (const QRectF& anderer : belegt) {
          QVERIFY(!anderer.intersects(eintrag));
        }
        belegt.append(eintrag);
      }
    }
  }

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

QTEST_MAIN(TestFortschritt)
#include "test_fortschritt.moc"
