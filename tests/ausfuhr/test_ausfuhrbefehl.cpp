// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "fortschritt/speicher.h"
#include "programmlauf.h"
#include "testsystem.h"

// The real program's exports, without a display, in a folder and a store of the test's own.
class TestAusfuhrbefehl : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs aufrufe once for each row here. A row with status 2 names the file that must not
  // appear, so a failed call is also checked for leftovers.
  void aufrufe_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("datei");  // written on success, absent on failure
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Moodle") << QStringList{"--moodle",    "bank.xml", "--nummer", "4711",
                                           "--varianten", "2",        "--typen",  "gw,ps"}
                            << 0 << "bank.xml"
                            << "Nr. 4711";
    QTest::newRow("Moodle, zu viele Varianten")
        << QStringList{"--moodle", "bank.xml", "--varianten", "201"} << 2 << "bank.xml"
        << "--varianten";
    // The word after "--moodle" is itself an option, so it must not be taken for the file name.
    // The row therefore expects no file called "--nummer".
    QTest::newRow("Moodle, Wert fehlt")
        << QStringList{"--moodle", "--nummer", "5"} << 2 << "--nummer"
        << "der Wert fehlt";
    QTest::newRow("Moodle, fremde Angabe")
        << QStringList{"--moodle", "bank.xml", "--schueler", "Ada"} << 2 << "bank.xml"
        << "Unbekannte Angabe";
    QTest::newRow("Export") << QStringList{"--export", "alle.csv"} << 0 << "alle.csv"
                            << "exportiert";
    QTest::newRow("Export, unbekannter Schüler")
        << QStringList{"--export", "ada.csv", "--schueler", "Ada"} << 2 << "ada.csv"
        << "nicht bekannt";
    // "." is the run's own folder, which exists whatever happens, so the file column stays empty
    // and aufrufe skips its existence check.
    QTest::newRow("Export in einen Ordner") << QStringList{"--export", "."} << 2 << ""
                                            << "--export";
    // Moodle's import offers only files ending in ".xml".
    QTest::newRow("Moodle ohne Endung")
        << QStringList{"--moodle", "bank", "--nummer", "4711", "--varianten", "1", "--typen", "gw"}
        << 0 << "bank.xml"
        << ": bank.xml\n";
    QTest::newRow("Export und Moodle")
        << QStringList{"--export", "alle.csv", "--moodle", "bank.xml"} << 2 << "alle.csv"
        << "„--export“ und „--moodle“ lassen sich nicht zusammen angeben";
    // The value is attached with "=" here, so the conflict has to be noticed in that spelling too.
    QTest::newRow("Moodle und Arbeitsblatt")
        << QStringList{"--moodle=bank.xml", "--arbeitsblatt", "blatt.pdf"} << 2 << "bank.xml"
        << "„--arbeitsblatt“ und „--moodle“ lassen sich nicht zusammen angeben";
    QTest::newRow("--ersetzen mit Wert")
        << QStringList{"--export", "alle.csv", "--ersetzen=ja"} << 2 << "alle.csv"
        << "--ersetzen: nimmt keinen Wert";
  }

  // Runs the program in a fresh temporary folder and checks exit status, message and file
  // together. Relative file names in the arguments are looked up in that folder afterwards.
  void aufrufe() {
    QFETCH(QStringList, argumente);
    QFETCH(int, status);
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    QProcessEnvironment umgebung = ohneAnzeige();
    // Points the program's data folder into the temporary one. Without it the run would use the
    // store of whoever runs the tests.
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), argumente, umgebung);
    // The rows don't say which stream carries their message, so both are searched as one text.
    const QString aus = lauf.aus + lauf.fehler;
    QVERIFY2(lauf.status == status, qPrintable(aus));
    QVERIFY2(aus.contains(meldung), qPrintable(aus));
    if (!datei.isEmpty()) {
      // Checks both directions: status 0 requires the file, any other status forbids it.
      QCOMPARE(QFile::exists(ordner.filePath(datei)), status == 0);
    }
    if (status == 0 && datei.endsWith(QStringLiteral(".xml"))) {
      QFile bank(ordner.filePath(datei));
      QVERIFY(bank.open(QIODevice::ReadOnly));
      // Holds for each successful ".xml" row because they all pass number 4711 and include the
      // type "gw". A new row with other values would need its own expected text.
      QVERIFY(bank.readAll().contains("GW-4711-001"));
    }
  }

  // A store damaged in part is exported with what the window "Fortschritt" shows of it: the
  // export succeeds, and what is missing is said beside it.
  void exportAusBeschaedigtemSpeicher_data() {
    QTest::addColumn<bool>("wurzelseite");  // else one question's record
    QTest::addColumn<QString>("hinweis");
    QTest::newRow("eine unlesbare Frage") << false << "ließ sich nicht lesen";
    QTest::newRow("Wurzelseite der Fragen")
        << true << "Die Fortschrittsdatei war beschädigt und liegt unverändert unter";
  }

  // Fills a store with 10 tests of 15 questions, damages it on disk, exports it and counts the
  // lines. The number of lost questions is worked out from the damage itself, not fixed in
  // advance.
  void exportAusBeschaedigtemSpeicher() {
    QFETCH(bool, wurzelseite);
    QFETCH(QString, hinweis);
    constexpr int tests = 10;
    constexpr int fragen = 15;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("daten/prozenttrainer/fortschritt.sqlite"));
    {
      // The enclosing block ends the life of this Speicher before the file is opened a second time
      // and damaged.
      Speicher speicher(pfad);
      // Times stay in order: the tests begin an hour apart, and the last answer of a test comes
      // 150 seconds after its start.
      const QDateTime beginn(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600);
      for (int t = 0; t < tests; ++t) {
        const int test = speicher.beginneTest({beginn.addSecs(3600 * t), 300, 0, {}, Testart::neu});
        for (int n = 1; n <= fragen; ++n) {
          Eintrag eintrag;
          eintrag.nummer = n;
          eintrag.typ = 1;
          eintrag.frage = QStringLiteral("Wie viel sind %1 % von 3 200 ?").arg(n);
          eintrag.antwort = QStringLiteral("64");
          eintrag.bewertung = Bewertung::richtig;
          eintrag.millisekunden = 4000;
          QVERIFY(speicher.speichereFrage(test, eintrag, beginn.addSecs(3600 * t + 10 * n)));
        }
      }
    }
    int wurzel = 0;
    {
      // A named connection leaves the default one alone. The handle and its query live in this
      // block because QSqlDatabase::removeDatabase wants no user of the connection left.
      QSqlDatabase db =
          QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schaden"));
      db.setDatabaseName(pfad);
      QVERIFY(db.open());
      QSqlQuery abfrage(db);
      // SQLite records in sqlite_master the page on which each table's tree starts. It is read for
      // both rows but needed only for the root page damage.
      QVERIFY(
          abfrage.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'frage'")) &&
          abfrage.next());
      wurzel = abfrage.value(0).toInt();
      if (!wurzelseite) {
        // exec also succeeds when no record matches; the line count at the end would then be one
        // too high and show it.
        QVERIFY2(abfrage.exec(QStringLiteral(
                     "UPDATE frage SET daten = x'09' WHERE test = 3 AND nummer = 4")),
                 qPrintable(abfrage.lastError().text()));
      }
      abfrage.finish();
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schaden"));
    // One spoiled record costs one line; the root page case replaces this with the count found on
    // the page.
    int verloren = 1;
    if (wurzelseite) {
      // The questions on the root page itself are lost; those on the pages below it are not.
      constexpr qint64 seitengroesse = 4096;
      // SQLite numbers pages from 1, so page n starts at (n - 1) * 4096; page 4, for example, at
      // byte 12288.
      QFile datei(pfad);
      QVERIFY(datei.open(QIODevice::ReadWrite) && datei.seek((wurzel - 1) * seitengroesse));
      const QByteArray seite = datei.read(seitengroesse);
      // Type 2 is an inner page of an index tree, the form SQLite uses for tables without a rowid.
      // Such inner pages hold whole records, which is why overwriting one loses questions as well
      // as the links to the pages below.
      QCOMPARE(seite.at(0), '\x02');  // an inner page: the questions lie on more than one
      // Bytes 3 and 4 of the page header give the number of cells, big-endian. Each cell on this
      // page is one question.
      verloren = qFromBigEndian<quint16>(seite.constData() + 3);
      // Overwrites exactly one page, so the file keeps its length and the other pages their
      // places. 0xff is no valid page type.
      QVERIFY(datei.seek((wurzel - 1) * seitengroesse) &&
              datei.write(QByteArray(seitengroesse, '\xff')) == seitengroesse);
    }

    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), {"--export", "alle.csv"}, umgebung);
    QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
    QVERIFY2(lauf.aus.contains(QStringLiteral("Fortschritt exportiert: alle.csv")),
             qPrintable(lauf.aus));
    // The warning belongs on the error stream, while the success message above stays on standard
    // output.
    QVERIFY2(lauf.fehler.contains(QStringLiteral("prozenttrainer: --export: ")) &&
                 lauf.fehler.contains(hinweis),
             qPrintable(lauf.fehler));
    QFile csv(ordner.filePath(QStringLiteral("alle.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // One heading line plus 150 questions less the lost ones, each ended by CR LF. With one
    // unreadable record that makes 1 + 150 - 1 = 150.
    QCOMPARE(csv.readAll().count("\r\n"), 1 + tests * fragen - verloren);
  }

  // A folder where the store belongs is put aside, said once, in German, and nothing is written.
  void speicherUnlesbar() {
    QTemporaryDir ordner;
    // mkpath makes the last part a folder too, so a directory now bears the store's file name.
    QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral("daten/prozenttrainer/fortschritt.sqlite")));
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), {"--export", "alle.csv"}, umgebung);
    QCOMPARE(lauf.status, 2);
    // Counts the message prefix, so a second report of the same trouble would fail here.
    QCOMPARE(lauf.fehler.count(QStringLiteral("prozenttrainer: ")), 1);
    QVERIFY2(lauf.fehler.contains(QStringLiteral("Exportiert wurde nichts")) &&
                 !lauf.fehler.contains(QStringLiteral("directory")),
             qPrintable(lauf.fehler));
    QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("alle.csv"))));
    // A failed export leaves no fresh store behind; the next start tells of the folder.
    QVERIFY(!QFileInfo::exists(
        ordner.filePath(QStringLiteral("daten/prozenttrainer/fortschritt.sqlite"))));
  }

  // The export holds pupils' names and answers: for its owner only, like the store. What holds
  // no personal data follows the umask.
  void rechte_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("datei");
    QTest::addColumn<int>("rechte");
    QTest::newRow("Export") << QStringList{"--export", "alle.csv"} << "alle.csv" << 0600;
    // The old file is made by rechte under mask 022 and is readable by others; replacing it must
    // not carry those rights over.
    QTest::newRow("Export über einen lesbaren alten")
        << QStringList{"--export", "alt.csv", "--ersetzen"} << "alt.csv" << 0600;
    QTest::newRow("Moodle") << QStringList{"--moodle", "bank.xml", "--varianten", "1"} << "bank.xml"
                            << 0644;
    // Looks at the solutions file, whose name the program derives from "blatt.pdf".
    QTest::newRow("Arbeitsblatt") << QStringList{"--arbeitsblatt", "blatt.pdf", "--aufgaben", "1"}
                                  << "blatt-loesungen.pdf" << 0644;
  }
  void rechte() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, datei);
    QFETCH(int, rechte);
    QTemporaryDir ordner;
    int gefunden = 0;
    // posixRechte returns an empty text on success and puts the mode in its second argument;
    // otherwise the text is the reason for skipping.
    if (const QString ohne = posixRechte(ordner.path(), gefunden); !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    // The child process inherits the mask. Fixing it at 022 makes the expected 0644 (0666 without
    // the write bits of group and others) independent of the caller's setting.
    const int vorher = setzeRechtemaske(022);
    QFile alt(ordner.filePath(QStringLiteral("alt.csv")));
    QVERIFY(alt.open(QIODevice::WriteOnly) && alt.write("alt") == 3);
    alt.close();
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), argumente, umgebung);
    // Put back before the checks below, since a failing one returns from the method at once and
    // the mask would stay for later tests.
    setzeRechtemaske(vorher);
    QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
    QCOMPARE(posixRechte(ordner.filePath(datei), gefunden), QString());
    QCOMPARE(gefunden, rechte);
  }

  // A store that is no store (damaged beyond saving, or a pipe that would never answer) is put
  // aside, and the export says so and fails rather than write a file with no rows.
  void exportOhneLesbarenFortschritt_data() {
    QTest::addColumn<bool>("pipe");
    QTest::newRow("unlesbare Datei") << false;
    QTest::newRow("Pipe") << true;
  }

  void exportOhneLesbarenFortschritt() {
    QFETCH(bool, pipe);
    QTemporaryDir ordner;
    const QString daten = ordner.filePath(QStringLiteral("daten/prozenttrainer"));
    QVERIFY(QDir().mkpath(daten));
    const QString fortschritt = daten + QStringLiteral("/fortschritt.sqlite");
    if (pipe) {
      if (const QString ohne = machePipe(fortschritt); !ohne.isEmpty()) {
        QSKIP(qPrintable(ohne));
      }
    } else {
      QFile datei(fortschritt);
      QVERIFY(datei.open(QIODevice::WriteOnly));
      // Two pages' worth of the letter Z: the file has a plausible size but lacks the header that
      // each SQLite database begins with.
      QCOMPARE(datei.write(QByteArray(8192, '\x5a')), 8192);
    }
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), {"--export", "alle.csv"}, umgebung);
    const QString aus = lauf.aus + lauf.fehler;
    QVERIFY2(lauf.status == 2, qPrintable(aus));
    // The message must name the place where the old file went: its former path with ".unlesbar-"
    // and a further ending.
    QVERIFY2(aus.contains(QStringLiteral("Exportiert wurde nichts")) &&
                 aus.contains(fortschritt + QStringLiteral(".unlesbar-")),
             qPrintable(aus));
    QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("alle.csv"))));
    // The old name must be free afterwards: the file or pipe was moved away, and the failed export
    // put no new store there.
    QVERIFY(!QFileInfo::exists(fortschritt));
  }
};

// Supplies main and runs the private slots. The moc file has to be included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestAusfuhrbefehl)
#include "test_ausfuhrbefehl.moc"
