// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QApplication>
#include <QTest>

#include "fenster/schrittfenster.h"
#include "generation/skriptzufall.h"
#include "plattform/ansage.h"

namespace {

// Type 1: "Wie viel sind 70 % von 3 000 ?"; the steps ask 3000, 30 and 2100.
Groessen frage2100() {
  SkriptZufall zufall({2, 4, 6, 1});
  return *zieheGroessen(1, zufall);
}

const QString frageText = QStringLiteral("Wie viel sind 70 % von 3 000 ?");

// Types into the field that has the focus, key by key, and presses Enter.
void gibEin(const QString& text) {
  QWidget* feld = QApplication::focusWidget();
  QVERIFY(feld != nullptr);
  QTest::keyClicks(feld, text);
  QTest::keyClick(feld, Qt::Key_Return);
}

}  // namespace

// The worked solution asked step by step, by keyboard alone: Enter judges the field with the
// focus, and the window goes on by itself.
class TestSchrittfenster : public QObject {
  Q_OBJECT

 private slots:
  void alleSchritteRichtig() {
    Schrittfenster fenster(frage2100(), frageText, nullptr);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    QCOMPARE(fenster.windowTitle(), QStringLiteral("Schritt für Schritt"));
    QCOMPARE(fenster.ed_schritte.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
      QCOMPARE(fenster.ed_schritte.at(i)->accessibleName(),
               QStringLiteral("Schritt ") + QString::number(i + 1));
    }
    // Only the first step is asked at first.
    QCOMPARE(QApplication::focusWidget(), fenster.ed_schritte.at(0));
    QVERIFY(fenster.ed_schritte.at(1)->isHidden());
    QCOMPARE(fenster.lb_schritte.at(0)->text(), QStringLiteral("Was entspricht 100 %?"));

    gibEin(QStringLiteral("3000"));
    QCOMPARE(fenster.lb_meldung->text(), QStringLiteral("stimmt!"));
    QCOMPARE(QApplication::focusWidget(), fenster.ed_schritte.at(1));
    QVERIFY(fenster.ed_schritte.at(0)->isReadOnly());
    QCOMPARE(fenster.lb_zeilen.at(0)->text(), QStringLiteral("100 % entspricht 3000"));
    gibEin(QStringLiteral("30"));
    gibEin(QStringLiteral("2100,0"));

    QVERIFY(fenster.folge().fertig());
    QCOMPARE(fenster.lb_bilanz->text(),
             QStringLiteral("3 von 3 Schritten beim ersten Versuch richtig"));
    QVERIFY(fenster.lb_bilanz->isVisible());
    for (QLabel* zeile : fenster.lb_zeilen) {
      QVERIFY(zeile->isVisible());
    }
    QCOMPARE(fenster.lb_zeilen.at(2)->text(),
             QStringLiteral("70 % entspricht 3000 mal 70 durch 100 = 2100"));
    // At the end Enter closes, as Escape does at any time.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(fenster.isHidden());
  }

  // Input that is no number is no try and gives the drill's own words; two wrong tries show
  // the step's line and go on; nothing typed is lost from the field until it is judged.
  void schlechteEingaben_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Buchstaben") << "dreitausend"
                                << "In der Eingabe hast du etwas falsch geschrieben.";
    QTest::newRow("leer") << ""
                          << "Du hast nichts eingeben.";
    QTest::newRow("Leerzeichen") << "   "
                                 << "Du hast nichts eingeben.";
    QTest::newRow("10 000 Buchstaben")
        << QString(10000, QLatin1Char('x')) << "In der Eingabe hast du etwas falsch geschrieben.";
  }
  void schlechteEingaben() {
    QFETCH(QString, eingabe);
    QFETCH(QString, meldung);
    Schrittfenster fenster(frage2100(), frageText, nullptr);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    QLineEdit* feld = fenster.ed_schritte.at(0);
    feld->setText(eingabe);  // as a paste: one change of the text
    QTest::keyClick(feld, Qt::Key_Return);
    QCOMPARE(fenster.lb_meldung->text(), meldung);
    QCOMPARE(feld->text(), eingabe);
    QCOMPARE(fenster.folge().aktueller(), 0);
    QCOMPARE(fenster.folge().fehlversuche(), 0);
    QCOMPARE(QApplication::focusWidget(), feld);
    // Still the first try: right now counts as right at the first try.
    feld->clear();
    gibEin(QStringLiteral("3000"));
    QCOMPARE(fenster.folge().richtigBeimErstenVersuch(), 1);
  }

  void zehntausendZiffern() {
    Schrittfenster fenster(frage2100(), frageText, nullptr);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    QLineEdit* feld = fenster.ed_schritte.at(0);
    feld->setText(QString(10000, QLatin1Char('9')));
    QTest::keyClick(feld, Qt::Key_Return);
    QVERIFY(!fenster.lb_meldung->text().isEmpty());
    QVERIFY(fenster.lb_meldung->text() != QStringLiteral("falsch!"));
    QCOMPARE(fenster.folge().aktueller(), 0);
    QCOMPARE(fenster.folge().fehlversuche(), 0);
    QCOMPARE(feld->text().size(), 10000);
  }

  void zweimalFalsch() {
    Schrittfenster fenster(frage2100(), frageText, nullptr);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    // What a screen reader is told: the question as the window comes up, then each step's
    // outcome, the next step's question as a sentence of its own.
    const auto gesagt = [&fenster] {
      QStringList texte;
      for (const Ansage* ansage : fenster.findChildren<Ansage*>()) {
        texte.append(ansage->accessibleName());
      }
      return texte;
    };
    QTRY_VERIFY(gesagt().contains(QStringLiteral("Aufgabe: ") + frageText));
    gibEin(QStringLiteral("300"));
    QCOMPARE(fenster.lb_meldung->text(), QStringLiteral("falsch! Versuch es noch einmal."));
    QCOMPARE(QApplication::focusWidget(), fenster.ed_schritte.at(0));
    QVERIFY(fenster.lb_zeilen.at(0)->isHidden());
    // The wrong text is selected: typing replaces it.
    gibEin(QStringLiteral("30000"));
    QCOMPARE(fenster.lb_meldung->text(),
             QStringLiteral("falsch! So geht es: 100 % entspricht 3000"));
    QVERIFY(fenster.lb_zeilen.at(0)->isVisible());
    QVERIFY2(gesagt().contains(
                 QStringLiteral("falsch! So geht es: 100 % entspricht 3000. Was entspricht 1 %?")),
             qPrintable(gesagt().join(u'|')));
    QCOMPARE(QApplication::focusWidget(), fenster.ed_schritte.at(1));
    gibEin(QStringLiteral("30"));
    gibEin(QStringLiteral("2100"));
    QCOMPARE(fenster.lb_bilanz->text(),
             QStringLiteral("2 von 3 Schritten beim ersten Versuch richtig"));
  }

  void escapeSchliesst() {
    Schrittfenster fenster(frage2100(), frageText, nullptr);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenster));
    QTest::keyClicks(fenster.ed_schritte.at(0), QStringLiteral("30"));
    QTest::keyClick(fenster.ed_schritte.at(0), Qt::Key_Escape);
    QVERIFY(fenster.isHidden());
    QCOMPARE(fenster.folge().aktueller(), 0);
  }
};

QTEST_MAIN(TestSchrittfenster)
#include "test_schrittfenster.moc"
