// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QTest>

#include "exporthilfe.h"
#include "klasse/klassenauswertung.h"
#include "protokoll/zusammenfassung.h"

namespace {

// Rows of one pupil in one area, written as the progress tests write a history: words
// "T:ZEICHEN", T the day in March 2026, each sign a row a minute after the one before:
// R right, F wrong, U skipped, O open when the time ran out, o shown but never judged. All are
// the same question of test `test`.
QStringList verlauf(const QString& name, const QString& text, const QString& art = "Prozentwert",
                    int test = 1, const QString& fehlerart = {}) {
  // One counter runs over all the words of a call, so question numbers go on across days: "2:RRRRR
  // 3:RRRRR" gives numbers 1 to 10. A second call starts again at 1 and needs its own `test`.
  QStringList zeilen;
  int nr = 0;
  for (const QString& wort : text.split(u' ', Qt::SkipEmptyParts)) {
    const int tag = wort.section(u':', 0, 0).toInt();
    const QString zeichen = wort.section(u':', 1);
    for (qsizetype i = 0; i < zeichen.size(); ++i) {
      // The position in the word is the minute, so a word must stay under 60 signs to give valid
      // times.
      const char c = zeichen[i].toLatin1();
      // O and o both become "offen" here, as would any unknown sign. What tells them apart is the
      // next field: O gets the time "3,0", o an empty one, and only O is expected to count as
      // judged.
      const QString bewertung = c == 'R'   ? QStringLiteral("richtig")
                                : c == 'F' ? QStringLiteral("falsch")
                                : c == 'U' ? QStringLiteral("übersprungen")
                                           : QStringLiteral("offen");
      // The empty field after the test is the test number, so these rows belong to no numbered
      // test. The last three values go in with a single arg() call, which doesn't search inserted
      // text for further place markers.
      QString zeile = QStringLiteral("2026-03-%1T10:%2:00+01:00;%3;%4;;%5;%6;Frage;5;6;%7;%8;5")
                          .arg(tag, 2, 10, QLatin1Char('0'))
                          .arg(i, 2, 10, QLatin1Char('0'))
                          .arg(name)
                          .arg(test)
                          .arg(++nr)
                          .arg(art, bewertung, c == 'o' ? QString() : QStringLiteral("3,0"));
      // Null and empty differ here. The default is null and adds no column; "" is empty but not
      // null, so each row gets a further, blank field to match a header that has that column.
      if (!fehlerart.isNull()) {
        zeile += u';' + (c == 'F' ? fehlerart : QString());
      }
      zeilen << zeile;
    }
  }
  return zeilen;
}

// Each array is read as a file of its own, named "0.csv", "1.csv" and so on by its place in the
// list. Messages are left in the result for the caller to check.
Klassendaten klasseAus(const QList<QByteArray>& dateien) {
  Klassendaten klasse;
  for (qsizetype i = 0; i < dateien.size(); ++i) {
    klasse.liesDaten(dateien[i], QStringLiteral("%1.csv").arg(i));
  }
  return klasse;
}

// Question `nr` of test 4711 as a pupil answered it on 2 March, `stunde` telling tries apart.
QString testZeile(const QString& name, int test, int stunde, int nr, const QString& antwort,
                  const QString& zahl, const QString& bewertung) {
  // Marker %2 stands three times: as the minute, the question number and part of the question
  // text, so question 1 reads "Aufgabe 01". The right answer is the number times 100. `antwort` is
  // the text as typed and `zahl` its value, kept apart so that "12.0" can carry 12.
  return QStringLiteral(
             "2026-03-02T%1:%2:00+01:00;%3;%4;4711;%2;Grundwert;Aufgabe %2;%5;%6;%7;"
             "4,0;%8")
      .arg(stunde, 2, 10, QLatin1Char('0'))
      .arg(nr, 2, 10, QLatin1Char('0'))
      .arg(name)
      .arg(test)
      .arg(antwort, QStringLiteral("%1").arg(nr * 100), bewertung, zahl);
}

}  // namespace

// What the overview computes for each pupil, each area of the class and a numbered test.
class TestKlassenauswertung : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls a slot once for each row its `_data` partner adds; the others run once.
  void schueler_data();
  void schueler();
  void stufenWieImFortschritt();
  void haeufigsterFehler();
  void bereiche();
  void itemanalyse();
  void prozente_data();
  void prozente();
};

void TestKlassenauswertung::schueler_data() {
  // Values in a row follow the order of these columns, and QFETCH finds them by the same names and
  // types.
  QTest::addColumn<QString>("verlauf");
  QTest::addColumn<int>("beurteilt");
  QTest::addColumn<int>("richtig");
  QTest::addColumn<QString>("stufe");
  QTest::addColumn<int>("fehlerheft");
  QTest::addColumn<QDate>("zuletzt");
  QTest::newRow("fünf richtig") << "2:RRRRR" << 5 << 5 << "sicher" << 0 << QDate(2026, 3, 2);
  // Ten right answers reach "gemeistert" only when spread over two days; the next row has the same
  // ten on one day and stays at "sicher".
  QTest::newRow("an zwei Tagen") << "2:RRRRR 3:RRRRR" << 10 << 10 << "gemeistert" << 0
                                 << QDate(2026, 3, 3);
  QTest::newRow("an einem Tag") << "2:RRRRRRRRRR" << 10 << 10 << "sicher" << 0 << QDate(2026, 3, 2);
  QTest::newRow("falsch") << "2:F" << 1 << 0 << "angefangen" << 1 << QDate(2026, 3, 2);
  // Right answers on two later days clear the mistake from the Fehlerheft, but 2 of 3 right is
  // still "angefangen".
  QTest::newRow("an zwei Tagen wieder richtig")
      << "2:F 3:R 5:R" << 3 << 2 << "angefangen" << 0 << QDate(2026, 3, 5);
  QTest::newRow("übersprungen") << "2:U" << 1 << 0 << "angefangen" << 1 << QDate(2026, 3, 2);
  QTest::newRow("Zeit abgelaufen") << "2:O" << 1 << 0 << "angefangen" << 1 << QDate(2026, 3, 2);
  // A row never judged adds nothing to the counts or the Stufe, yet its day still counts as the
  // last active one.
  QTest::newRow("nie beurteilt") << "9:o" << 0 << 0 << "neu" << 0 << QDate(2026, 3, 9);
  QTest::newRow("ein Fehler unter zehn")
      << "2:RRRRRRRRR 3:F" << 10 << 9 << "sicher" << 1 << QDate(2026, 3, 3);
}

void TestKlassenauswertung::schueler() {
  QFETCH(QString, verlauf);
  QFETCH(int, beurteilt);
  QFETCH(int, richtig);
  QFETCH(QString, stufe);
  QFETCH(int, fehlerheft);
  QFETCH(QDate, zuletzt);
  // The fetched variable hides the helper of the same name, hence the `::`. The member bereiche()
  // makes it necessary further down too.
  const Klassendaten klasse = klasseAus({exportDatei(::verlauf("Anna", verlauf))});
  QCOMPARE(klasse.meldungen(), QStringList());
  const Schuelerstand stand = schuelerstand(klasse.schueler().constFirst(), klasse.texte());
  QCOMPARE(stand.name, QStringLiteral("Anna"));
  QCOMPARE(stand.tests, 1);
  QCOMPARE(stand.beurteilt, beurteilt);
  QCOMPARE(stand.richtig, richtig);
  QCOMPARE(stand.stufen.size(), ::bereiche().size());
  // Index 0 is Prozentwert, the default `art` of the helper; all other areas must stay untouched.
  QCOMPARE(stufenName(stand.stufen[0]), stufe);
  for (qsizetype b = 1; b < stand.stufen.size(); ++b) {
    QCOMPARE(stand.stufen[b], Stufe::neu);
  }
  QCOMPARE(stand.fehlerheft, fehlerheft);
  QCOMPARE(stand.zuletzt, zuletzt);
  QCOMPARE(stand.haeufigsterFehler, QString());
}

void TestKlassenauswertung::stufenWieImFortschritt() {
  // Each area by its own rows; two questions are two entries of the Fehlerheft, one question
  // twice is one; the day is the pupil's own, not UTC's.
  QStringList zeilen = verlauf("Ben", "2:RRRRR", "Prozentsatz mit Preisänderung", 1) +
                       verlauf("Ben", "3:FF", "Grundwert", 2);
  // In UTC this is still 23:30 on 3 March, so a day taken from UTC would fail the last check.
  zeilen << QStringLiteral(
      "2026-03-04T00:30:00+01:00;Ben;3;;1;Grundwert;Andere Frage;5;6;falsch;3,0;5");
  const Klassendaten klasse = klasseAus({exportDatei(zeilen)});
  const Schuelerstand stand = schuelerstand(klasse.schueler().constFirst(), klasse.texte());
  QCOMPARE(stand.tests, 3);
  // Grundwert stands at index 2 and "Prozentsatz mit Preisänderung" at index 5.
  QCOMPARE(stand.stufen, (QList<Stufe>{Stufe::neu, Stufe::neu, Stufe::angefangen, Stufe::neu,
                                       Stufe::neu, Stufe::sicher}));
  QCOMPARE(stand.fehlerheft, 2);
  QCOMPARE(stand.zuletzt, QDate(2026, 3, 4));
}

void TestKlassenauswertung::haeufigsterFehler() {
  const QString kopf = exportKopf() + QStringLiteral(";Fehlerart");
  // The last call passes "" rather than leaving the argument out, otherwise its rows would be one
  // field shorter than the header. Two mistakes of one kind beat one of the other, and the right
  // answers' blank fields must not win although there are three.
  const QStringList zeilen = verlauf("Cem", "2:FFR", "Prozentwert", 1, "Komma vergessen") +
                             verlauf("Cem", "3:F", "Grundwert", 2, "Grundwert verwechselt") +
                             verlauf("Cem", "4:RR", "Grundwert", 3, "");
  const Klassendaten klasse = klasseAus({exportDatei(zeilen, kopf)});
  QCOMPARE(klasse.meldungen(), QStringList());
  const Schuelerstand stand = schuelerstand(klasse.schueler().constFirst(), klasse.texte());
  QCOMPARE(stand.haeufigsterFehler, QStringLiteral("Komma vergessen"));
  QCOMPARE(stand.fehlerAnzahl, 2);
}

void TestKlassenauswertung::bereiche() {
  const Klassendaten klasse =
      klasseAus({exportDatei(verlauf("Anna", "2:RRRRR") + verlauf("Anna", "2:RF", "Grundwert", 2)),
                 exportDatei(verlauf("Ben", "2:F") + verlauf("Ben", "2:o", "Grundwert", 2)),
                 exportDatei(verlauf("Cem", "2:RRRRR 3:RRRRR"))});
  const Klassenuebersicht uebersicht = werteAus(klasse);
  QCOMPARE(uebersicht.schueler.size(), 3);
  QCOMPARE(uebersicht.bereiche.size(), ::bereiche().size());
  // Without a test number there is no analysis.
  QCOMPARE(uebersicht.analyse.has_value(), false);
  struct Erwartet {
    int bereich;
    int beurteilt;
    int richtig;
    std::array<int, 4> jeStufe;
  };
  // jeStufe runs neu, angefangen, sicher, gemeistert and adds up to the three pupils. Area 0 has 5
  // + 1 + 10 = 16 judged and 15 right, with Ben, Anna and Cem one Stufe apart. In area 2 Ben's
  // unjudged row leaves him at neu beside Cem.
  for (const Erwartet& e : {Erwartet{0, 16, 15, {0, 1, 1, 1}}, Erwartet{2, 2, 1, {2, 1, 0, 0}},
                            Erwartet{4, 0, 0, {3, 0, 0, 0}}}) {
    const Bereichsstand& b = uebersicht.bereiche[e.bereich];
    QCOMPARE(b.name, ::bereiche()[e.bereich].name);
    QCOMPARE(b.beurteilt, e.beurteilt);
    QCOMPARE(b.richtig, e.richtig);
    QCOMPARE(b.schuelerJeStufe, e.jeStufe);
  }
}

void TestKlassenauswertung::itemanalyse() {
  // Three questions: the second nobody got right, and "12" is the same wrong answer as "12.0".
  // Cem's second try of the test, all right, is not his first and does not count.
  const QList<QByteArray> dateien = {
      exportDatei({testZeile("Anna", 1, 10, 1, "100", "100", "richtig"),
                   testZeile("Anna", 1, 10, 2, "12", "12", "falsch"),
                   testZeile("Anna", 1, 10, 3, "300", "300", "richtig")}),
      exportDatei({testZeile("Ben", 4, 10, 1, "100", "100", "richtig"),
                   testZeile("Ben", 4, 10, 2, "12.0", "12", "falsch"),
                   testZeile("Ben", 4, 10, 3, "5", "5", "falsch")}),
      exportDatei({testZeile("Cem", 2, 10, 1, "7", "7", "falsch"),
                   testZeile("Cem", 2, 10, 2, "", "", "übersprungen"),
                   testZeile("Cem", 2, 10, 3, "300", "300", "richtig"),
                   testZeile("Cem", 3, 11, 1, "100", "100", "richtig"),
                   testZeile("Cem", 3, 11, 2, "200", "200", "richtig"),
                   testZeile("Cem", 3, 11, 3, "300", "300", "richtig")}),
      exportDatei(verlauf("Dora", "2:RR"))};
  const Klassendaten klasse = klasseAus(dateien);
  QCOMPARE(klasse.meldungen(), QStringList());
  // Nobody wrote 4712, so the result is empty and not a list of zeros.
  QVERIFY(!werteAus(klasse, 4712).analyse);
  const std::optional<Itemanalyse> analyse = werteAus(klasse, 4711).analyse;
  QVERIFY(analyse);
  QCOMPARE(analyse->testNummer, 4711);
  struct Erwartet {
    int nummer;
    QString richtigWaere;
    int bearbeitet;
    int richtig;
    QString falsch;
    int falschAnzahl;
  };
  // Hardest first, and questions 1 and 3, equal at 2 of 3, by number. Cem's skipped question 2
  // counts as worked on but not as a wrong answer: 3 worked on, "12" twice.
  const QList<Erwartet> erwartet = {
      {2, "200", 3, 0, "12", 2}, {1, "100", 3, 2, "7", 1}, {3, "300", 3, 2, "5", 1}};
  QCOMPARE(analyse->aufgaben.size(), erwartet.size());
  for (qsizetype i = 0; i < erwartet.size(); ++i) {
    const Aufgabenstand& a = analyse->aufgaben[i];
    const Erwartet& e = erwartet[i];
    QCOMPARE(a.nummer, e.nummer);
    QCOMPARE(a.aufgabe, QStringLiteral("Aufgabe %1").arg(e.nummer, 2, 10, QLatin1Char('0')));
    QCOMPARE(a.richtigWaere, e.richtigWaere);
    QCOMPARE(a.bearbeitet, e.bearbeitet);
    QCOMPARE(a.richtig, e.richtig);
    QCOMPARE(a.falscheAntwort, e.falsch);
    QCOMPARE(a.falschAnzahl, e.falschAnzahl);
  }
  // Dora practised without a test number and is left out. Pupils are matched by 4711, not by their
  // own test counter, which is 1, 4 and 2 here.
  QCOMPARE(analyse->ergebnisse.size(), 3);
  const QList<std::tuple<QString, int, int>> punkte = {
      {"Anna", 2, 3}, {"Ben", 1, 3}, {"Cem", 1, 3}};
  for (qsizetype i = 0; i < punkte.size(); ++i) {
    const Testergebnis& e = analyse->ergebnisse[i];
    QCOMPARE(std::tie(e.name, e.richtig, e.gezaehlt), punkte[i]);
  }
}

void TestKlassenauswertung::prozente_data() {
  QTest::addColumn<int>("richtig");
  QTest::addColumn<int>("von");
  QTest::addColumn<int>("prozent");
  // Nothing judged must give 0 and not a division by zero.
  QTest::newRow("keine") << 0 << 0 << 0;
  QTest::newRow("alle") << 7 << 7 << 100;
  QTest::newRow("halb auf") << 1 << 8 << 13;  // 12,5
  QTest::newRow("ab") << 1 << 3 << 33;
  QTest::newRow("auf") << 2 << 3 << 67;
}

void TestKlassenauswertung::prozente() {
  QFETCH(int, richtig);
  QFETCH(int, von);
  QFETCH(int, prozent);
  QCOMPARE(prozentRichtig(richtig, von), prozent);
}

// This main sets up a QCoreApplication, so the test needs no display. The moc file has to be
// included after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestKlassenauswertung)
#include "test_klassenauswertung.moc"
