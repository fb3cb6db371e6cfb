// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/alleziehungen.h"
#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "generation/urteil.h"
#include "sheet/realtext.h"
#include "tutor/schrittfolge.h"

namespace {

// Builds the quantities from scripted draws, without the draw that picks the type. The script has
// to fit the type, because the result is dereferenced at once.
Groessen groessen(int typ, const QList<int>& skript) {
  SkriptZufall zufall(skript);
  return *zieheGroessen(typ, zufall);
}

}  // namespace

// The worked solution asked step by step: the steps follow the sheet's lines, and each is
// judged as the drill judges an answer.
class TestSchritte : public QObject {
  Q_OBJECT

 private slots:
  // Each kind's steps: what is asked, the value that is right, and the sheet's line it reveals.
  void jedeArt_data() {
    // The three lists run in parallel: entry i of each belongs to step i. The values are texts as
    // realText writes them, with a decimal comma and no blank between thousands, unlike the
    // amounts in some of the questions.
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QStringList>("fragen");
    QTest::addColumn<QStringList>("werte");
    QTest::addColumn<QStringList>("zeilen");
    // The steps go down to 1 % and up again: 3000 / 100 = 30, then 30 * 70 = 2100.
    QTest::newRow("1 Prozentwert")
        << 1 << QList<int>{2, 4, 6, 1}
        << QStringList{"Was entspricht 100 %?", "Was entspricht 1 %?", "Was entspricht 70 %?"}
        << QStringList{"3000", "30", "2100"}
        << QStringList{"100 % entspricht 3000", "1 % entspricht 3000 durch 100",
                       "70 % entspricht 3000 mal 70 durch 100 = 2100"};
    // The steps use the rate of the change, 20 %, and not the remaining 80 %: 5 * 20 = 100. That
    // makes a fourth step necessary, 500 - 100 = 400.
    QTest::newRow("2 neuer Preis")
        << 2 << QList<int>{4, 1, 1, 1, 1}
        << QStringList{"Was entspricht 100 %?", "Was entspricht 1 %?", "Was entspricht 20 %?",
                       "500 € - 100 € = ?"}
        << QStringList{"500", "5", "100", "400"}
        << QStringList{"100 % entspricht 500 €", "1 % entspricht 500 durch 100 €",
                       "20 % entspricht 500 mal 20 durch 100 € = 100 €",
                       "Der gesenkte Wert ist dann 500€ minus 100€ = 400€"};
    // A rate below 1 % takes the same path: 200 / 100 = 2, then 2 * 0.4 = 0.8.
    QTest::newRow("3 schwieriger Prozentsatz")
        << 3 << QList<int>{12, 1, 3}
        << QStringList{"Was entspricht 100 %?", "Was entspricht 1 %?", "Was entspricht 0,4 %?"}
        << QStringList{"200", "2", "0,8"}
        << QStringList{"100 % entspricht 200", "1 % entspricht 200 durch 100",
                       "0,4 % entspricht 200 mal 0,4 durch 100 = 0,8"};
    // Starts from the given 5 % and ends at 100 %, the reverse of type 1: 200 / 5 = 40, then 40 *
    // 100 = 4000.
    QTest::newRow("4 Grundwert") << 4 << QList<int>{3, 2, 4, 0}
                                 << QStringList{"Was entspricht 5 %?", "Was entspricht 1 %?",
                                                "Was entspricht 100 %?"}
                                 << QStringList{"200", "40", "4000"}
                                 << QStringList{"5 % entspricht 200 €",
                                                "1 % entspricht 200 durch 5 €",
                                                "100 % entspricht 200 mal 100 durch 5 € = 4000 €"};
    // The rate that belongs to the new price comes first, 100 + 30 = 130, since the later steps
    // divide by it: 780 / 130 = 6, then 6 * 100 = 600.
    QTest::newRow("5 alter Preis")
        << 5 << QList<int>{5, 1, 2, 1, 0}
        << QStringList{"100 % + 30 % = ?", "Was entspricht 130 %?", "Was entspricht 1 %?",
                       "Was entspricht 100 %?"}
        << QStringList{"130", "780", "6", "600"}
        << QStringList{"Der Prozentsatz zum erhöhten Preis ist 100% + 30% = 130%.",
                       "130 % entspricht 780 €", "1 % entspricht 780 durch 130 €",
                       "100 % entspricht 780 mal 100 durch 130 € = 600 €"};
    // The change of 60 € is already given, so three steps are enough: the base 2 000, the quotient
    // 60 / 2000 = 0.03, and that times 100.
    QTest::newRow("6 Prozentsatz")
        << 6 << QList<int>{1, 2, 2, 0, 1}
        << QStringList{"Was entspricht 100 %?", "60 € : 2 000 € = ?",
                       "Wie viel Prozent sind 60 € von 2 000 €?"}
        << QStringList{"2000", "0,03", "3"}
        << QStringList{"Die Bezugsgröße, also der Grundwert, ist 2 000 €.",
                       "Der relative Anteil an der Bezugsgröße ist daher 60 durch 2 000",
                       "Das entspricht einem Prozentsatz von 60 durch 2 000 mal 100% = 3 %."};
    // The change has to be worked out first, 2000 - 1400 = 600, which adds a step to those of type
    // 6. The last draw is 1 here and the price falls; with 0 in its place the same script raises
    // it to 2 600 €.
    QTest::newRow("7 Prozentsatz aus neuem Preis")
        << 7 << QList<int>{1, 2, 2, 1, 1}
        << QStringList{"Um wie viel € hat sich der Preis geändert?", "Was entspricht 100 %?",
                       "600 € : 2 000 € = ?", "Wie viel Prozent sind 600 € von 2 000 €?"}
        << QStringList{"600", "2000", "0,3", "30"}
        << QStringList{"Die Änderung beträgt 2 000 € minus 1 400 € = 600 €",
                       "Die Bezugsgröße, also der Grundwert, ist 2 000 €.",
                       "Der relative Anteil an der Bezugsgröße ist daher 600 durch 2 000",
                       "Das entspricht einem Prozentsatz von 600 durch 2 000 mal 100% = 30 %."};
  }

  void jedeArt() {
    QFETCH(int, typ);
    QFETCH(QList<int>, skript);
    QFETCH(QStringList, fragen);
    QFETCH(QStringList, werte);
    QFETCH(QStringList, zeilen);
    QStringList f;
    QStringList w;
    QStringList z;
    for (const Schritt& s : schritteFuer(groessen(typ, skript))) {
      f.append(s.frage);
      w.append(realText(s.wert));
      z.append(s.zeile);
    }
    // Whole lists are compared, so a missing, extra or swapped step fails as well as a wrong text.
    QCOMPARE(f, fragen);
    QCOMPARE(w, werte);
    QCOMPARE(z, zeilen);
  }

  // For every question every generator can ask: the steps end in the answer, every step can be
  // right (a value above 0) and has its line; typing each step's value goes through them all.
  void alleFragen_data() {
    QTest::addColumn<int>("typ");
    for (int typ = ersterTyp; typ <= letzterTyp; ++typ) {
      QTest::addRow("%d", typ) << typ;
    }
  }

  void alleFragen() {
    QFETCH(int, typ);
    AlleZiehungen zufall;
    do {
      const Groessen g = *zieheGroessen(typ, zufall);
      const QList<Schritt> schritte = schritteFuer(g);
      QVERIFY(schritte.size() >= 3);
      // Ties the steps to the question: the last value has to pass as an answer to the question
      // itself.
      QVERIFY2(stimmt(schritte.last().wert, g.sollWert), qPrintable(realText(g.sollWert)));
      // One sequence takes all values in turn; a right one moves it to the next step, so the loop
      // below must follow the order of the steps.
      Schrittfolge folge(schritte);
      for (const Schritt& s : schritte) {
        QVERIFY(s.wert > 0);
        QVERIFY(!s.zeile.isEmpty());
        // Sends the value through its text and back: what realText writes must be readable as
        // input, and its rounding must stay within the tolerance.
        QCOMPARE(folge.pruefe(realText(s.wert)).urteil, Schrittfolge::Urteil::richtig);
      }
      QVERIFY(folge.fertig());
      QCOMPARE(folge.richtigBeimErstenVersuch(), schritte.size());
    } while (zufall.naechste());
  }

  // Right, wrong then right, wrong twice: only the first counts as right at the first try; the
  // second wrong try gives the step's line and goes on.
  void versuche() {
    // The steps expect 3000, 30 and 2100.
    Schrittfolge folge(schritteFuer(groessen(1, {2, 4, 6, 1})));
    QCOMPARE(folge.pruefe("3000").meldung, QStringLiteral("stimmt!"));
    // Counted from 0, so 1 is the second step.
    QCOMPARE(folge.aktueller(), 1);

    auto r = folge.pruefe("3");
    QCOMPARE(r.urteil, Schrittfolge::Urteil::falsch);
    QCOMPARE(r.meldung, QStringLiteral("falsch!"));
    // The first wrong try must not give the solution away, so the line stays empty.
    QVERIFY(r.zeile.isEmpty());
    // The count belongs to the current step. It starts again with the next one, where "210" is
    // once more a first wrong try and does not resolve the step.
    QCOMPARE(folge.fehlversuche(), 1);
    QCOMPARE(folge.aktueller(), 1);
    // Blanks around the number and a decimal point are accepted. The step is right but came at the
    // second try, so it does not add to the score.
    QCOMPARE(folge.pruefe(" 30.0 ").urteil, Schrittfolge::Urteil::richtig);

    // 210 and 21000 are a tenth and ten times the right 2100; neither passes.
    QCOMPARE(folge.pruefe("210").urteil, Schrittfolge::Urteil::falsch);
    r = folge.pruefe("21000");
    // The second wrong try resolves the step: the verdict differs from the first one while the
    // message stays the same, and the sheet's line now comes along.
    QCOMPARE(r.urteil, Schrittfolge::Urteil::aufgeloest);
    QCOMPARE(r.meldung, QStringLiteral("falsch!"));
    QCOMPARE(r.zeile, QStringLiteral("70 % entspricht 3000 mal 70 durch 100 = 2100"));

    QVERIFY(folge.fertig());
    // Of the three steps the first alone was right at once; the second needed another try and the
    // third was resolved.
    QCOMPARE(folge.bilanz(), QStringLiteral("1/3"));
    // Done: nothing more is judged or counted.
    QCOMPARE(folge.pruefe("2100").urteil, Schrittfolge::Urteil::fertig);
    QCOMPARE(folge.bilanz(), QStringLiteral("1/3"));
  }

  // Input the drill would not read gives the drill's messages and is no try; the step stays.
  void schlechteEingabe_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<Schrittfolge::Urteil>("urteil");
    QTest::addColumn<QString>("meldung");
    const QString nichts = "Du hast nichts eingeben.";
    const QString falsch = "In der Eingabe hast du etwas falsch geschrieben.";
    QTest::newRow("leer") << QString() << Schrittfolge::Urteil::unlesbar << nichts;
    QTest::newRow("Leerzeichen") << "   " << Schrittfolge::Urteil::unlesbar << nichts;
    // Blanks alone count as no input, but a tab counts as something written, hence the other
    // message.
    QTest::newRow("Tab") << "\t" << Schrittfolge::Urteil::unlesbar << falsch;
    QTest::newRow("Buchstaben") << "dreitausend" << Schrittfolge::Urteil::unlesbar << falsch;
    QTest::newRow("Prozentzeichen") << "3000 %" << Schrittfolge::Urteil::unlesbar << falsch;
    QTest::newRow("10 000 Buchstaben")
        << QString(10000, u'x') << Schrittfolge::Urteil::unlesbar << falsch;
    // As a number this would be near 1e10000, beyond the range of long double, so it counts as
    // unreadable. 1e300 below can be read but does not fit Real6 and gives the overflow message
    // instead.
    QTest::newRow("10 000 Ziffern")
        << QString(10000, u'9') << Schrittfolge::Urteil::unlesbar << falsch;
    QTest::newRow("zu gross fuer Real6")
        << "1e300" << Schrittfolge::Urteil::ueberlauf << "Gleitkommaüberlauf.";
  }

  void schlechteEingabe() {
    QFETCH(QString, eingabe);
    QFETCH(Schrittfolge::Urteil, urteil);
    QFETCH(QString, meldung);
    Schrittfolge folge(schritteFuer(groessen(1, {2, 4, 6, 1})));
    // Two wrong tries would already resolve the step, so a third round would show any input that
    // was counted as a try.
    for (int mal = 0; mal < 3; ++mal) {
      const auto r = folge.pruefe(eingabe);
      QCOMPARE(r.urteil, urteil);
      QCOMPARE(r.meldung, meldung);
    }
    QCOMPARE(folge.aktueller(), 0);
    QCOMPARE(folge.fehlversuche(), 0);
    QCOMPARE(folge.pruefe("3000").urteil, Schrittfolge::Urteil::richtig);
    // The right answer still counts as a first try after three unreadable inputs.
    QCOMPARE(folge.richtigBeimErstenVersuch(), 1);
  }
};

QTEST_MAIN(TestSchritte)
#include "test_schritte.moc"
