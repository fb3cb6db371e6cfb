// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>
#include <optional>

#include "generation/fragetypen.h"
#include "generation/skriptzufall.h"
#include "protokoll/mitschrift.h"
#include "protokoll/zusammenfassung.h"
#include "sheet/protokollflaeche.h"

// The recorder as the drill drives it, without a window: times, the queue of questions to ask
// again, and the summary.
class TestMitschrift : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void zeitenVomZeigenBisZumEnde();
  void nachgeholtWirdZuerstGefragt();
  void neuerTestVergisstDieWarteschlange();
  void zusammenfassungJeBereich();
  void beobachterHoertJedesUrteilEinmal();

 private:
  // One question through the drill's steps: the type draw from `typen`, then its generator.
  void frage(const QList<int>& typen, int nummer);

  std::optional<Mitschrift> mitschrift_;
  qint64 jetzt_ = 0;
  SkriptZufall skript_;
  Protokollflaeche flaeche_;
  Blatt blatt_{flaeche_};
};

void TestMitschrift::init() {
  mitschrift_.emplace();
  mitschrift_->setzeUhr([this] { return jetzt_; });
  mitschrift_->neuerTest(300);
  jetzt_ = 1000;
  skript_ = SkriptZufall();
}

void TestMitschrift::frage(const QList<int>& typen, int nummer) {
  Zufallsquelle& zufall = mitschrift_->frageBeginnt(skript_);
  const int typ = mitschrift_->typ(typen.at(zufall.random(static_cast<int>(typen.size()))));
  const Frage gestellt = generatorFuer(typ)(zufall, blatt_);
  mitschrift_->gezeigt(nummer, gestellt.frageText, gestellt.sollWert);
}

void TestMitschrift::zeitenVomZeigenBisZumEnde() {
  skript_.dazu({0, 2, 4, 6, 1, 0, 2, 4, 6, 1, 0, 2, 4, 6, 1});
  frage({1}, 1);
  jetzt_ += 12400;
  mitschrift_->beurteilt(QStringLiteral("2100"), true);
  jetzt_ += 3000;  // reading the verdict is not the next question's time
  frage({1}, 2);
  jetzt_ += 700;
  frage({1}, 3);  // the one before is skipped
  jetzt_ += 5000;
  mitschrift_->zeitAbgelaufen();
  jetzt_ += 5000;
  mitschrift_->beurteilt(QStringLiteral("1"), true);  // after the end nothing is judged

  const QList<Eintrag>& e = mitschrift_->protokoll().eintraege;
  QCOMPARE(e.size(), 3);
  QCOMPARE(e[0].millisekunden, 12400);
  QCOMPARE(e[0].antwort, QStringLiteral("2100"));
  QCOMPARE(e[1].bewertung, Bewertung::uebersprungen);
  QCOMPARE(e[1].millisekunden, 700);
  QCOMPARE(e[2].bewertung, Bewertung::offen);
  QCOMPARE(e[2].millisekunden, 5000);
  QVERIFY(mitschrift_->protokoll().zeitAbgelaufen);
}

void TestMitschrift::nachgeholtWirdZuerstGefragt() {
  // Types 2 then 1, drawn from the list 1, 2.
  skript_.dazu({1, 4, 1, 1, 1, 1, 0, 2, 4, 6, 1});
  frage({1, 2}, 1);
  frage({1, 2}, 2);
  const QList<Eintrag> alt = mitschrift_->protokoll().eintraege;
  QCOMPARE(alt[0].typ, 2);
  mitschrift_->neuerTest(300);
  mitschrift_->nachholen(alt);
  // Only type 1 is enabled now; the first question is still the recorded type 2, and no draw
  // is taken from the program's source until both are asked again.
  frage({1}, 1);
  frage({1}, 2);
  QCOMPARE(skript_.uebrig(), 0);
  const QList<Eintrag>& neu = mitschrift_->protokoll().eintraege;
  for (int i = 0; i < 2; ++i) {
    QCOMPARE(neu[i].typ, alt[i].typ);
    QCOMPARE(neu[i].frage, alt[i].frage);
  }
  QCOMPARE(neu[0].zuege.first(), std::make_pair(1, 0));  // the type draw as taken now
  skript_.dazu({0, 2, 4, 6, 1});
  frage({1}, 3);
  QCOMPARE(skript_.uebrig(), 0);  // then the program's source again
}

void TestMitschrift::neuerTestVergisstDieWarteschlange() {
  skript_.dazu({1, 4, 1, 1, 1, 1});
  frage({1, 2}, 1);
  const QList<Eintrag> alt = mitschrift_->protokoll().eintraege;
  mitschrift_->neuerTest(300);
  mitschrift_->nachholen(alt);
  mitschrift_->neuerTest(600);
  QVERIFY(mitschrift_->protokoll().eintraege.isEmpty());
  QCOMPARE(mitschrift_->protokoll().testSekunden, 600);
  mitschrift_->setzeTestnummer(4711);
  QCOMPARE(mitschrift_->protokoll().testNummer, 4711);
  mitschrift_->neuerTest(600);
  QCOMPARE(mitschrift_->protokoll().testNummer, 0);
  skript_.dazu({0, 2, 4, 6, 1});
  frage({1, 2}, 1);
  QCOMPARE(mitschrift_->protokoll().eintraege.first().typ, 1);
}

void TestMitschrift::zusammenfassungJeBereich() {
  Testprotokoll protokoll;
  protokoll.testSekunden = 600;
  const auto dazu = [&](int typ, Bewertung bewertung) {
    Eintrag eintrag;
    eintrag.typ = typ;
    eintrag.bewertung = bewertung;
    protokoll.eintraege.append(eintrag);
  };
  dazu(1, Bewertung::richtig);
  dazu(3, Bewertung::falsch);
  dazu(5, Bewertung::richtig);
  dazu(7, Bewertung::uebersprungen);
  dazu(6, Bewertung::offen);  // not counted, so its area does not show
  QCOMPARE(
      zusammenfassung(protokoll),
      (QStringList{"2 von 4 richtig (50 %)", "Testlänge: 10 Minuten",
                   "Prozentwert: 1 von 2 richtig", "Grundwert mit Preisänderung: 1 von 1 richtig",
                   "Prozentsatz mit Preisänderung: 0 von 1 richtig"}));
  protokoll.testNummer = 4711;
  QCOMPARE(zusammenfassung(protokoll).first(), QStringLiteral("Testnummer 4711"));
  QCOMPARE(zusammenfassung(Testprotokoll{}).first(), QStringLiteral("0 von 0 richtig"));
}

void TestMitschrift::beobachterHoertJedesUrteilEinmal() {
  // What the observer saw, as (nummer, bewertung, millisekunden) and how many entries the
  // record held at that moment.
  struct Gehoert {
    int nummer;
    Bewertung bewertung;
    qint64 millisekunden;
    qsizetype eintraege;
  };
  QList<Gehoert> gehoert;
  int beginne = 0;
  mitschrift_->setzeBeobachter([&](const Testprotokoll& protokoll, const Eintrag& eintrag) {
    gehoert.append(
        {eintrag.nummer, eintrag.bewertung, eintrag.millisekunden, protokoll.eintraege.size()});
  });
  mitschrift_->setzeTestbeginn([&](const Testprotokoll& protokoll) {
    ++beginne;
    QCOMPARE(protokoll.eintraege.size(), 1);
  });
  skript_.dazu({0, 2, 4, 6, 1, 0, 2, 4, 6, 1, 0, 2, 4, 6, 1, 0, 2, 4, 6, 1});
  frage({1}, 1);
  QCOMPARE(beginne, 1);
  jetzt_ += 100;
  mitschrift_->beurteilt(QStringLiteral("7"), false);
  mitschrift_->beurteilt(QStringLiteral("8"), true);  // judged already: nothing new
  frage({1}, 2);
  jetzt_ += 200;
  frage({1}, 3);  // leaves question 2 skipped, heard before question 3 joins the record
  jetzt_ += 300;
  mitschrift_->zeitAbgelaufen();
  mitschrift_->zeitAbgelaufen();
  QCOMPARE(beginne, 1);
  QCOMPARE(gehoert.size(), 3);
  QCOMPARE(gehoert[0].nummer, 1);
  QCOMPARE(gehoert[0].bewertung, Bewertung::falsch);
  QCOMPARE(gehoert[0].millisekunden, 100);
  QCOMPARE(gehoert[1].nummer, 2);
  QCOMPARE(gehoert[1].bewertung, Bewertung::uebersprungen);
  QCOMPARE(gehoert[1].eintraege, 2);
  QCOMPARE(gehoert[2].nummer, 3);
  QCOMPARE(gehoert[2].bewertung, Bewertung::offen);
  QCOMPARE(gehoert[2].millisekunden, 300);

  // A new test begins again with its first question.
  mitschrift_->neuerTest(300);
  frage({1}, 1);
  QCOMPARE(beginne, 2);
}

QTEST_MAIN(TestMitschrift)
#include "test_mitschrift.moc"
