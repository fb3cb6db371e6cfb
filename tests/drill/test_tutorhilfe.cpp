// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QLabel>
#include <QTest>

#include "fenster/auswertung.h"
#include "fenster/schrittfenster.h"
#include "programmfenster.h"

namespace {

QLabel* hinweis() {
  return Form1->findChild<QLabel*>(QStringLiteral("lb_tutorhinweis"));
}

QPushButton* schrittKnopf() {
  return Form1->findChild<QPushButton*>(QStringLiteral("bt_schritte"));
}

// Where every control of the main window stands, to see that the tutor moves none. The verdict's
// labels take the size of their text.
QList<QPoint> orte() {
  QList<QPoint> liste;
  for (QWidget* control : std::initializer_list<QWidget*>{
           Form1->Memo1, Form1->ed_antwort, Form1->Bt_ok, Form1->bt_next, Form1->bt_loesung,
           Form1->lb_bewertung, Form1->lb_correct, Form1->lb_richtig, Form1->Label1,
           Form1->im_zeit}) {
    liste.append(control->pos());
  }
  return liste;
}

const QString satzRest = QStringLiteral(
    "Du hast 30 % von 3 000 berechnet, also den Rest. Gesucht sind aber 70 % von "
    "3 000.");

}  // namespace

// The tutor in the main window: the sentence after a wrong answer that gives a mistake away, the
// worked solution window with it, and "Schritt für Schritt"; none of it touches the score.
class TestTutorhilfe : public QObject {
  Q_OBJECT

 private slots:
  void init() { fenster_ = std::make_unique<Programmfenster>(); }
  void cleanup() { fenster_.reset(); }

  void satzNachFehler_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("satz");
    QTest::addColumn<bool>("knopf");
    QTest::newRow("Rest") << "900" << satzRest << true;
    QTest::newRow("kein Fehlerbild") << "1234" << QString() << true;
    QTest::newRow("richtig") << "2100" << QString() << false;
  }
  void satzNachFehler() {
    QFETCH(QString, eingabe);
    QFETCH(QString, satz);
    QFETCH(bool, knopf);
    fenster_->skript->dazu(frage2100);
    const QSize vorher = Form1->size();
    const QSize loesungVorher = Fm_loesung->size();
    const QPoint blattVorher = Fm_loesung->Image1->pos();
    enter();  // "Start"
    const QList<QPoint> orteVorher = orte();
    tippe(eingabe);
    enter();

    QCOMPARE(hinweis()->isVisible(), !satz.isEmpty());
    QCOMPARE(schrittKnopf()->isVisible(), knopf);
    QCOMPARE(orte(), orteVorher);
    QCOMPARE(Form1->lb_bewertung->text(), eingabe == QStringLiteral("2100")
                                              ? QStringLiteral("stimmt!")
                                              : QStringLiteral("falsch!"));
    QCOMPARE(Form1->lb_richtig->text(), eingabe == QStringLiteral("2100")
                                            ? QStringLiteral("1 von 1")
                                            : QStringLiteral("0 von 1"));
    QCOMPARE(Fm_loesung->lb_hinweis->isVisibleTo(Fm_loesung), !satz.isEmpty());
    if (satz.isEmpty()) {
      QCOMPARE(Form1->size(), vorher);
      QCOMPARE(Fm_loesung->size(), loesungVorher);
      QCOMPARE(Fm_loesung->Image1->pos(), blattVorher);
      return;
    }
    QCOMPARE(hinweis()->text(), satz);
    QVERIFY(hinweis()->geometry().bottom() < Form1->centralWidget()->height());
    QCOMPARE(Form1->width(), vorher.width());
    QVERIFY(Form1->height() > vorher.height());
    QCOMPARE(Fm_loesung->lb_hinweis->text(), satz);
    QVERIFY(Fm_loesung->Image1->y() > Fm_loesung->lb_hinweis->geometry().bottom());

    // The next question takes the sentence away and puts both windows back as they were.
    fenster_->skript->dazu(frage2100);
    enter();  // "weiter"
    QCOMPARE(Form1->frageNr, 2);
    QVERIFY(hinweis()->isHidden());
    QVERIFY(schrittKnopf()->isHidden());
    QCOMPARE(Form1->size(), vorher);
    QCOMPARE(Fm_loesung->size(), loesungVorher);
    QCOMPARE(Fm_loesung->Image1->pos(), blattVorher);
    QVERIFY(Fm_loesung->lb_hinweis->isHidden());
  }

  // Worked through step by step by keyboard alone from the main window; the clock runs on, and
  // the score and the record's verdict stay as judged.
  void schrittFuerSchritt() {
    fenster_->skript->dazu(frage2100);
    enter();  // "Start"
    tippe(QStringLiteral("900"));
    enter();
    bool fertig = false;
    beiModalemFenster([&fertig](QWidget* modal) {
      auto* fenster = qobject_cast<Schrittfenster*>(modal);
      QVERIFY(fenster != nullptr);
      for (const char* wert : {"3000", "30", "2000", "2100"}) {
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(wert));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      }
      QCOMPARE(fenster->lb_bilanz->text(),
               QStringLiteral("2 von 3 Schritten beim ersten Versuch richtig"));
      QVERIFY(Form1->Timer1->isActive());
      fertig = true;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::keyClick(Form1->ed_antwort, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(fertig);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(Form1->Timer1->isActive());
    QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 1"));
    const Eintrag& eintrag = Form1->mitschrift().protokoll().eintraege.last();
    QCOMPARE(eintrag.bewertung, Bewertung::falsch);
    QCOMPARE(eintrag.fehlerart, QStringLiteral("rest"));
    QCOMPARE(eintrag.schritte, QStringLiteral("2/3"));
  }

  // The review shows the sentence in its column and above the sheet, and works the chosen
  // question through step by step; what it keeps goes to the record, never the verdict.
  void inDerAuswertung() {
    fenster_->skript->dazu(frage2100);
    enter();  // "Start"
    tippe(QStringLiteral("900"));
    enter();
    bool fertig = false;
    beiModalemFenster([&fertig](QWidget* modal) {
      auto* auswertung = qobject_cast<Auswertung*>(modal);
      QVERIFY(auswertung != nullptr);
      QCOMPARE(auswertung->tb_aufgaben->item(0, Auswertung::spHinweis)->text(), satzRest);
      QVERIFY(auswertung->lb_tutor->isVisible());
      QCOMPARE(auswertung->lb_tutor->text(), satzRest);
      QVERIFY(auswertung->bt_schritte->isEnabled());
      // The review is still the modal window until the step window comes up over it.
      auto* warten = new QTimer(auswertung);
      warten->setInterval(5);
      QObject::connect(warten, &QTimer::timeout, [warten, &fertig] {
        auto* schritte = qobject_cast<Schrittfenster*>(QApplication::activeModalWidget());
        if (schritte == nullptr || QApplication::activeWindow() != schritte) {
          return;
        }
        warten->stop();
        for (const char* wert : {"3000", "30", "2100"}) {
          QTest::keyClicks(QApplication::focusWidget(), QLatin1String(wert));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        fertig = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "Schließen"
        QTimer::singleShot(
            0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
      });
      warten->start();
      QTest::keyClick(auswertung->tb_aufgaben, Qt::Key_R, Qt::AltModifier);
    });
    QTest::keyClick(Form1->ed_antwort, Qt::Key_F2);
    QTRY_VERIFY(fertig);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    const Eintrag& eintrag = Form1->mitschrift().protokoll().eintraege.last();
    QCOMPARE(eintrag.schritte, QStringLiteral("3/3"));
    QCOMPARE(eintrag.bewertung, Bewertung::falsch);
    QCOMPARE(Form1->lb_richtig->text(), QStringLiteral("0 von 1"));
  }

 private:
  std::unique_ptr<Programmfenster> fenster_;
};

QTEST_MAIN(TestTutorhilfe)
#include "test_tutorhilfe.moc"
