// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "generation/alleziehungen.h"
#include "generation/antworttext.h"
#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "generation/urteil.h"
#include "sheet/protokollflaeche.h"
#include "tutor/aufgezeichnet.h"
#include "tutor/fehlerbild.h"

namespace {

// Replays a script through zieheGroessen, so a test can fix its question. The script starts after
// the type draw: {2, 4, 6, 1} with type 1 is 70 % of 3 000, while a record of the same question
// begins with the pair {7, 0}. The result is dereferenced at once, so the script has to fit the
// type.
Groessen groessen(int typ, const QList<int>& skript) {
  SkriptZufall zufall(skript);
  return *zieheGroessen(typ, zufall);
}

// The input is part of the row's name because "stelle" occurs twice for each type, once for each
// direction; type and code alone would give two rows the same name.
void zeile(int typ, const QList<int>& skript, const QString& eingabe, const QString& code,
           const QString& satz) {
  QTest::addRow("%d %s %s", typ, qPrintable(code), qPrintable(eingabe))
      << typ << skript << eingabe << code << satz;
}

}  // namespace

// The mistakes of each kind on one question of that kind: the value each mistake gives, typed
// as a pupil would, names that mistake with its sentence.
class TestFehlerbild : public QObject {
  Q_OBJECT

 private slots:
  // Each type keeps one script, so its rows differ in the typed value alone. Inputs with many
  // decimals stand for results that do not end or are not exact in binary; they are typed with a
  // decimal point, which leseAntwort reads as well as a comma.
  void jederFehler_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("satz");
    // Type 1: 3 000 * 70 = 210000, a hundred times the right 2100.
    zeile(1, {2, 4, 6, 1}, "210000", "ohne-hundert",
          "Du hast 3 000 mal 70 gerechnet und vergessen, durch 100 zu teilen. Gesucht sind 70 % "
          "von 3 000.");
    zeile(1, {2, 4, 6, 1}, "21000", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: Dein "
          "Ergebnis ist zehnmal zu groß. Gesucht sind 70 % von 3 000.");
    zeile(1, {2, 4, 6, 1}, "210", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: Dein "
          "Ergebnis ist zehnmal zu klein. Gesucht sind 70 % von 3 000.");
    // 3 000 * 100 / 70 is 4285.714285714..., and the typed value differs from it by about 5e-13 of
    // its size. The tolerance has to take in such a difference.
    zeile(1, {2, 4, 6, 1}, "4285.71428571641", "formel-grundwert",
          "Du hast ausgerechnet, von welcher Zahl 3 000 genau 70 % sind. Gesucht sind aber 70 % "
          "von 3 000.");
    // 100 - 70 = 30, and 3 000 * 30 / 100 = 900.
    zeile(1, {2, 4, 6, 1}, "900", "rest",
          "Du hast 30 % von 3 000 berechnet, also den Rest. Gesucht sind aber 70 % von 3 000.");
    // Type 2: 500 € cut by 20 % leaves 80 %, so the right answer is 400. The missing division
    // applies to the 80 % that remain: 500 * 80 = 40000.
    zeile(2, {4, 1, 1, 1, 1}, "40000", "ohne-hundert",
          "Du hast 500 mal 80 gerechnet und vergessen, durch 100 zu teilen. Gesucht ist der neue "
          "Preis: 80 % von 500 €.");
    zeile(2, {4, 1, 1, 1, 1}, "4000", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: Dein "
          "Ergebnis ist zehnmal zu groß. Gesucht ist der neue Preis: 80 % von 500 €.");
    zeile(2, {4, 1, 1, 1, 1}, "40", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: Dein "
          "Ergebnis ist zehnmal zu klein. Gesucht ist der neue Preis: 80 % von 500 €.");
    // 500 * 20 / 100 = 100 is the cut itself, the step before the subtraction.
    zeile(2, {4, 1, 1, 1, 1}, "100", "nur-aenderung",
          "Du hast nur ausgerechnet, um wie viel sich der Preis ändert: 20 % von 500 €. Gesucht "
          "ist der neue Preis: 80 % von 500 €.");
    // The change is applied the wrong way round: 500 * 120 / 100 = 600. The sentence has to follow
    // the direction of the question, here a price that was cut.
    zeile(2, {4, 1, 1, 1, 1}, "600", "richtung",
          "Du hast den Preis um 20 % erhöht. Er wurde aber gesenkt: Gesucht sind 80 % von 500 €.");
    // 500 - 20 = 480 takes the rate as an amount in euros.
    zeile(2, {4, 1, 1, 1, 1}, "480", "prozent-als-zahl",
          "Du hast 20 € vom Preis abgezogen. Aber 20 % sind nicht 20 €. Gesucht ist der neue "
          "Preis: 80 % von 500 €.");
    // Type 3: the rate is below 1 %, with 200 * 0.4 / 100 = 0.8 as the right answer. The slip
    // therefore gives 80, and a comma one place to the left gives 0.08.
    zeile(3, {12, 1, 3}, "80", "ohne-hundert",
          "Du hast 200 mal 0,4 gerechnet und vergessen, durch 100 zu teilen. Gesucht sind 0,4 % "
          "von 200.");
    zeile(3, {12, 1, 3}, "8", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: Dein "
          "Ergebnis ist zehnmal zu groß. Gesucht sind 0,4 % von 200.");
    zeile(3, {12, 1, 3}, "0.0800000000000409", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: Dein "
          "Ergebnis ist zehnmal zu klein. Gesucht sind 0,4 % von 200.");
    // 200 * 100 / 0.4 = 50000, the formula for the base applied to a question about the part.
    zeile(3, {12, 1, 3}, "50000", "formel-grundwert",
          "Du hast ausgerechnet, von welcher Zahl 200 genau 0,4 % sind. Gesucht sind aber 0,4 % "
          "von 200.");
    // 100 - 0.4 = 99.6, and 99.6 % of 200 is 199.2.
    zeile(3, {12, 1, 3}, "199.199999999953", "rest",
          "Du hast 99,6 % von 200 berechnet, also den Rest. Gesucht sind aber 0,4 % von 200.");
    // Type 4: 200 € are 5 %, so the base is 200 * 100 / 5 = 4000. Here the hundred is a factor,
    // not a divisor, so forgetting it gives 200 / 5 = 40, which is too small by a hundred.
    zeile(4, {3, 2, 4, 0}, "40", "ohne-hundert",
          "Du hast 200 € durch 5 geteilt: Das ist erst 1 %. Gesucht ist aber der Grundwert: 200 € "
          "sind 5 % davon.");
    zeile(4, {3, 2, 4, 0}, "40000", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: Dein "
          "Ergebnis ist zehnmal zu groß. Gesucht ist aber der Grundwert: 200 € sind 5 % davon.");
    zeile(4, {3, 2, 4, 0}, "400", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: Dein "
          "Ergebnis ist zehnmal zu klein. Gesucht ist aber der Grundwert: 200 € sind 5 % davon.");
    // 200 * 5 / 100 = 10 treats the given part as if it were the base.
    zeile(4, {3, 2, 4, 0}, "10", "formel-prozentwert",
          "Du hast 5 % von 200 € berechnet. Gesucht ist aber der Grundwert: 200 € sind 5 % davon.");
    // 200 * 5 = 1000 multiplies where 1 % calls for a division by 5.
    zeile(4, {3, 2, 4, 0}, "1000", "mal",
          "Du hast 200 mal 5 gerechnet. Gesucht ist aber der Grundwert: 200 € sind 5 % davon.");
    // Type 5: the new price 780 € is 130 % of the old one, so the answer is 780 * 100 / 130 = 600.
    // Stopping at 1 % gives 780 / 130 = 6.
    zeile(5, {5, 1, 2, 1, 0}, "6", "ohne-hundert",
          "Du hast 780 € durch 130 geteilt: Das ist erst 1 %. Gesucht ist der alte Preis: 780 € "
          "sind 130 % davon.");
    zeile(5, {5, 1, 2, 1, 0}, "6000", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: Dein "
          "Ergebnis ist zehnmal zu groß. Gesucht ist der alte Preis: 780 € sind 130 % davon.");
    zeile(5, {5, 1, 2, 1, 0}, "60", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: Dein "
          "Ergebnis ist zehnmal zu klein. Gesucht ist der alte Preis: 780 € sind 130 % davon.");
    // 780 - 30 = 750 subtracts the rate as euros.
    zeile(5, {5, 1, 2, 1, 0}, "750", "prozent-als-zahl",
          "Du hast 30 € vom neuen Preis abgezogen. Aber 30 % sind nicht 30 €. Gesucht ist der alte "
          "Preis: 780 € sind 130 % davon.");
    // 780 * 70 / 100 = 546 undoes the rise with 30 % of the new price, although the rise was 30 %
    // of the old one.
    zeile(5, {5, 1, 2, 1, 0}, "546", "vom-neuen-preis",
          "Du hast 30 % von 780 € abgezogen. Die Prozente gehören aber zum alten Preis. Gesucht "
          "ist der alte Preis: 780 € sind 130 % davon.");
    // 780 * 30 / 100 = 234 is the amount the row above subtracts, without the subtraction.
    zeile(5, {5, 1, 2, 1, 0}, "234", "nur-aenderung",
          "Du hast 30 % von 780 € berechnet. Gesucht ist der alte Preis: 780 € sind 130 % davon.");
    // Type 6: the price falls by 60 € from 2 000 € to 1 940 €, and 60 / 2000 * 100 = 3 is right.
    // Without the factor 100 the quotient 0.03 remains.
    zeile(6, {1, 2, 2, 0, 1}, "0.0300000000000011", "ohne-hundert",
          "Du hast 60 € durch 2 000 € geteilt, aber nicht mal 100 genommen. Gesucht ist, wie viel "
          "Prozent die Änderung von 60 € vom alten Preis 2 000 € ausmacht.");
    zeile(6, {1, 2, 2, 0, 1}, "30", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: Dein "
          "Ergebnis ist zehnmal zu groß. Gesucht ist, wie viel Prozent die Änderung von 60 € vom "
          "alten Preis 2 000 € ausmacht.");
    zeile(6, {1, 2, 2, 0, 1}, "0.300000000000182", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: Dein "
          "Ergebnis ist zehnmal zu klein. Gesucht ist, wie viel Prozent die Änderung von 60 € vom "
          "alten Preis 2 000 € ausmacht.");
    // The inverted fraction still takes the factor 100: 2000 / 60 * 100 = 3333.33...
    zeile(6, {1, 2, 2, 0, 1}, "3333.33333333209", "kehrwert",
          "Du hast 2 000 € durch 60 € geteilt, also verkehrt herum. Gesucht ist, wie viel Prozent "
          "die Änderung von 60 € vom alten Preis 2 000 € ausmacht.");
    // 60 / 1940 * 100 = 3.0927..., close to the right 3 but far outside the tolerance, so it can
    // be told from the answer.
    zeile(6, {1, 2, 2, 0, 1}, "3.09278350515524", "falsche-basis",
          "Du hast die Änderung von 60 € durch den neuen Preis 1 940 € geteilt. Gesucht ist aber, "
          "wie viel Prozent sie vom alten Preis 2 000 € ausmacht.");
    zeile(6, {1, 2, 2, 0, 1}, "60", "euro-statt-prozent",
          "Du hast die Änderung in Euro angegeben. Gesucht ist sie aber in Prozent vom alten Preis "
          "2 000 €.");
    // Type 7: the price rises from 2 000 € to 2 600 €, so the change is 600 € and the right rate
    // is 30 %.
    zeile(7, {1, 2, 2, 1, 0}, "0.300000000000182", "ohne-hundert",
          "Du hast 600 € durch 2 000 € geteilt, aber nicht mal 100 genommen. Gesucht ist, wie viel "
          "Prozent die Änderung von 600 € vom alten Preis 2 000 € ausmacht.");
    zeile(7, {1, 2, 2, 1, 0}, "300", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach rechts gerutscht: Dein "
          "Ergebnis ist zehnmal zu groß. Gesucht ist, wie viel Prozent die Änderung von 600 € vom "
          "alten Preis 2 000 € ausmacht.");
    zeile(7, {1, 2, 2, 1, 0}, "3", "stelle",
          "Deine Ziffern stimmen, aber das Komma ist um eine Stelle nach links gerutscht: Dein "
          "Ergebnis ist zehnmal zu klein. Gesucht ist, wie viel Prozent die Änderung von 600 € vom "
          "alten Preis 2 000 € ausmacht.");
    // The first of two "kehrwert" rows: old price by change, 2000 / 600 * 100 = 333.33...
    zeile(7, {1, 2, 2, 1, 0}, "333.333333333489", "kehrwert",
          "Du hast 2 000 € durch 600 € geteilt, also verkehrt herum. Gesucht ist, wie viel Prozent "
          "die Änderung von 600 € vom alten Preis 2 000 € ausmacht.");
    // The second one: old price by new price, 2000 / 2600 * 100 = 76.92... The code is the same,
    // so the sentence is what tells the two apart.
    zeile(7, {1, 2, 2, 1, 0}, "76.9230769231217", "kehrwert",
          "Du hast den alten Preis 2 000 € durch den neuen Preis 2 600 € geteilt. Gesucht ist, wie "
          "viel Prozent die Änderung von 600 € vom alten Preis 2 000 € ausmacht.");
    // 600 / 2600 * 100 = 23.07... takes the new price as the base.
    zeile(7, {1, 2, 2, 1, 0}, "23.0769230769365", "falsche-basis",
          "Du hast die Änderung von 600 € durch den neuen Preis 2 600 € geteilt. Gesucht ist aber, "
          "wie viel Prozent sie vom alten Preis 2 000 € ausmacht.");
    // 2600 / 2000 * 100 = 130 is the whole new price in percent; the answer is the 30 above 100.
    zeile(7, {1, 2, 2, 1, 0}, "130", "neuer-anteil",
          "Du hast ausgerechnet, wie viel Prozent der neue Preis 2 600 € vom alten Preis 2 000 € "
          "ist: 130 %. Gesucht ist aber nur die Änderung, der Unterschied zu 100 %.");
    zeile(7, {1, 2, 2, 1, 0}, "600", "euro-statt-prozent",
          "Du hast die Änderung in Euro angegeben. Gesucht ist sie aber in Prozent vom alten Preis "
          "2 000 €.");
  }

  void jederFehler() {
    QFETCH(int, typ);
    QFETCH(QList<int>, skript);
    QFETCH(QString, eingabe);
    QFETCH(QString, code);
    QFETCH(QString, satz);
    const auto fehler = erkenneFehler(groessen(typ, skript), *leseAntwort(eingabe));
    // QVERIFY leaves the test function when it fails, so the lines below do not dereference an
    // empty result.
    QVERIFY(fehler);
    QCOMPARE(fehler->code, code);
    // The code alone would not do: "stelle" covers both directions and "kehrwert" two different
    // quotients.
    QCOMPARE(fehler->satz, satz);
  }

  // Each kind's table holds its mistakes in the fixed order, and nothing else.
  void reihenfolge_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QStringList>("codes");
    // These three lead the table of every type. "stelle" stands twice because the comma can slip
    // to the right or to the left.
    const QStringList vorn = {"ohne-hundert", "stelle", "stelle"};
    QTest::newRow("1") << 1 << QList<int>{2, 4, 6, 1}
                       << vorn + QStringList{"formel-grundwert", "rest"};
    QTest::newRow("2") << 2 << QList<int>{4, 1, 1, 1, 1}
                       << vorn + QStringList{"nur-aenderung", "richtung", "prozent-als-zahl"};
    QTest::newRow("3") << 3 << QList<int>{12, 1, 3}
                       << vorn + QStringList{"formel-grundwert", "rest"};
    QTest::newRow("4") << 4 << QList<int>{3, 2, 4, 0}
                       << vorn + QStringList{"formel-prozentwert", "mal"};
    QTest::newRow("5") << 5 << QList<int>{5, 1, 2, 1, 0}
                       << vorn +
                              QStringList{"prozent-als-zahl", "vom-neuen-preis", "nur-aenderung"};
    QTest::newRow("6") << 6 << QList<int>{1, 2, 2, 0, 1}
                       << vorn + QStringList{"kehrwert", "falsche-basis", "euro-statt-prozent"};
    // The two "kehrwert" entries are the quotients 2000 / 600 and 2000 / 2600, each with a
    // sentence of its own.
    QTest::newRow("7") << 7 << QList<int>{1, 2, 2, 1, 0}
                       << vorn + QStringList{"kehrwert", "kehrwert", "falsche-basis",
                                             "neuer-anteil", "euro-statt-prozent"};
  }

  void reihenfolge() {
    QFETCH(int, typ);
    QFETCH(QList<int>, skript);
    QFETCH(QStringList, codes);
    QStringList gefunden;
    // Reads the table itself, not the recognition, so an entry hidden behind an earlier one of the
    // same value still shows up. The order counts because recognition may name an earlier entry in
    // place of a later one.
    for (const Fehler& f : fehlertabelle(groessen(typ, skript))) {
      gefunden.append(f.code);
    }
    QCOMPARE(gefunden, codes);
  }

  // 10 % "added" to 100 € as euros gives the right 110 €: no mistake, and not in the table. A
  // value near a mistake but outside the drill's tolerance is no mistake either: never a guess.
  void keinFehlerOhneTreffer_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("skript");
    QTest::addColumn<QString>("eingabe");
    // Type 2, 100 € raised by 10 %: "prozent-als-zahl" gives 110, the answer.
    QTest::newRow("richtig statt prozent-als-zahl") << 2 << QList<int>{0, 1, 0, 1, 0} << "110";
    // 210000.1 misses 210000 by about 5e-7 of its value, thousands of times the 9e-11 that
    // alleFragen counts as a hit.
    QTest::newRow("knapp neben ohne-hundert") << 1 << QList<int>{2, 4, 6, 1} << "210000,1";
    // The exact value is 3333.33..., so two decimals leave a gap of about 1e-6 of it. A mistake
    // rounded by the pupil is thus not named.
    QTest::newRow("gerundeter kehrwert") << 6 << QList<int>{1, 2, 2, 0, 1} << "3333,33";
    // The table for this question holds 40, 40000, 400, 10 and 1000, none of them near 17.
    QTest::newRow("irgendeine Zahl") << 4 << QList<int>{3, 2, 4, 0} << "17";
    QTest::newRow("null") << 7 << QList<int>{1, 2, 2, 1, 0} << "0";
    // Type 2, 10 € cut by 90 %: "prozent-als-zahl" gives -80, and against a value below 0 the
    // drill's rule never hits.
    QTest::newRow("negativ") << 2 << QList<int>{0, 0, 8, 1, 1} << "-80";
  }

  void keinFehlerOhneTreffer() {
    QFETCH(int, typ);
    QFETCH(QList<int>, skript);
    QFETCH(QString, eingabe);
    const Groessen g = groessen(typ, skript);
    QVERIFY(!erkenneFehler(g, *leseAntwort(eingabe)));
    // This holds whatever was typed: an entry that agreed with the right value would call a right
    // answer a mistake. For 100 € raised by 10 % it is what keeps 100 + 10 = 110 out of the table.
    for (const Fehler& f : fehlertabelle(g)) {
      QVERIFY2(!stimmt(g.sollWert, f.wert), qPrintable(f.code));
    }
  }

  // Every question every generator can ask, through the record's path: its draws replayed give
  // quantities that make the same question; its right answer, or a value within the drill's
  // tolerance of it, is never named a mistake; every mistake in its table is recognised, as
  // itself or as one before it that gives the same value.
  void alleFragen_data() {
    QTest::addColumn<int>("typ");
    for (int typ = ersterTyp; typ <= letzterTyp; ++typ) {
      QTest::addRow("%d", typ) << typ;
    }
  }

  void alleFragen() {
    QFETCH(int, typ);
    // The generator draws from this source, and naechste() moves it on to the next combination
    // until none is left. The loop tests at its end because the first combination is ready from
    // the start.
    AlleZiehungen zufall;
    int fragen = 0;
    do {
      Protokollflaeche flaeche;
      Blatt blatt(flaeche);
      const Frage frage = generatorFuer(typ)(zufall, blatt);
      Eintrag eintrag;
      eintrag.typ = typ;
      // The generator does not draw its own type, so the type draw is put in front, counted from
      // 0: type 1 becomes {7, 0}. Without it groessenAus refuses the record, as the row "ohne
      // Typzug" below shows.
      eintrag.zuege = Zuege{{letzterTyp, typ - 1}} + zufall.zuege();
      eintrag.frage = frage.frageText;
      eintrag.sollWert = frage.sollWert;
      const auto g = groessenAus(eintrag);
      // Empty if the draws do not fit the type or do not lead to the recorded right value, so this
      // also checks both against the generator.
      QVERIFY(g);
      // The question is asked again on a sheet of its own, from the quantities alone; equal text
      // shows that they hold all the question needs.
      Blatt zweitesBlatt(flaeche);
      QCOMPARE(stelleFrage(*g, zweitesBlatt).frageText, frage.frageText);

      const long double soll = g->sollWert;
      // Shifts the value by 9e-11 of itself, for 2100 by about 0.00000019. Answers this close
      // count as right and so must not be explained as mistakes.
      for (const long double richtig : {soll, soll * (1 + 9e-11L), soll * (1 - 9e-11L)}) {
        QVERIFY2(!erkenneFehler(*g, richtig), qPrintable(frage.frageText));
      }
      const QList<Fehler> tabelle = fehlertabelle(*g);
      for (qsizetype i = 0; i < tabelle.size(); ++i) {
        const Fehler& f = tabelle[i];
        // Checked with the arguments both ways round, so the result does not depend on which of
        // the two values the rule measures its tolerance by.
        QVERIFY2(!stimmt(f.wert, g->sollWert) && !stimmt(g->sollWert, f.wert),
                 qPrintable(frage.frageText + " " + f.code));
        QVERIFY(!f.satz.isEmpty());
        const auto erkannt = erkenneFehler(*g, f.wert);
        // Entries of 0 or below may go unrecognised, since the drill's rule does not hit there: 10
        // € minus 90 "euros" gives -80.
        if (f.wert > 0) {
          QVERIFY2(erkannt, qPrintable(frage.frageText + " " + f.code));
          qsizetype j = 0;
          // Looks for the sentence, not the code, because a code can stand in the table twice. The
          // search relies on erkenneFehler handing out a sentence of this very table.
          while (tabelle[j].satz != erkannt->satz) {
            ++j;
          }
          // Two mistakes can share a value: in type 4 with 10 %, 200 / 10 and 200 * 10 / 100 both
          // give 20. The earlier one is then named, so a position before i is fine and one after
          // it is not.
          QVERIFY(j <= i);
        }
      }
      ++fragen;
    } while (zufall.naechste());
    // A lower bound for each type. Without it the test would also pass if the enumeration stopped
    // after one question.
    QVERIFY(fragen >= 648);
  }

  // A recorded question is read only from the draws its generator takes.
  void aufzeichnungGeprueft_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<Zuege>("zuege");
    QTest::addColumn<bool>("gelesen");
    // The draws of "70 % von 3 000" in full. The rows below each change one thing about them or
    // about the type.
    const Zuege typ1 = {{7, 0}, {9, 2}, {9, 4}, {9, 6}, {2, 1}};
    QTest::newRow("wie aufgezeichnet") << 1 << typ1 << true;
    // mid(1) drops the type draw and leaves the generator's four draws intact.
    QTest::newRow("ohne Typzug") << 1 << typ1.mid(1) << false;
    QTest::newRow("ein Zug zu wenig") << 1 << typ1.first(4) << false;
    QTest::newRow("ein Zug zu viel") << 1 << typ1 + Zuege{{2, 0}} << false;
    // The third draw has range 4 where the generator asks for 9. Its value 1 would be valid in
    // both, so the range itself has to be compared.
    QTest::newRow("anderes n") << 1 << Zuege{{7, 0}, {9, 2}, {4, 1}, {9, 6}, {2, 1}} << false;
    // A draw of range 9 gives 0 to 8, so 40 cannot have come from it.
    QTest::newRow("Wert ausserhalb")
        << 1 << Zuege{{7, 0}, {9, 2}, {9, 40}, {9, 6}, {2, 1}} << false;
    // Types end at 7, and the draws belong to type 1.
    QTest::newRow("unbekannter Typ") << 8 << typ1 << false;
    QTest::newRow("leer") << 1 << Zuege{} << false;
  }

  void aufzeichnungGeprueft() {
    QFETCH(int, typ);
    QFETCH(Zuege, zuege);
    QFETCH(bool, gelesen);
    // This overload takes the draws without a right value, so the rows test the draws alone.
    QCOMPARE(groessenAus(typ, zuege).has_value(), gelesen);
  }

  // A record whose right value the draws do not give is not explained from them.
  void falscherSollwert() {
    Eintrag eintrag;
    eintrag.typ = 1;
    // The draws give 3 000 * 70 / 100 = 2100. The question's text stays empty, so acceptance rests
    // on the draws and the value.
    eintrag.zuege = {{7, 0}, {9, 2}, {9, 4}, {9, 6}, {2, 1}};
    eintrag.sollWert = 2100;
    QVERIFY(groessenAus(eintrag));
    // One more than the draws give; the same draws are now refused.
    eintrag.sollWert = 2101;
    QVERIFY(!groessenAus(eintrag));
  }
};

QTEST_MAIN(TestFehlerbild)
#include "test_fehlerbild.moc"
