// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "dateihilfe.h"
#include "exporthilfe.h"
#include "klasse/klassendaten.h"
#include "testsystem.h"

// Reading the pupils' exports: what is read, what is refused and said with its line, and how
// the files of one pupil become one.
class TestExportleser : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs each slot with the one of the same name plus "_data": that one builds the table,
  // then the test runs once for every row of it and takes the values out with QFETCH. A column's
  // name and type must therefore match the QFETCH exactly.
  void zeilen_data();
  void zeilen();
  void fremdeDateien_data();
  void fremdeDateien();
  void felderWieGeschrieben();
  void zusammenfuehren_data();
  void zusammenfuehren();
  void dateien_data();
  void dateien();
};

void TestExportleser::zeilen_data() {
  QTest::addColumn<QStringList>("zeilen");
  QTest::addColumn<int>("gelesen");
  QTest::addColumn<QString>("meldung");  // a part of the one note; empty: none
  const QString gut = annasZeile();
  // Puts one value into an otherwise good row. The index follows the order of exportKopf(): 0 is
  // "Zeitpunkt", 5 "Art", 8 "Richtig wäre", 11 "Antwort als Zahl". Splitting at every ";" works
  // only because annasZeile() quotes nothing, and a value with a ";" of its own has to bring its
  // quotes along.
  const auto mit = [&gut](int feld, const QString& wert) {
    QStringList felder = gut.split(u';');
    felder[feld] = wert;
    return felder.join(u';');
  };
  QTest::newRow("gut") << QStringList{gut, annasZeile(1, 2)} << 2 << "";
  // An empty line is passed over without a note and does not count as a row.
  QTest::newRow("leere Zeile") << QStringList{gut, "", annasZeile(1, 2)} << 2 << "";
  // A type written as "Typ" and a number is taken even here, while a foreign word in the same
  // column, "Zinsrechnung" below, is refused.
  QTest::newRow("unbekannter Typ") << QStringList{mit(5, "Typ 9")} << 1 << "";
  QTest::newRow("ohne Testnummer und Zeit")
      << QStringList{mit(3, ""),
                     annasZeile(1, 2).replace(QStringLiteral(";2,0;"), QStringLiteral(";;"))}
      << 2 << "";
  // Numbers use the decimal comma, also before an exponent; "6.5" with a point is refused further
  // down.
  QTest::newRow("großer Exponent") << QStringList{mit(8, "1,5e+20")} << 1 << "";
  // The form is right but 30 February does not exist, so the calendar is checked too. The good row
  // before it is still read.
  QTest::newRow("kein Tag") << QStringList{gut, mit(0, "2026-02-30T10:00:00+01:00")} << 1
                            << "Zeile 3: „2026-02-30T10:00:00+01:00“ in der Spalte „Zeitpunkt“";
  // Without its offset from UTC the time names no definite moment, and the row is refused.
  QTest::newRow("Zeitpunkt ohne Versatz")
      << QStringList{mit(0, "2026-03-02T10:00:00")} << 0 << "Spalte „Zeitpunkt“";
  QTest::newRow("Test null") << QStringList{mit(2, "0")} << 0 << "Spalte „Test“";
  QTest::newRow("Testnummer zu groß")
      << QStringList{mit(3, "1000000")} << 0 << "Spalte „Testnummer“";
  QTest::newRow("Nr negativ") << QStringList{mit(4, "-1")} << 0 << "Spalte „Nr“";
  QTest::newRow("fremder Bereich")
      << QStringList{mit(5, "Zinsrechnung")} << 0 << "„Zinsrechnung“ in der Spalte „Art“";
  QTest::newRow("Dezimalpunkt") << QStringList{mit(8, "6.5")} << 0 << "Spalte „Richtig wäre“";
  QTest::newRow("Bewertung") << QStringList{mit(9, "gut")} << 0 << "Spalte „Bewertung“";
  QTest::newRow("Sekunden") << QStringList{mit(10, "2.0")} << 0 << "Spalte „Sekunden“";
  QTest::newRow("Zahl") << QStringList{mit(11, "sechs")} << 0 << "Spalte „Antwort als Zahl“";
  QTest::newRow("zu wenige Felder") << QStringList{gut, "2026-03-02T10:00:00+01:00;Anna;1"} << 1
                                    << "Zeile 3: Sie hat 3 statt 12 Felder.";
  QTest::newRow("zu viele Felder") << QStringList{gut + ";x"} << 0 << "13 statt 12";
  // The damage stays within its own line: the good row after it is read, unlike after a quote that
  // is never closed.
  QTest::newRow("Anführungszeichen mitten im Feld")
      << QStringList{mit(1, "An\"na"), gut} << 1 << "Zeile 2: Ein Anführungszeichen steht mitten";
  // Where a quote left open would close cannot be told: nothing after it is read.
  QTest::newRow("offenes Anführungszeichen")
      << QStringList{gut, mit(6, "\"Wie viel"), annasZeile(1, 2)} << 1
      << "Zeile 3: Ein Anführungszeichen wird nicht geschlossen.";
  QTest::newRow("nach dem Zitat kein Trenner")
      << QStringList{mit(6, "\"Wie\"x"), gut} << 1 << "folgt kein „;“";
  // A line break in quotes counts: the damaged row after it is on line 4.
  QTest::newRow("Zeilenumbruch im Feld")
      << QStringList{mit(6, "\"Preis\nneu\""), mit(9, "gut")} << 1 << "Zeile 4:";
}

void TestExportleser::zeilen() {
  QFETCH(QStringList, zeilen);
  QFETCH(int, gelesen);
  QFETCH(QString, meldung);
  Klassendaten klasse;
  klasse.liesDaten(exportDatei(zeilen), QStringLiteral("anna.csv"));
  QCOMPARE(klasse.zeilen(), gelesen);
  // The file counts as read even when each of its rows was refused, since its header is that of an
  // export.
  QCOMPARE(klasse.dateien(), 1);
  if (meldung.isEmpty()) {
    QCOMPARE(klasse.meldungen(), QStringList());
  } else {
    // The size comes first because constFirst() needs a list that is not empty; a failed QCOMPARE
    // leaves the function here.
    QCOMPARE(klasse.meldungen().size(), 1);
    const QString gesagt = klasse.meldungen().constFirst();
    QVERIFY2(gesagt.startsWith(QStringLiteral("„anna.csv“, Zeile ")), qPrintable(gesagt));
    QVERIFY2(gesagt.contains(meldung), qPrintable(gesagt));
    QVERIFY2(gesagt.endsWith(QStringLiteral("Die Zeile ist übersprungen.")), qPrintable(gesagt));
  }
}

// Here the header decides, and the file is refused as a whole instead of row by row.
void TestExportleser::fremdeDateien_data() {
  QTest::addColumn<QByteArray>("daten");
  QTest::addColumn<QString>("grund");
  const QString zeile = annasZeile();
  QTest::newRow("leer") << QByteArray() << "sie ist leer";
  // A byte order mark alone is no content: the reason is the same as for a file of no bytes.
  QTest::newRow("nur die Marke") << QByteArray("\xEF\xBB\xBF") << "sie ist leer";
  QTest::newRow("andere Tabelle") << QByteArray("Name;Punkte\r\nAnna;7\r\n")
                                  << "die Spalte „Name“ gehört nicht dazu";
  // The separator goes with the name, which leaves a well-formed header of eleven columns instead
  // of one with an empty name.
  QTest::newRow("Spalte fehlt") << exportDatei({}, exportKopf().replace(QStringLiteral(";Sekunden"),
                                                                        QString()))
                                << "die Spalte „Sekunden“ fehlt";
  QTest::newRow("Spalte doppelt") << exportDatei({}, exportKopf() + QStringLiteral(";Nr"))
                                  << "die Spalte „Nr“ steht zweimal da";
  // The length is given because the data holds zero bytes: without it QByteArray would stop at the
  // first of them, after 8 of the 16 bytes.
  QTest::newRow("Bild") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "gehört nicht dazu";
}

void TestExportleser::fremdeDateien() {
  QFETCH(QByteArray, daten);
  QFETCH(QString, grund);
  Klassendaten klasse;
  klasse.liesDaten(daten, QStringLiteral("noten.csv"));
  QCOMPARE(klasse.zeilen(), 0);
  // A refused file is not counted, in contrast to one with a good header and only bad rows. It
  // gets a single note, without a line number and with the reason in brackets.
  QCOMPARE(klasse.dateien(), 0);
  QCOMPARE(klasse.meldungen().size(), 1);
  const QString gesagt = klasse.meldungen().constFirst();
  QVERIFY2(gesagt.startsWith(QStringLiteral("„noten.csv“ ist kein Export des Prozenttrainers (")),
           qPrintable(gesagt));
  QVERIFY2(gesagt.contains(grund), qPrintable(gesagt));
}

void TestExportleser::felderWieGeschrieben() {
  // Quotes, separators, a line break, a defused formula, columns in another order, LF alone
  // and no byte order mark: all as the pupil's program wrote or an editor left it.
  const QString kopf = QStringLiteral(
      "Schüler;Zeitpunkt;Test;Testnummer;Nr;Art;Aufgabe;Antwort;Richtig wäre;Bewertung;Sekunden;"
      "Antwort als Zahl;Fehlerart;Schritte");
  // The fields follow the header above, so the name comes before the time. Within quotes a doubled
  // quote stands for one: "Müller; ""Max""" is the name Müller; "Max". The two empty fields are
  // "Testnummer" and "Antwort als Zahl".
  const QByteArray daten = QStringLiteral(
                               "%1\n\"Müller; \"\"Max\"\"\";2026-03-02T04:33:00-04:30;2;;3;"
                               "Grundwert mit Preisänderung;\"Preis; \"\"alt\"\"\nneu\";"
                               "\"'=1+1\";1000000;falsch;1,0;;\"'-Vorzeichen\";3/4\n")
                               .arg(kopf)
                               .toUtf8();
  Klassendaten klasse;
  klasse.liesDaten(daten, QStringLiteral("max.csv"));
  QCOMPARE(klasse.meldungen(), QStringList());
  QCOMPARE(klasse.schueler().size(), 1);
  const Schuelerdaten& max = klasse.schueler().constFirst();
  QCOMPARE(max.name, QStringLiteral("Müller; \"Max\""));
  QCOMPARE(max.zeilen.size(), 1);
  const Exportzeile& zeile = max.zeilen.constFirst();
  // The row's texts are looked up through the store of the Klassendaten that read them.
  const Textvorrat& texte = klasse.texte();
  QCOMPARE(texte.text(zeile.aufgabe), QStringLiteral("Preis; \"alt\"\nneu"));
  // The apostrophe that keeps a spreadsheet from taking the text as a formula is removed again:
  // '=1+1 becomes =1+1, and '-Vorzeichen becomes -Vorzeichen.
  QCOMPARE(texte.text(zeile.antwort), QStringLiteral("=1+1"));
  QCOMPARE(texte.text(zeile.fehlerart), QStringLiteral("-Vorzeichen"));
  QCOMPARE(texte.text(zeile.sollwert), QStringLiteral("1000000"));
  QCOMPARE(zeile.typ, 5);
  // An empty "Testnummer" is read as 0, which cannot be mixed up with the 4711 of the other rows.
  QCOMPARE(zeile.testNummer, 0);
  // Tenths of a second as a whole number: "1,0" gives 10.
  QCOMPARE(zeile.zehntel, 10);
  QCOMPARE(zeile.urteil(), Bewertung::falsch);
  // The offset in minutes with its sign: -04:30 is -(4 · 60 + 30) = -270.
  QCOMPARE(zeile.versatz, -270);
  // The moment is kept in UTC: 04:33 at four and a half hours behind is 04:33 + 04:30 = 09:03.
  QCOMPARE(zeile.zeitpunkt, QDateTime(QDate(2026, 3, 2), QTime(9, 3), Qt::UTC).toMSecsSinceEpoch());
}

void TestExportleser::zusammenfuehren_data() {
  QTest::addColumn<QStringList>("erste");
  QTest::addColumn<QStringList>("zweite");
  QTest::addColumn<QStringList>("schueler");  // as shown
  QTest::addColumn<int>("zeilen");
  QTest::addColumn<QString>("meldung");
  const QString a1 = annasZeile(0, 1);
  const QString a2 = annasZeile(1, 2);
  const QString a3 = annasZeile(2, 3);
  QString ben = a1;
  ben.replace(QStringLiteral("Anna"), QStringLiteral("Ben"));
  QString ohneName = a1;
  ohneName.replace(QStringLiteral(";Anna;"), QStringLiteral(";;"));
  QTest::newRow("dieselbe Datei zweimal")
      << QStringList{a1, a2} << QStringList{a1, a2} << QStringList{"Anna"} << 2 << "";
  // Five rows are read and three remain, as the two that both files share count once.
  QTest::newRow("später noch einmal exportiert")
      << QStringList{a1, a2} << QStringList{a1, a2, a3} << QStringList{"Anna"} << 3 << "";
  QTest::newRow("an zwei Rechnern geübt")
      << QStringList{a1} << QStringList{a2, a3} << QStringList{"Anna"} << 3 << "";
  // The first verdict kept open, later judged: a later moment, so both rows stay.
  QTest::newRow("offen, dann beurteilt")
      << QStringList{annasZeile(0, 1, "offen")} << QStringList{annasZeile(5, 1)}
      << QStringList{"Anna"} << 2 << "";
  QTest::newRow("zwei Schüler") << QStringList{a1} << QStringList{ben} << QStringList{"Anna", "Ben"}
                                << 2 << "";
  QTest::newRow("ohne Namen") << QStringList{ohneName} << QStringList{}
                              << QStringList{"(ohne Namen)"} << 1 << "";
  QTest::newRow("zwei Schüler in einer Datei")
      << QStringList{a1, ben, a2} << QStringList{} << QStringList{"Anna", "Ben"} << 3 << "";
  QTest::newRow("dieselbe Zeile zweimal in einer Datei")
      << QStringList{a1, a1} << QStringList{} << QStringList{"Anna"} << 1 << "";
  // The same name, but the same question of the same test says another thing: another Anna.
  QTest::newRow("zwei verschiedene Annas")
      << QStringList{a1, a2} << QStringList{a1, annasZeile(1, 2, "falsch")}
      << QStringList{"Anna", "Anna (b.csv)"} << 4
      << "„b.csv“: Anna ist nicht dieselbe Person wie in „a.csv“ (Test 1, Aufgabe 2 weicht ab)";
  // Within one file a contradiction does not make a second person: one of the two rows is kept and
  // the other noted. Between two files it splits the pupil, as in the case above, where even the
  // row that agrees is kept for both, hence 4.
  QTest::newRow("widersprüchlich in einer Datei")
      << QStringList{a1, annasZeile(0, 1, "falsch")} << QStringList{} << QStringList{"Anna"} << 1
      << "zwei verschiedene Zeilen zu Test 1, Aufgabe 1";
}

void TestExportleser::zusammenfuehren() {
  QFETCH(QStringList, erste);
  QFETCH(QStringList, zweite);
  QFETCH(QStringList, schueler);
  QFETCH(int, zeilen);
  QFETCH(QString, meldung);
  Klassendaten klasse;
  klasse.liesDaten(exportDatei(erste), QStringLiteral("a.csv"));
  // An empty list stands for no second file at all, not for one with only a header. The order
  // matters too: the Anna of the file read later is the one shown with the file's name.
  if (!zweite.isEmpty()) {
    klasse.liesDaten(exportDatei(zweite), QStringLiteral("b.csv"));
  }
  QStringList namen;
  for (const Schuelerdaten& s : klasse.schueler()) {
    namen << s.anzeige;
    // Oldest first, each row once.
    for (qsizetype i = 1; i < s.zeilen.size(); ++i) {
      // Strictly smaller, so two rows with the same key fail here just as rows out of order do.
      QVERIFY(s.zeilen[i - 1].schluessel() < s.zeilen[i].schluessel());
    }
  }
  QCOMPARE(namen, schueler);
  QCOMPARE(klasse.zeilen(), zeilen);
  if (meldung.isEmpty()) {
    QCOMPARE(klasse.meldungen(), QStringList());
  } else {
    QCOMPARE(klasse.meldungen().size(), 1);
    QVERIFY2(klasse.meldungen().constFirst().contains(meldung),
             qPrintable(klasse.meldungen().constFirst()));
  }
}

void TestExportleser::dateien_data() {
  QTest::addColumn<QString>("name");  // in the test's folder, or from the root
  QTest::addColumn<int>("gelesen");
  QTest::addColumn<QString>("meldung");  // "%1" for the name as given; empty: none
  QTest::newRow("Export") << "anna.csv" << 2 << "";
  QTest::newRow("fehlt") << "fehlt.csv" << 0
                         << "„%1“ lässt sich nicht lesen: Die Datei oder der Ordner fehlt. Sie "
                            "ist übersprungen.";
  // With an empty name filePath() gives the temporary folder itself.
  QTest::newRow("Ordner") << "" << 0 << "„%1“ ist ein Ordner, keine Exportdatei; übersprungen.";
  // Neither waits for a writer nor reads on without end.
  QTest::newRow("Pipe") << "pipe.csv" << 0
                        << "„%1“ lässt sich nicht lesen: Das ist eine Pipe, keine gewöhnliche "
                           "Datei. Sie ist übersprungen.";
  QTest::newRow("/dev/zero") << "/dev/zero" << 0
                             << "„%1“ lässt sich nicht lesen: Das ist ein Gerät, keine "
                                "gewöhnliche Datei. Sie ist übersprungen.";
  QTest::newRow("zu groß") << "riesig.csv" << 0
                           << "„%1“ lässt sich nicht lesen: Die Datei ist größer als 64 MiB; so "
                              "viel wird nicht gelesen. Sie ist übersprungen.";
}

void TestExportleser::dateien() {
  QFETCH(QString, name);
  QFETCH(int, gelesen);
  QFETCH(QString, meldung);
  QTemporaryDir ordner;
  QVERIFY(ordner.isValid());
  const QByteArray anna = exportDatei({annasZeile(0, 1), annasZeile(1, 2)});
  QVERIFY(schreibe(ordner.filePath(QStringLiteral("anna.csv")), anna));
  // machePipe() returns why there is no pipe, or an empty text when it was made. Only the pipe's
  // own row is skipped for it; the others run on such a system as well.
  const QString ohnePipe = machePipe(ordner.filePath(QStringLiteral("pipe.csv")));
  if (name == u"pipe.csv" && !ohnePipe.isEmpty()) {
    QSKIP(qPrintable(ohnePipe));
  }
  // An export that a byte past the limit makes too large; sparse, so it costs no disk.
  QFile riesig(ordner.filePath(QStringLiteral("riesig.csv")));
  QVERIFY(riesig.open(QIODevice::WriteOnly) && riesig.write(anna) == anna.size());
  // The file begins with the same two good rows as anna.csv, so expecting 0 rows shows that a file
  // that is too large is not read in part either.
  QVERIFY(riesig.resize(groessterExport + 1));
  riesig.close();
  if (name.startsWith(u'/') && !QFileInfo::exists(name)) {
    QSKIP("Das gibt es auf diesem System nicht.");
  }

  // filePath() is meant for names inside the folder, so a path from the root is used as it stands.
  const QString pfad = name.startsWith(u'/') ? name : ordner.filePath(name);
  Klassendaten klasse;
  klasse.liesDatei(pfad);
  QCOMPARE(klasse.zeilen(), gelesen);
  QCOMPARE(klasse.dateien(), gelesen > 0 ? 1 : 0);
  // The whole list is compared, so wording, path and number of notes must all match, not just a
  // part as in the tests above.
  QCOMPARE(klasse.meldungen(), meldung.isEmpty() ? QStringList() : QStringList{meldung.arg(pfad)});
}

QTEST_GUILESS_MAIN(TestExportleser)
#include "test_exportleser.moc"
