// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "dateihilfe.h"
#include "fortschritt/csvexport.h"
#include "fortschritt/speicher.h"
#include "kleinerdatentraeger.h"
#include "testsystem.h"

namespace {

// The fixed offset of one hour keeps the expected text the same in whatever time zone the test
// runs: um(0, 30) is written as 2026-03-02T10:00:30+01:00.
QDateTime um(int minute, int sekunde = 0) {
  return QDateTime(QDate(2026, 3, 2), QTime(10, minute, sekunde), Qt::OffsetFromUTC, 3600);
}

// Sets neither `fehlerart` nor `schritte`, so the last two columns stay empty unless the caller
// fills them in afterwards.
Eintrag eintrag(int nummer, int typ, const QString& frage, const QString& antwort, Real6 soll,
                Bewertung bewertung, qint64 millisekunden) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = typ;
  e.frage = frage;
  e.zuege = {{7, typ - 1}, {2, 1}};
  e.antwort = antwort;
  e.sollWert = soll;
  e.bewertung = bewertung;
  e.millisekunden = millisekunden;
  return e;
}

}  // namespace

// The CSV file for spreadsheets: its fields and quoting, its columns, and the places it
// refuses to write to.
class TestCsvExport : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void feld_data();
  void feld();
  // Qt Test pairs a test with its rows by the suffix "_data" alone, so the order of these slots
  // does not matter.
  void zahl_data();
  void dateiname_data();
  void dateiname();
  void zahl();
  void dateiFuerTabellen();
  void zielAbgelehnt_data();
  void zielAbgelehnt();
  void volleDiskLaesstAlteDateiStehen();

 private:
  // The unnamed pupil with one test, and "Müller; "Max"" with a numbered one whose questions
  // have every verdict and texts with separators, quotes and a line break. The ids of both.
  std::pair<int, int> fuelle();

  // Must stay declared before `speicher_`: members are destroyed in reverse order, so the store
  // closes its file before the folder is removed. Both are optional so that init() can replace
  // them.
  std::optional<QTemporaryDir> ordner_;
  std::optional<Speicher> speicher_;
};

// The store goes before its folder: Windows deletes no file that is still open.
void TestCsvExport::init() {
  // Qt Test calls init() before each test function and before each of its data rows, so each row
  // starts with an empty store and shares nothing with the one before.
  speicher_.reset();
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
  speicher_.emplace(ordner_->path() + QStringLiteral("/fortschritt.sqlite"));
}

void TestCsvExport::feld_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("feld");
  QTest::newRow("schlicht") << "12,5"
                            << "12,5";
  QTest::newRow("leer") << ""
                        << "";
  QTest::newRow("Trenner") << "a;b"
                           << "\"a;b\"";
  // Each inner quote is doubled and one more pair goes around the whole text.
  QTest::newRow("Anführungszeichen") << "sagt \"ja\""
                                     << "\"sagt \"\"ja\"\"\"";
  // Four quotes: the outer pair and the doubled one between them.
  QTest::newRow("nur ein Anführungszeichen") << "\""
                                             << "\"\"\"\"";
  // The break stays a bare \n inside the quotes; only the end of a record is \r\n.
  QTest::newRow("Zeilenumbruch") << "a\nb"
                                 << "\"a\nb\"";
  QTest::newRow("Wagenrücklauf") << "a\r\nb"
                                 << "\"a\r\nb\"";
  // A comma needs no quotes because the separator is the semicolon, and the outer spaces are kept.
  QTest::newRow("Komma und Leerraum") << " 1,5 € "
                                      << " 1,5 € ";
  // A text a spreadsheet would run as a formula gets an apostrophe, inside the quotes.
  QTest::newRow("Formel") << "=1+1"
                          << "\"'=1+1\"";
  QTest::newRow("Formel mit Trenner und Anführungszeichen")
      << "=HYPERLINK(\"http://x\";\"klick\")"
      << "\"'=HYPERLINK(\"\"http://x\"\";\"\"klick\"\")\"";
  QTest::newRow("Plus") << "+49 170"
                        << "\"'+49 170\"";
  // The apostrophe also goes before negative amounts, which makes them text; zahlFeld() gives a
  // plain negative number without one.
  QTest::newRow("Minus") << "-5 €"
                         << "\"'-5 €\"";
  QTest::newRow("At") << "@SUMME(A1)"
                      << "\"'@SUMME(A1)\"";
  QTest::newRow("Tabulator") << "\t=1"
                             << "\"'\t=1\"";
  QTest::newRow("Wagenrücklauf vorn") << "\r=1"
                                      << "\"'\r=1\"";
  // Only the first character decides, so this text passes unchanged.
  QTest::newRow("Gleichheitszeichen in der Mitte") << "1=1"
                                                   << "1=1";
}

void TestCsvExport::feld() {
  QFETCH(QString, text);
  QFETCH(QString, feld);
  QCOMPARE(csvFeld(text), feld);
}

// Either decimal sign is accepted, the comma is written, and needless zeros go: "4.0" and "4,0"
// both give "4". What is not wholly a number gives an empty field, even with a number in front as
// in "5 €".
void TestCsvExport::zahl_data() {
  QTest::addColumn<QString>("antwort");
  QTest::addColumn<QString>("zahl");
  QTest::newRow("Punkt") << "4.0"
                         << "4";
  QTest::newRow("Komma") << "4,0"
                         << "4";
  QTest::newRow("Dezimalpunkt") << "12.5"
                                << "12,5";
  QTest::newRow("negativ") << "-3"
                           << "-3";
  QTest::newRow("Leerzeichen") << " 7 "
                               << "7";
  QTest::newRow("Exponent") << "1e3"
                            << "1000";
  QTest::newRow("leer") << ""
                        << "";
  QTest::newRow("keine Zahl") << "=1+1"
                              << "";
  QTest::newRow("mit Einheit") << "5 €"
                               << "";
}

void TestCsvExport::zahl() {
  QFETCH(QString, antwort);
  QFETCH(QString, zahl);
  QCOMPARE(zahlFeld(antwort), zahl);
}

std::pair<int, int> TestCsvExport::fuelle() {
  Speicher& s = *speicher_;
  // A fresh store already has a current pupil, the unnamed one; the export leaves that name field
  // empty.
  const int ohneName = s.aktuellerSchueler();
  // The 0 in third place leaves the column "Testnummer" empty; the other test's 4711 appears
  // there.
  const int unbenannterTest = s.beginneTest({um(0), 300, 0, {}, Testart::neu});
  // Stored first but dated 10:00:30, between the other pupil's first two answers. Its place as the
  // second row of the full export shows that the rows follow time, not pupil or order of storing.
  s.speichereFrage(unbenannterTest,
                   eintrag(1, 1, QStringLiteral("Wie viel sind 3 % von 200 ?"), QStringLiteral("6"),
                           6, Bewertung::richtig, 2000),
                   um(0, 30));
  const int max = s.legeSchuelerAn(QStringLiteral("Müller; \"Max\"")).value_or(0);
  // Has to come before beginneTest(), which files the new test under the pupil chosen at that
  // moment.
  s.waehleSchueler(max);
  const int test = s.beginneTest({um(0), 600, 4711, {}, Testart::fehlerheft});
  // QVERIFY2 leaves its function with a bare return, which a function returning a pair does not
  // allow, hence the lambda. A failure there marks the test as failed but ends only the lambda.
  const auto frage = [&](const Eintrag& e, const QDateTime& wann) {
    QVERIFY2(s.speichereFrage(test, e, wann), qPrintable(s.letzterFehler()));
  };
  // The answer is exported twice: as typed, 12.50, and as the number 12,5. The 12450 ms become
  // 12,5 seconds, rounded to one decimal.
  frage(eintrag(1, 2, QStringLiteral("Preis; \"alt\"\nneu"), QStringLiteral("12.50"), 12.5,
                Bewertung::richtig, 12450),
        um(0));
  // An endless fraction: a third is written with nine digits, 0,333333333. The missing answer
  // leaves both the text and the number field empty.
  frage(eintrag(2, 6, QStringLiteral("Wie viel Prozent?"), QString(), 1.0L / 3,
                Bewertung::uebersprungen, 3049),
        um(1));
  // The tutor's mistake and the steps worked through come last, where older readers stop.
  Eintrag mitTutor = eintrag(3, 4, QStringLiteral("Grundwert?"), QStringLiteral("=1+1"), 1000000,
                             Bewertung::falsch, 999);
  mitTutor.fehlerart = QStringLiteral("mal");
  mitTutor.schritte = QStringLiteral("2/3");
  frage(mitTutor, um(2));
  // The same instant as 10:03 at +01:00, told as 04:33 at -04:30. The row keeps its own offset in
  // the file and still stands between 10:02 and 10:04, although its clock time is the earliest.
  frage(eintrag(4, 7, QStringLiteral("Zeit um"), QString(), 0.05L, Bewertung::offen, 800),
        um(3).toOffsetFromUtc(-4 * 3600 - 1800));
  // A negative duration means no time was taken: the seconds field is left empty instead of
  // showing a number.
  frage(eintrag(5, 3, QStringLiteral("Nie beurteilt"), QString(), 2, Bewertung::offen, -1), um(4));
  return {ohneName, max};
}

void TestCsvExport::dateiFuerTabellen() {
  const auto [ohneName, max] = fuelle();
  const QString pfad = ordner_->path() + QStringLiteral("/alle.csv");
  QString fehler;
  QVERIFY2(exportiere(*speicher_, pfad, std::nullopt, fehler), qPrintable(fehler));
  QVERIFY(fehler.isEmpty());
  // The three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the encoding.
  // It comes once, before the header.
  const QByteArray kopf = QByteArray("\xEF\xBB\xBF") +
                          QStringLiteral(
                              "Zeitpunkt;Schüler;Test;Testnummer;Nr;Art;Aufgabe;"
                              "Antwort;Richtig wäre;Bewertung;Sekunden;Antwort als Zahl;Fehlerart;"
                              "Schritte\r\n")
                              .toUtf8();
  // The first of this pupil's rows is kept apart below, because in the full export the unnamed
  // pupil's row falls between it and these.
  const QString maxZeilen = QStringLiteral(
      "2026-03-02T10:01:00+01:00;\"Müller; \"\"Max\"\"\";2;4711;2;Prozentsatz;"
      "Wie viel Prozent?;;0,333333333;übersprungen;3,0;;;\r\n"
      "2026-03-02T10:02:00+01:00;\"Müller; \"\"Max\"\"\";2;4711;3;Grundwert;Grundwert?;"
      "\"'=1+1\";1000000;falsch;1,0;;mal;2/3\r\n"
      "2026-03-02T04:33:00-04:30;\"Müller; \"\"Max\"\"\";2;4711;4;"
      "Prozentsatz mit Preisänderung;Zeit um;;0,05;offen;0,8;;;\r\n"
      "2026-03-02T10:04:00+01:00;\"Müller; \"\"Max\"\"\";2;4711;5;Prozentwert;Nie beurteilt;;2;"
      "offen;;;;\r\n");
  const QString ersteZeile = QStringLiteral(
      "2026-03-02T10:00:00+01:00;\"Müller; \"\"Max\"\"\";2;4711;1;"
      "Prozentwert mit Preisänderung;\"Preis; "
      "\"\"alt\"\"\nneu\";12.50;12,5;richtig;12,5;12,5;;\r\n");
  const QString unbenannt = QStringLiteral(
      "2026-03-02T10:00:30+01:00;;1;;1;Prozentwert;Wie viel sind 3 % von 200 ?;6;6;richtig;"
      "2,0;6;;\r\n");
  QCOMPARE(QString::fromUtf8(inhalt(pfad)),
           QString::fromUtf8(kopf + (ersteZeile + unbenannt + maxZeilen).toUtf8()));

  // One pupil alone.
  const QString nurMax = ordner_->path() + QStringLiteral("/max.csv");
  // The test id in the rows stays 2 although only one pupil is exported; nothing is numbered anew.
  QVERIFY(exportiere(*speicher_, nurMax, max, fehler));
  QCOMPARE(inhalt(nurMax), kopf + (ersteZeile + maxZeilen).toUtf8());
  // Written to the same path again: the shorter export must replace the longer one completely,
  // with no rest of it at the end.
  QVERIFY(exportiere(*speicher_, nurMax, ohneName, fehler));
  QCOMPARE(inhalt(nurMax), kopf + unbenannt.toUtf8());

  // A real CSV reader sees the same fields.
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  // By now the byte comparisons have run; only the check with a foreign reader drops out.
  if (python.isEmpty()) {
    QSKIP("python3 fehlt: die Datei ist nicht mit einem CSV-Leser geprüft");
  }
  QProcess leser;
  // "utf-8-sig" takes off the byte order mark, which would otherwise stick to the first header
  // field, and newline='' leaves line breaks inside quotes to the CSV reader. json.dumps writes
  // plain ASCII by default, so the umlauts survive whatever encoding the output has.
  leser.start(python, {QStringLiteral("-c"),
                       QStringLiteral("import csv, json, sys\n"
                                      "with open(sys.argv[1], encoding='utf-8-sig', newline='') "
                                      "as f:\n"
                                      "    print(json.dumps(list(csv.reader(f, delimiter=';'))))"),
                       pfad});
  QVERIFY(leser.waitForFinished());
  QCOMPARE(leser.exitCode(), 0);
  const QJsonArray zeilen = QJsonDocument::fromJson(leser.readAllStandardOutput()).array();
  // The header, one row of the unnamed pupil and five of the other. The line break inside the
  // first question must not count as an eighth.
  QCOMPARE(zeilen.size(), 7);
  QCOMPARE(zeilen[0].toArray().size(), 14);
  QCOMPARE(zeilen[0].toArray()[12].toString(), QStringLiteral("Fehlerart"));
  QCOMPARE(zeilen[0].toArray()[13].toString(), QStringLiteral("Schritte"));
  QCOMPARE(zeilen[0].toArray()[8].toString(), QStringLiteral("Richtig wäre"));
  const QJsonArray erste = zeilen[1].toArray();
  QCOMPARE(erste.size(), 14);
  QCOMPARE(erste[1].toString(), QStringLiteral("Müller; \"Max\""));
  QCOMPARE(erste[6].toString(), QStringLiteral("Preis; \"alt\"\nneu"));
  QCOMPARE(erste[10].toString(), QStringLiteral("12,5"));
  // Empty fields at the end still get their separators, so no row is shorter than the header.
  for (const auto& zeile : zeilen) {
    QCOMPARE(zeile.toArray().size(), 14);
  }
}

void TestCsvExport::zielAbgelehnt_data() {
  QTest::addColumn<QString>("ziel");  // relative to the test's folder; "gerät": the null device
  QTest::addColumn<int>("schueler");  // 0: all
  QTest::addColumn<QString>("grund");
  QTest::newRow("Ordner") << "ordner" << 0 << "ist ein Ordner";
  QTest::newRow("Gerät") << "gerät" << 0 << "keine gewöhnliche Datei";
  QTest::newRow("Pipe") << "pipe" << 0 << "keine gewöhnliche Datei";
  // The link is followed: what counts is the device it leads to, not the link itself.
  QTest::newRow("Verweis auf ein Gerät") << "verweis" << 0 << "keine gewöhnliche Datei";
  QTest::newRow("fehlender Ordner") << "fehlt/x.csv" << 0 << "gibt es nicht";
  QTest::newRow("unbekannter Schüler") << "x.csv" << 4711 << "Den Schüler 4711 gibt es nicht";
  QTest::newRow("kein Name") << "" << 0 << "keine Datei";
}

void TestCsvExport::zielAbgelehnt() {
  QFETCH(QString, ziel);
  QFETCH(int, schueler);
  QFETCH(QString, grund);
  // There are answers to export, so a refusal can only come from the target or the pupil asked
  // for.
  fuelle();
  const QDir ordner(ordner_->path());
  QVERIFY(ordner.mkdir(QStringLiteral("ordner")));
  // What this system cannot make is left out of the folder; only the row that names it skips.
  const QString ohnePipe = machePipe(ordner.filePath(QStringLiteral("pipe")));
  // Both helpers return an empty text on success, else the reason, which then serves as the skip
  // message.
  const QString ohneVerweis =
      macheVerweis(nullGeraet(), ordner.filePath(QStringLiteral("verweis")));
  if (ziel == u"pipe" && !ohnePipe.isEmpty()) {
    QSKIP(qPrintable(ohnePipe));
  }
  if (ziel == u"verweis" && !ohneVerweis.isEmpty()) {
    QSKIP(qPrintable(ohneVerweis));
  }
  // Taken after the folder, pipe and link are made, so that only the export can cause a
  // difference. QDir::System is needed to list pipes and links to devices, QDir::Hidden for
  // temporary files with a leading dot.
  const QStringList vorher = ordner.entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
  QString fehler;
  // The empty target is passed on as it is: filePath() would turn it into the test's folder, and
  // the refusal would be that of a folder.
  const QString pfad = ziel == u"gerät" ? nullGeraet()
                       : ziel.isEmpty() ? ziel
                                        : ordner.filePath(ziel);
  QVERIFY(!exportiere(*speicher_, pfad, schueler == 0 ? std::nullopt : std::optional(schueler),
                      fehler));
  QVERIFY2(fehler.contains(grund), qPrintable(fehler));
  // Nothing left behind, not even a temporary file.
  QCOMPARE(ordner.entryList(QDir::AllEntries | QDir::System | QDir::Hidden), vorher);
  // The folder named as target must neither be replaced by a file nor have one put into it.
  QVERIFY(ordner.entryList({QStringLiteral("ordner")}, QDir::Dirs).size() == 1);
  QVERIFY(QDir(ordner.filePath(QStringLiteral("ordner")))
              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
              .isEmpty());
}

void TestCsvExport::volleDiskLaesstAlteDateiStehen() {
  fuelle();
  const QString eng = ordner_->path() + QStringLiteral("/eng");
  // Only the export goes to the small disk; the store stays in the folder around it, so reading
  // the answers is not affected when the disk fills up.
  KleinerDatentraeger platte(eng, 8);
  if (!platte.bereit()) {
    QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
  }
  const QString pfad = eng + QStringLiteral("/export.csv");
  QString fehler;
  QVERIFY2(exportiere(*speicher_, pfad, std::nullopt, fehler), qPrintable(fehler));
  // The first export has to succeed, since its bytes are what must still be there after the failed
  // one.
  const QByteArray alt = inhalt(pfad);
  // Fill the disk but for a few bytes: the next export cannot be written beside the old one.
  {
    // The inner block closes the file before the next export; what it has written keeps the disk
    // full.
    QFile fueller(eng + QStringLiteral("/fueller"));
    QVERIFY(fueller.open(QIODevice::WriteOnly));
    const QByteArray block(512, 'x');
    // Without flush() the blocks could wait in QFile's buffer and the loop would not notice the
    // full disk at once.
    while (fueller.write(block) == block.size() && fueller.flush()) {
    }
  }
  QVERIFY(!exportiere(*speicher_, pfad, std::nullopt, fehler));
  QVERIFY2(fehler.contains(QStringLiteral("nicht")), qPrintable(fehler));
  QCOMPARE(inhalt(pfad), alt);
  // The listing is sorted by name, and hidden files are included so that a leftover temporary file
  // would show up.
  QCOMPARE(QDir(eng).entryList(QDir::Files | QDir::Hidden),
           (QStringList{QStringLiteral("export.csv"), QStringLiteral("fueller")}));
}

// A class's files side by side in one folder: each named after its pupil and day, and always a
// plain file name, whatever the name holds.
void TestCsvExport::dateiname_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("datei");
  QTest::newRow("Name") << "Anna"
                        << "Prozenttrainer-Anna-2026-12-16.csv";
  // Without a name its hyphen goes too, so that no two stand side by side.
  QTest::newRow("ohne Namen") << ""
                              << "Prozenttrainer-2026-12-16.csv";
  // Outer spaces are dropped and a run of inner ones becomes a single underscore.
  QTest::newRow("Leerzeichen") << "  Ali  Can "
                               << "Prozenttrainer-Ali_Can-2026-12-16.csv";
  QTest::newRow("Umlaute bleiben") << "Jürgen"
                                   << "Prozenttrainer-Jürgen-2026-12-16.csv";
  // The leading dots go and each slash becomes an underscore; dots further in may stay, as without
  // slashes they lead to no other folder.
  QTest::newRow("Pfad") << "../../etc/passwd"
                        << "Prozenttrainer-_.._etc_passwd-2026-12-16.csv";
  // Unlike spaces, forbidden characters are replaced one by one: the question mark and the quote
  // after it give two underscores.
  QTest::newRow("Windows") << "a:b*c?\"d<e>f|g\\h"
                           << "Prozenttrainer-a_b_c__d_e_f_g_h-2026-12-16.csv";
  QTest::newRow("Punkt vorn") << ".versteckt"
                              << "Prozenttrainer-versteckt-2026-12-16.csv";
  // The literal is split because \x takes all hex digits that follow: "\x01b" would be a single
  // character.
  QTest::newRow("Steuerzeichen") << QString::fromUtf8(
                                        "a\x01"
                                        "b")
                                 << "Prozenttrainer-a_b-2026-12-16.csv";
  // Only the name is cut, to 60 characters, so the day and the ending .csv are kept.
  QTest::newRow("lang")
      << QString(300, u'x')
      << QStringLiteral("Prozenttrainer-%1-2026-12-16.csv").arg(QString(60, u'x'));
}

void TestCsvExport::dateiname() {
  QFETCH(QString, name);
  QFETCH(QString, datei);
  // The day is passed in, so the result does not depend on the date of the run.
  QCOMPARE(exportDateiname(name, QDate(2026, 12, 16)), datei);
}

// Runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestCsvExport)
#include "test_csvexport.moc"
