// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "antworthilfe.h"
#include "fortschritt/fehlerheft.h"
#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "protokoll/mitschrift.h"
#include "sheet/protokollflaeche.h"

// When a question enters and leaves the Fehlerheft, how questions are told apart, and that an
// entry asks the same question again.
class TestFehlerheft : public QObject {
  Q_OBJECT

 private slots:
  void hineinUndHeraus_data();
  void hineinUndHeraus();
  void frageAnTypUndZuegenErkannt();
  void aeltesterEintragZuerst();
  void eintragFragtDieselbeFrage();
};

void TestFehlerheft::hineinUndHeraus_data() {
  QTest::addColumn<QString>("verlauf");
  QTest::addColumn<bool>("drin");
  QTest::newRow("nie falsch") << "1:RR" << false;
  QTest::newRow("falsch") << "1:F" << true;
  QTest::newRow("übersprungen") << "1:U" << true;
  QTest::newRow("Zeit abgelaufen") << "1:O" << true;
  QTest::newRow("nie beurteilt") << "1:o" << false;
  QTest::newRow("danach an einem Tag richtig") << "1:F 2:R" << true;
  QTest::newRow("zweimal am selben Tag richtig") << "1:F 2:RR" << true;
  QTest::newRow("am Tag des Fehlers und am nächsten") << "1:FR 2:R" << false;
  QTest::newRow("an zwei späteren Tagen") << "1:F 2:R 4:R" << false;
  QTest::newRow("neuer Fehler fängt von vorn an") << "1:F 2:R 3:F 4:R" << true;
  QTest::newRow("Fehler am zweiten Tag") << "1:F 2:RF 3:R" << true;
  QTest::newRow("nach dem Austragen wieder falsch") << "1:F 2:R 3:R 4:F" << true;
  QTest::newRow("nie beurteilt stört nicht") << "1:F 2:Ro 3:R" << false;
}

void TestFehlerheft::hineinUndHeraus() {
  QFETCH(QString, verlauf);
  QFETCH(bool, drin);
  QCOMPARE(fehlerheft(verlaufAus(verlauf)).size(), drin ? 1 : 0);
}

void TestFehlerheft::frageAnTypUndZuegenErkannt() {
  // Asked again, the type draw is taken anew from the kinds enabled then: still the same
  // question, which leaves after two good days.
  const QList<Antwort> wiederGefragt = verlaufAus("1:F", 4, {{1, 0}, {2, 1}, {9, 4}}) +
                                       verlaufAus("2:R 3:R", 4, {{3, 2}, {2, 1}, {9, 4}});
  QVERIFY(fehlerheft(wiederGefragt).isEmpty());
  // Other generator draws, or another type with the same draws: another question.
  const QList<Antwort> andereZuege = verlaufAus("1:F", 4, {{1, 0}, {2, 1}, {9, 4}}) +
                                     verlaufAus("2:R 3:R", 4, {{1, 0}, {2, 1}, {9, 5}});
  QCOMPARE(fehlerheft(andereZuege).size(), 1);
  const QList<Antwort> andererTyp = verlaufAus("1:F", 4) + verlaufAus("2:R 3:R", 5);
  QCOMPARE(fehlerheft(andererTyp).size(), 1);
}

void TestFehlerheft::aeltesterEintragZuerst() {
  // B is wrong on day 1, A on day 2, B again on day 3: B entered first and stays first, with
  // the draws of its last mistake.
  QList<Antwort> antworten = verlaufAus("1:F", 6, {{2, 0}, {2, 1}}) +
                             verlaufAus("2:F", 7, {{2, 1}, {2, 0}}) +
                             verlaufAus("3:F", 6, {{2, 1}, {2, 1}});
  antworten[2].frage = QStringLiteral("B zuletzt");
  antworten[2].sollWert = 12.5;
  const QList<Eintrag> heft = fehlerheft(antworten);
  QCOMPARE(heft.size(), 2);
  QCOMPARE(heft[0].typ, 6);
  QCOMPARE(heft[0].frage, QStringLiteral("B zuletzt"));
  QCOMPARE(heft[0].zuege, (Zuege{{2, 1}, {2, 1}}));
  QCOMPARE(static_cast<double>(heft[0].sollWert), 12.5);
  QCOMPARE(heft[0].bewertung, Bewertung::offen);
  QCOMPARE(heft[1].typ, 7);
}

void TestFehlerheft::eintragFragtDieselbeFrage() {
  // A real question of type 4 from a test with types 1 and 4, answered wrong.
  Protokollflaeche flaeche;
  Blatt blatt(flaeche);
  SkriptZufall skript({1, 2, 3, 4, 1});
  Mitschrift alt;
  alt.neuerTest(300);
  Zufallsquelle& zufall = alt.frageBeginnt(skript);
  const int typ = alt.typ(QList<int>{1, 4}.at(zufall.random(2)));
  const Frage frage = generatorFuer(typ)(zufall, blatt);
  alt.gezeigt(1, frage.frageText, frage.sollWert);
  alt.beurteilt(QStringLiteral("1"), false);
  const Eintrag& falsch = alt.protokoll().eintraege.first();
  Antwort antwort;
  antwort.zeitpunkt = amTag(1);
  antwort.typ = falsch.typ;
  antwort.bewertung = falsch.bewertung;
  antwort.zuege = falsch.zuege;
  antwort.frage = falsch.frage;
  antwort.sollWert = falsch.sollWert;
  antwort.millisekunden = falsch.millisekunden;

  // Handed to a test with type 1 alone, it is asked first with the same numbers.
  Mitschrift neu;
  neu.neuerTest(300);
  neu.nachholen(fehlerheft({antwort}));
  SkriptZufall keinZug;
  Zufallsquelle& wieder = neu.frageBeginnt(keinZug);
  const int wiederTyp = neu.typ(QList<int>{1}.at(wieder.random(1)));
  const Frage nochmal = generatorFuer(wiederTyp)(wieder, blatt);
  QCOMPARE(wiederTyp, 4);
  QCOMPARE(nochmal.frageText, frage.frageText);
  QCOMPARE(static_cast<double>(nochmal.sollWert), static_cast<double>(frage.sollWert));
}

QTEST_GUILESS_MAIN(TestFehlerheft)
#include "test_fehlerheft.moc"
