// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QSet>
#include <QTest>
#include <limits>

#include "generation/aufgabenarten.h"
#include "generation/testnummerzufall.h"
#include "sheet/blatt.h"
#include "sheet/protokollflaeche.h"

namespace {

// Returns the texts of the first questions of a test number. One generator and one sheet serve the
// whole run, so question 3 depends on the draws that questions 1 and 2 used up: one draw more or
// less in an early question changes the ones after it.
QStringList ersteFragen(int nummer, const Aufgabenarten& arten, int anzahl) {
  Testnummerzufall zufall(nummer);
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  const QList<int> typen = typenliste(arten);
  QStringList texte;
  for (int i = 0; i < anzahl; ++i) {
    texte << naechsteFrage(typen, zufall, blatt).frageText;
  }
  return texte;
}

// With the first four flags on and the fifth off, typenliste yields all seven types, as the row
// "alle" in liste_data checks.
const Aufgabenarten alle{true, true, true, true, false};

}  // namespace

// QTest keeps table columns by meta type, so the struct must be declared as one before addColumn
// and QFETCH use it. The macro has to stand at global scope, hence after the unnamed namespace has
// closed.
Q_DECLARE_METATYPE(Aufgabenarten)

// Printed worksheets must keep matching the program, in every future version and on every
// machine: the draws of a test number are pinned here as literal values.
class TestTestnummerzufall : public QObject {
  Q_OBJECT

 private slots:
  // Pins the bare draws, below the level of questions. If these rows hold and those of ersteFragen
  // fail, the change lies in how questions are chosen or built, not in the number generator.
  void rohwerte_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("werte");
    QTest::newRow("1, Random(1000)")
        << 1 << 1000 << QList<int>{566, 745, 971, 444, 444, 762, 877, 523};
    QTest::newRow("999999, Random(7)")
        << 999999 << 7 << QList<int>{3, 4, 5, 2, 4, 0, 6, 3, 5, 6, 6, 6};
    // Near the top of the range, where a biased bounded draw would show first.
    QTest::newRow("4711, Random(2^31-1)")
        << 4711 << std::numeric_limits<int>::max()
        << QList<int>{1122228295, 655792739, 1591530155, 977628630};
  }
  void rohwerte() {
    QFETCH(int, nummer);
    QFETCH(int, n);
    QFETCH(QList<int>, werte);
    Testnummerzufall zufall(nummer);
    QList<int> gezogen;
    // The length of the expected list decides how many draws are made, so a row can be extended
    // without touching this loop.
    for (qsizetype i = 0; i < werte.size(); ++i) {
      gezogen << zufall.random(n);
    }
    QCOMPARE(gezogen, werte);
  }

  // The texts are compared character by character. The blank before a question mark and the one at
  // the end of the last question are therefore part of what is pinned, and tidying them here or in
  // the generators breaks the match.
  void ersteFragen_data() {
    QTest::addColumn<int>("nummer");
    QTest::addColumn<Aufgabenarten>("arten");
    QTest::addColumn<QStringList>("fragen");
    QTest::newRow("1, Startauswahl")
        << 1 << Aufgabenarten{}
        << QStringList{
               QStringLiteral(
                   "Ein Preis von 70 000€ wurde um 4 % gesenkt. Wie viel € beträgt er jetzt?"),
               QStringLiteral(
                   "Ein Preis von 500€ wurde um 8 % gesenkt. Wie viel € beträgt er jetzt?"),
               QStringLiteral("Wie viel sind 20 % von 500 ?")};
    QTest::newRow("999999, Startauswahl")
        << 999999 << Aufgabenarten{}
        << QStringList{
               QStringLiteral("Wie viel sind 30 % von 7 000 000 ?"),
               QStringLiteral("Wie viel sind 70 % von 90 000 ?"),
               QStringLiteral(
                   "Ein Preis von 900€ wurde um 10 % gesenkt. Wie viel € beträgt er jetzt?")};
    QTest::newRow("4711, alle Typen")
        << 4711 << alle
        << QStringList{QStringLiteral("Brannik hat 1 500 € für Hobbies ausgegeben. Das sind 50 % "
                                      "seines Geldes. Wie viel € besaß er also?"),
                       QStringLiteral("Wie viel sind 4 % von 100 ?"),
                       QStringLiteral("Wie viel sind 3 % von 500 ?"),
                       QStringLiteral("Nach einer Preiserhöhung von 40 % kostet eine Ware 126 000 "
                                      "€. Wie viel € betrug der Preis früher? ")};
  }
  void ersteFragen() {
    QFETCH(int, nummer);
    QFETCH(Aufgabenarten, arten);
    QFETCH(QStringList, fragen);
    // The leading :: is needed: inside the class the slot of the same name hides the helper
    // function.
    QCOMPARE(::ersteFragen(nummer, arten, static_cast<int>(fragen.size())), fragen);
  }

  // Every value of 0..n-1 comes up about equally often; a draw from the wrong bits or a
  // modulo would lean towards some values.
  void gleichverteilt() {
    // 30000 draws over 3 values make 10000 expected for each. The fixed test number 42 makes the
    // counts the same on every run, so the test cannot fail by chance.
    constexpr int n = 3;
    constexpr int zuege = 30000;
    Testnummerzufall zufall(42);
    QList<int> anzahl(n, 0);
    for (int i = 0; i < zuege; ++i) {
      const int wert = zufall.random(n);
      QVERIFY(wert >= 0 && wert < n);
      ++anzahl[wert];
    }
    for (const int a : anzahl) {
      // Whole-number arithmetic from left to right gives the limits 10000 * 95 / 100 = 9500 and
      // 10000 * 105 / 100 = 10500; a count must lie strictly between them.
      QVERIFY2(a > zuege / n * 95 / 100 && a < zuege / n * 105 / 100,
               qPrintable(QString::number(a)));
    }
    // With n = 1 the range 0..n-1 holds one value, so each draw has to be 0.
    Testnummerzufall einer(42);
    for (int i = 0; i < 100; ++i) {
      QCOMPARE(einer.random(1), 0);
    }
  }

  // Neighbouring numbers, which a class gets, give different tests.
  void verschiedeneNummern() {
    // Equal tests would fall together in the set, so a size of 500 shows that no two of the 500
    // numbers share the same five questions in the same order.
    QSet<QStringList> tests;
    for (int nummer = 1; nummer <= 500; ++nummer) {
      tests.insert(::ersteFragen(nummer, alle, 5));
    }
    QCOMPARE(tests.size(), 500);
  }

  // The number is drawn afresh on each pass, so this can only sample the range; both ends count as
  // valid.
  void neueTestnummerImBereich() {
    for (int i = 0; i < 100; ++i) {
      const int nummer = neueTestnummer();
      QVERIFY(nummer >= Testnummerzufall::kleinste && nummer <= Testnummerzufall::groesste);
    }
  }

  void liste_data() {
    QTest::addColumn<Aufgabenarten>("arten");
    QTest::addColumn<QList<int>>("typen");
    QTest::newRow("Start") << Aufgabenarten{} << QList<int>{1, 2};
    QTest::newRow("pw") << Aufgabenarten{true, false, false, false, false} << QList<int>{1, 3};
    QTest::newRow("gw ht") << Aufgabenarten{false, true, false, true, false} << QList<int>{4, 5};
    QTest::newRow("alle") << alle << QList<int>{1, 2, 3, 4, 5, 6, 7};
    // None of the first three flags is set here, yet type 1 is expected rather than an empty list,
    // so there is still a type to draw a question from.
    QTest::newRow("nur ht") << Aufgabenarten{false, false, false, true, true} << QList<int>{1};
  }
  void liste() {
    QFETCH(Aufgabenarten, arten);
    QFETCH(QList<int>, typen);
    QCOMPARE(typenliste(arten), typen);
  }
};

// The sheet here draws on a recording surface, so a QCoreApplication is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestTestnummerzufall)
#include "test_testnummerzufall.moc"
