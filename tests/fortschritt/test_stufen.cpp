// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "antworthilfe.h"
#include "fortschritt/gewichte.h"
#include "fortschritt/stufen.h"
#include "generation/skriptzufall.h"

// The levels of an area from its answers, and the weights "Gezielt üben" draws the types with.
class TestStufen : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds a table by its name: the slot with the suffix _data runs first, then the slot
  // without it runs once per row.
  void stufeAusDenLetztenZehn_data();
  void stufeAusDenLetztenZehn();
  void jederBereichFuerSich();
  void gewichteJeTyp();
  void einZugJeTyp_data();
  void einZugJeTyp();
};

// A history reads as day:answers, with R right, F wrong, U skipped, O time up and o never judged.
// The rows pin the edges: at least five counted answers with 80 % right for sicher, ten with 90 %
// right and right ones on two days for gemeistert.
void TestStufen::stufeAusDenLetztenZehn_data() {
  QTest::addColumn<QString>("verlauf");
  QTest::addColumn<Stufe>("stufe");
  QTest::newRow("nichts") << "" << Stufe::neu;
  QTest::newRow("nur nie beurteilt") << "1:oo" << Stufe::neu;
  QTest::newRow("eine richtige") << "1:R" << Stufe::angefangen;
  QTest::newRow("vier richtige") << "1:RRRR" << Stufe::angefangen;
  QTest::newRow("vier von fünf") << "1:RRRRF" << Stufe::sicher;
  QTest::newRow("drei von fünf") << "1:RRRFF" << Stufe::angefangen;
  QTest::newRow("übersprungen und Zeit um zählen falsch") << "1:RRRRR 2:UO" << Stufe::angefangen;
  // The o is left out, so nine of nine count, one short of the ten for gemeistert. Counted as
  // wrong, it would make nine of ten on two days and give gemeistert.
  QTest::newRow("nie beurteilt zählt nicht") << "1:RRRRRRRR 2:Ro" << Stufe::sicher;
  QTest::newRow("acht von zehn") << "1:RRRRRRRR 2:FF" << Stufe::sicher;
  QTest::newRow("sieben von zehn") << "1:RRRRRRR 2:FFF" << Stufe::angefangen;
  QTest::newRow("zehn an einem Tag") << "1:RRRRRRRRRR" << Stufe::sicher;
  QTest::newRow("zehn an zwei Tagen") << "1:RRRRR 2:RRRRR" << Stufe::gemeistert;
  QTest::newRow("neun von zehn an zwei Tagen") << "1:RRRRRRRR 2:RF" << Stufe::gemeistert;
  QTest::newRow("am zweiten Tag nur falsch") << "1:RRRRRRRRR 2:F" << Stufe::sicher;
  QTest::newRow("neun von neun an zwei Tagen") << "1:RRRRR 2:RRRR" << Stufe::sicher;
  QTest::newRow("alter Fehler fällt heraus") << "1:F 2:RRRRR 3:RRRRR" << Stufe::gemeistert;
  QTest::newRow("alte Erfolge fallen heraus") << "1:RRRRRRRRRR 2:FFFFF" << Stufe::angefangen;
  // Right answers never lower a level; only one that is not right lets it fall.
  QTest::newRow("zwölf richtige an einem Tag halten gemeistert")
      << "1:RRRRR 2:RRRRR 3:RRRRRRRRRRRR" << Stufe::gemeistert;
  QTest::newRow("nie beurteilt lässt nicht fallen")
      << "1:RRRRR 2:RRRRR 3:RRRRRRRRRRo" << Stufe::gemeistert;
  QTest::newRow("ein Fehler lässt fallen") << "1:RRRRR 2:RRRRR 3:RRRRRRRRRF" << Stufe::sicher;
  QTest::newRow("übersprungen lässt fallen") << "1:RRRRR 2:RRRRR 3:RRRRRRRRRU" << Stufe::sicher;
  // The last ten all fall on day 4 and alone give only sicher. But after the first R of day 4 the
  // window held eight R, the F and that R: nine of ten on two days, so gemeistert was reached and
  // is kept.
  QTest::newRow("nach dem Fall höchste Stufe seit dem Fehler")
      << "1:RRRRR 2:RRRRR 3:RRRRRRRRRF 4:RRRRRRRRRR" << Stufe::gemeistert;
}

void TestStufen::stufeAusDenLetztenZehn() {
  QFETCH(QString, verlauf);
  QFETCH(Stufe, stufe);
  // The :: is needed because the local variable stufe hides the function.
  QCOMPARE(stufenName(::stufe(verlaufAus(verlauf))), stufenName(stufe));
  // All answers of one area, in one list of a pupil's answers.
  QCOMPARE(stufenName(stufenJeBereich(verlaufAus(verlauf, 5)).value(3)), stufenName(stufe));
}

void TestStufen::jederBereichFuerSich() {
  // Types 1 and 3 are both Prozentwert; type 2 has an area of its own; 9 is of no area.
  QList<Antwort> antworten = verlaufAus("1:RRR", 1) + verlaufAus("2:RR", 3) +
                             verlaufAus("1:FFFFF", 2) + verlaufAus("3:RRRRR", 9);
  // The four histories are joined type by type, so their days run 1, 2, 1, 3. Levels depend on the
  // order of answers; the stable sort keeps the given order for equal times.
  std::ranges::stable_sort(antworten, {}, &Antwort::zeitpunkt);
  const QList<Stufe> stufen = stufenJeBereich(antworten);
  QCOMPARE(stufen.size(), 6);
  // Three right of type 1 and two of type 3 make the five for sicher, which neither type reaches
  // alone.
  QCOMPARE(stufen, (QList<Stufe>{Stufe::sicher, Stufe::angefangen, Stufe::neu, Stufe::neu,
                                 Stufe::neu, Stufe::neu}));
}

void TestStufen::gewichteJeTyp() {
  const QList<Stufe> stufen = {Stufe::gemeistert, Stufe::sicher, Stufe::angefangen,
                               Stufe::neu,        Stufe::neu,    Stufe::neu};
  // Types 1 and 3 share the area; 8 belongs to none and weighs as a new one.
  QCOMPARE(gewichte({1, 2, 3, 4, 5, 8}, stufen), (QList<int>{1, 2, 1, 4, 3, 3}));
  QCOMPARE(gewichte({6, 7}, stufen), (QList<int>{3, 3}));
}

// The draw lies in 0 to n - 1, where n is the sum of the weights. Weights 3, 4, 1 give n = 8: 0 to
// 2 pick type 1, 3 to 6 type 4, and 7 type 6.
void TestStufen::einZugJeTyp_data() {
  QTest::addColumn<QList<int>>("typen");
  QTest::addColumn<QList<int>>("gewichte");
  QTest::addColumn<int>("zug");
  QTest::addColumn<int>("n");
  QTest::addColumn<int>("typ");
  const QList<int> typen = {1, 4, 6};
  QTest::newRow("erster Wert") << typen << QList<int>{3, 4, 1} << 0 << 8 << 1;
  QTest::newRow("Ende der ersten Strecke") << typen << QList<int>{3, 4, 1} << 2 << 8 << 1;
  QTest::newRow("Anfang der zweiten") << typen << QList<int>{3, 4, 1} << 3 << 8 << 4;
  QTest::newRow("Ende der zweiten") << typen << QList<int>{3, 4, 1} << 6 << 8 << 4;
  QTest::newRow("letzter Wert") << typen << QList<int>{3, 4, 1} << 7 << 8 << 6;
  QTest::newRow("Gewicht 0 nie") << typen << QList<int>{2, 0, 1} << 2 << 3 << 6;
  QTest::newRow("negativ wie 0") << typen << QList<int>{-5, 1, 1} << 0 << 2 << 4;
  QTest::newRow("fehlendes wie 0") << typen << QList<int>{1, 1} << 1 << 2 << 4;
  // With no positive weight, n is the number of types and each gets one value.
  QTest::newRow("alle 0: gleich oft") << typen << QList<int>{0, 0, 0} << 2 << 3 << 6;
  QTest::newRow("ein Typ") << QList<int>{7} << QList<int>{4} << 3 << 4 << 7;
}

void TestStufen::einZugJeTyp() {
  QFETCH(QList<int>, typen);
  QFETCH(QList<int>, gewichte);
  QFETCH(int, zug);
  QFETCH(int, n);
  QFETCH(int, typ);
  SkriptZufall zufall({zug});
  QCOMPARE(gewichteterTyp(typen, gewichte, zufall), typ);
  // Exactly one draw is allowed, with n as its bound, even when there is just one type to pick.
  QCOMPARE(zufall.zuege(), (QList<std::pair<int, int>>{{n, zug}}));
}

QTEST_GUILESS_MAIN(TestStufen)
#include "test_stufen.moc"
