// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "programmlauf.h"

// The real program's exports, without a display, in a folder and a store of the test's own.
class TestAusfuhrbefehl : public QObject {
  Q_OBJECT

 private slots:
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
    QTest::newRow("Moodle und Arbeitsblatt")
        << QStringList{"--moodle=bank.xml", "--arbeitsblatt", "blatt.pdf"} << 2 << "bank.xml"
        << "„--arbeitsblatt“ und „--moodle“ lassen sich nicht zusammen angeben";
    QTest::newRow("--ersetzen mit Wert")
        << QStringList{"--export", "alle.csv", "--ersetzen=ja"} << 2 << "alle.csv"
        << "--ersetzen: nimmt keinen Wert";
  }

  void aufrufe() {
    QFETCH(QStringList, argumente);
    QFETCH(int, status);
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    QTemporaryDir ordner;
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), argumente, umgebung);
    const QString aus = lauf.aus + lauf.fehler;
    QVERIFY2(lauf.status == status, qPrintable(aus));
    QVERIFY2(aus.contains(meldung), qPrintable(aus));
    if (!datei.isEmpty()) {
      QCOMPARE(QFile::exists(ordner.filePath(datei)), status == 0);
    }
    if (status == 0 && datei.endsWith(QStringLiteral(".xml"))) {
      QFile bank(ordner.filePath(datei));
      QVERIFY(bank.open(QIODevice::ReadOnly));
      QVERIFY(bank.readAll().contains("GW-4711-001"));
    }
  }

  // A folder where the store belongs is put aside, said once, in German, and nothing is written.
  void speicherUnlesbar() {
    QTemporaryDir ordner;
    QVERIFY(QDir(ordner.path()).mkpath(QStringLiteral("daten/prozenttrainer/fortschritt.sqlite")));
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), {"--export", "alle.csv"}, umgebung);
    QCOMPARE(lauf.status, 2);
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
    QTest::newRow("Export über einen lesbaren alten")
        << QStringList{"--export", "alt.csv", "--ersetzen"} << "alt.csv" << 0600;
    QTest::newRow("Moodle") << QStringList{"--moodle", "bank.xml", "--varianten", "1"} << "bank.xml"
                            << 0644;
    QTest::newRow("Arbeitsblatt") << QStringList{"--arbeitsblatt", "blatt.pdf", "--aufgaben", "1"}
                                  << "blatt-loesungen.pdf" << 0644;
  }
  void rechte() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, datei);
    QFETCH(int, rechte);
    const mode_t vorher = ::umask(022);
    QTemporaryDir ordner;
    QFile alt(ordner.filePath(QStringLiteral("alt.csv")));
    QVERIFY(alt.open(QIODevice::WriteOnly) && alt.write("alt") == 3);
    alt.close();
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), argumente, umgebung);
    ::umask(vorher);
    QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
    struct stat angaben {};
    QVERIFY(::stat(QFile::encodeName(ordner.filePath(datei)).constData(), &angaben) == 0);
    QCOMPARE(static_cast<int>(angaben.st_mode & 0777), rechte);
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
      QCOMPARE(::mkfifo(QFile::encodeName(fortschritt).constData(), 0600), 0);
    } else {
      QFile datei(fortschritt);
      QVERIFY(datei.open(QIODevice::WriteOnly));
      QCOMPARE(datei.write(QByteArray(8192, '\x5a')), 8192);
    }
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("daten")));
    const Lauf lauf = starte(ordner.path(), {"--export", "alle.csv"}, umgebung);
    const QString aus = lauf.aus + lauf.fehler;
    QVERIFY2(lauf.status == 2, qPrintable(aus));
    QVERIFY2(aus.contains(QStringLiteral("Exportiert wurde nichts")) &&
                 aus.contains(fortschritt + QStringLiteral(".unlesbar-")),
             qPrintable(aus));
    QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("alle.csv"))));
    QVERIFY(!QFileInfo::exists(fortschritt));
  }
};

QTEST_MAIN(TestAusfuhrbefehl)
#include "test_ausfuhrbefehl.moc"
