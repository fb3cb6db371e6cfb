// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "dateihilfe.h"
#include "programmlauf.h"
#include "testsystem.h"

namespace {

// Runs the program with its three output options against names that are free or already taken, and
// compares a snapshot of the whole test folder before and after. initTestCase() lets one export
// create a store, which baue() copies into a fresh folder for each row along with whatever
// occupies the output's name. The row then takes a snapshot with aufnahme(), starts the program in
// the environment from umgebung(), takes a second snapshot and hands both to vergleiche(). Paths
// relative to the row's folder tie these steps together: they are the keys of the snapshots and
// the entries of Aufbau::ausgaben.
QByteArray artName(Eintragsart art) {
  switch (art) {
    case Eintragsart::fehlt:
      return "fehlt";
    case Eintragsart::datei:
      return "Datei";
    case Eintragsart::ordner:
      return "Ordner";
    case Eintragsart::verweis:
      return "Verweis";
    case Eintragsart::pipe:
      return "Pipe";
    case Eintragsart::anderes:
      break;
  }
  return "anderes";
}

// Everything under `wurzel` as it lies on the disk: kind and rights of each entry, where a link
// points, a regular file's bytes. Links to folders are not followed, pipes not opened.
QMap<QString, QByteArray> aufnahme(const QString& wurzel) {
  QMap<QString, QByteArray> bild;
  // Hidden and System are needed so that a dot file left behind, a pipe or a link into nothing
  // shows up too; without them such an entry would be missing from both snapshots and a change to
  // it would pass.
  QDirIterator eintraege(wurzel,
                         QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
  while (eintraege.hasNext()) {
    const QString pfad = eintraege.next();
    // The value begins with the kind and a space, as in "Datei …", which vergleiche() relies on to
    // recognise a regular file.
    bild.insert(QDir(wurzel).relativeFilePath(pfad),
                artName(eintragsArt(pfad)) + ' ' + eintragsAngaben(pfad));
  }
  return bild;
}

// One output option, the ending its file gets, and the arguments baue() appends after the file
// name.
struct Befehl {
  QString option;
  QString endung;
  QStringList weitere;
};

// Any name other than "arbeitsblatt" and "export" yields the Moodle command, so a misspelt row
// name would not be noticed here.
Befehl befehl(const QString& name) {
  if (name == u"arbeitsblatt") {
    return {QStringLiteral("--arbeitsblatt"),
            QStringLiteral("pdf"),
            {"--nummer", "5", "--aufgaben", "1"}};
  }
  if (name == u"export") {
    return {QStringLiteral("--export"), QStringLiteral("csv"), {}};
  }
  return {QStringLiteral("--moodle"),
          QStringLiteral("xml"),
          {"--nummer", "5", "--varianten", "1", "--typen", "pw"}};
}

// Relative to a row's folder. The leading "daten" has to match the XDG_DATA_HOME set in
// umgebung(), or the program would look for its store somewhere else.
const QString speicherName = QStringLiteral("daten/prozenttrainer/fortschritt.sqlite");

}  // namespace

// Every output of the command line over every kind of name that is already taken: whatever
// the way, only the file asked for changes, and only when it may.
class TestZiele : public QObject {
  Q_OBJECT

 private slots:
  // A real store, which the export opens: a file of other bytes would be put aside.
  void initTestCase() {
    QVERIFY(vorlage_.isValid());
    const Lauf lauf = starte(vorlage_.path(), {"--export", "leer.csv"}, umgebung(vorlage_.path()));
    QVERIFY2(lauf.status == 0, qPrintable(lauf.fehler));
    // Stops early if the store is not where it is expected: baue() does not check its copy, so the
    // rows would otherwise run without a store.
    QVERIFY(QFile::exists(vorlage_.filePath(speicherName)));
  }

  void ohneTerminal_data() {
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("ersetzen");
    QTest::addColumn<int>("status");
    const QStringList arten = {"neu",
                               "vorhanden",
                               "Verweis auf eine Datei anderswo",
                               "Verweis ins Leere",
                               "Pipe",
                               "Ordner",
                               "der Speicher",
                               "Verweis auf den Speicher",
                               "Protokoll des Speichers",
                               "Kopie des Speichers",
                               "Lösungen als Verweis aufs Blatt",
                               "Lösungen als Verweis aufs vorhandene Blatt"};
    for (const char* name : {"arbeitsblatt", "export", "moodle"}) {
      for (const QString& art : arten) {
        // Only the worksheet command has a second output, the solutions, so these two kinds make
        // no sense for the others. That leaves 12 kinds for the worksheet and 10 each for export
        // and Moodle, each with and without --ersetzen: 64 rows.
        if (art.startsWith(QStringLiteral("Lösungen")) && QLatin1String(name) != "arbeitsblatt") {
          continue;
        }
        for (const bool ersetzen : {false, true}) {
          // A free name is written either way; an existing file, or a link to a file or into
          // nothing, only with --ersetzen. "vorhanden" thus expects 2 without the option and 0
          // with it, while a pipe, a folder or the store expects 2 in both cases.
          const bool darf =
              art == u"neu" ||
              (ersetzen && (art == u"vorhanden" || art == u"Verweis auf eine Datei anderswo" ||
                            art == u"Verweis ins Leere"));
          QTest::addRow("%s, %s%s", name, qPrintable(art), ersetzen ? ", --ersetzen" : "")
              << QString::fromLatin1(name) << art << ersetzen << (darf ? 0 : 2);
        }
      }
    }
  }
  void ohneTerminal() {
    QFETCH(QString, befehl);
    QFETCH(QString, art);
    QFETCH(bool, ersetzen);
    QFETCH(int, status);
    QTemporaryDir ordner;
    // The fetched variable hides the function of the same name, hence the leading "::".
    const Aufbau aufbau = baue(ordner.path(), ::befehl(befehl), art);
    if (!aufbau.ohne.isEmpty()) {
      QSKIP(qPrintable(aufbau.ohne));
    }
    QStringList argumente = aufbau.argumente;
    if (ersetzen) {
      argumente << QStringLiteral("--ersetzen");
    }
    // Taken after baue() so that the preparation does not count as a change, and over the whole
    // folder so that damage outside "arbeit" is seen as well.
    const QMap<QString, QByteArray> vorher = aufnahme(ordner.path());
    const Lauf lauf =
        starte(ordner.filePath(QStringLiteral("arbeit")), argumente, umgebung(ordner.path()));
    QVERIFY2(lauf.status == status, qPrintable(lauf.aus + lauf.fehler));
    if (status != 0) {
      QVERIFY2(lauf.fehler.startsWith(QStringLiteral("prozenttrainer: ") + ::befehl(befehl).option),
               qPrintable(lauf.fehler));
    }
    // After a refusal the list of outputs is empty, so every entry must be exactly as before.
    vergleiche(vorher, aufnahme(ordner.path()), status == 0 ? aufbau.ausgaben : QStringList(),
               befehl == u"export" && status == 0);
  }

  // The question at a real terminal; Nein is the default.
  void imTerminal_data() {
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<QString>("art");
    QTest::addColumn<QByteArray>("eingabe");
    QTest::addColumn<int>("status");
    QTest::newRow("Arbeitsblatt, ja") << "arbeitsblatt"
                                      << "vorhanden" << QByteArray("ja\n") << 0;
    QTest::newRow("Arbeitsblatt, nur Eingabe") << "arbeitsblatt"
                                               << "vorhanden" << QByteArray("\n") << 2;
    QTest::newRow("Export, nein") << "export"
                                  << "vorhanden" << QByteArray("nein\n") << 2;
    QTest::newRow("Moodle über einen Verweis, j")
        << "moodle"
        << "Verweis auf eine Datei anderswo" << QByteArray("j\n") << 0;
    // Agreement does not help here: the store is refused with status 2, and the check in
    // imTerminal() expects no question at all.
    QTest::newRow("Speicher, ja hilft nicht") << "export"
                                              << "der Speicher" << QByteArray("ja\n") << 2;
  }
  void imTerminal() {
    QFETCH(QString, befehl);
    QFETCH(QString, art);
    QFETCH(QByteArray, eingabe);
    QFETCH(int, status);
    QTemporaryDir ordner;
    const Aufbau aufbau = baue(ordner.path(), ::befehl(befehl), art);
    if (!aufbau.ohne.isEmpty()) {
      QSKIP(qPrintable(aufbau.ohne));
    }
    const QMap<QString, QByteArray> vorher = aufnahme(ordner.path());
    Terminallauf lauf;
    // "::" picks the helper outside the class instead of this test function. A returned text is
    // the reason why no terminal can be had; otherwise the result is in `lauf`.
    if (const QString ohne = ::imTerminal(QStringLiteral(PROZENTTRAINER), aufbau.argumente,
                                          ordner.filePath(QStringLiteral("arbeit")),
                                          umgebung(ordner.path()).toStringList(), eingabe, lauf);
        !ohne.isEmpty()) {
      QSKIP(qPrintable(ohne));
    }
    QVERIFY2(lauf.status == status, lauf.aus.constData());
    QCOMPARE(lauf.aus.contains("(ja/Nein)"), art != u"der Speicher");
    vergleiche(vorher, aufnahme(ordner.path()), status == 0 ? aufbau.ausgaben : QStringList(),
               befehl == u"export" && status == 0);
  }

 private:
  // What baue() has prepared for one row. The arguments lack only --ersetzen, which ohneTerminal()
  // adds itself; the outputs are relative to the row's folder, and an empty `ohne` means the row
  // can run.
  struct Aufbau {
    QStringList argumente;
    QStringList ausgaben;  // the files that change when the command succeeds
    QString ohne;          // why this system cannot take the name so
  };

  // Both folders lie below the row's own, so the program works on the copied store and anything it
  // writes there appears in the snapshot.
  QProcessEnvironment umgebung(const QString& ordner) const {
    QProcessEnvironment umgebung = ohneAnzeige();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), ordner + QStringLiteral("/daten"));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner + QStringLiteral("/konfiguration"));
    return umgebung;
  }

  // A folder with the store, a file elsewhere and the working folder "arbeit", where the
  // output's name is taken as `art` says, or why this system cannot take it so.
  Aufbau baue(const QString& wurzel, const Befehl& befehl, const QString& art) const {
    const QDir ordner(wurzel);
    ordner.mkpath(QStringLiteral("arbeit"));
    ordner.mkpath(QStringLiteral("anderswo"));
    ordner.mkpath(QStringLiteral("daten/prozenttrainer"));
    QFile::copy(vorlage_.filePath(speicherName), ordner.filePath(speicherName));
    schreibe(ordner.filePath(QStringLiteral("arbeit/nachbar.txt")), "nachbar");
    const QString fremd = QStringLiteral("anderswo/fremd.") + befehl.endung;
    schreibe(ordner.filePath(fremd), "fremd");
    QString name = QStringLiteral("ausgabe.") + befehl.endung;
    // Three paths are kept apart: `name` goes on the command line, `vorOrt` is where the obstacle
    // is made, and `geaendert` is where the new bytes must end up. For an export over a link to a
    // file elsewhere these are "ausgabe.csv", "arbeit/ausgabe.csv" below the root, and
    // "anderswo/fremd.csv". The kind "neu" matches no branch and leaves the name free.
    const QString vorOrt = ordner.filePath(QStringLiteral("arbeit/") + name);
    QString geaendert = QStringLiteral("arbeit/") + name;
    QString ohne;
    if (art == u"vorhanden" || art == u"Lösungen als Verweis aufs vorhandene Blatt") {
      schreibe(vorOrt, "alt");
    } else if (art == u"Verweis auf eine Datei anderswo") {
      // The target is relative to the folder of the link, "arbeit", hence the "../". Only the
      // target is listed as changed, so the link itself has to survive.
      ohne = macheVerweis(QStringLiteral("../") + fremd, vorOrt);
      geaendert = fremd;
    } else if (art == u"Verweis ins Leere") {
      geaendert = QStringLiteral("anderswo/neu.") + befehl.endung;
      ohne = macheVerweis(QStringLiteral("../") + geaendert, vorOrt);
    } else if (art == u"Pipe") {
      ohne = machePipe(vorOrt);
    } else if (art == u"Ordner") {
      ordner.mkpath(QStringLiteral("arbeit/") + name);
    } else if (art == u"der Speicher") {
      // `geaendert` can stay as it is here and in the other store cases, since they expect a
      // refusal and the outputs are then not used.
      name = ordner.filePath(speicherName);
    } else if (art == u"Verweis auf den Speicher") {
      ohne = macheVerweis(ordner.filePath(speicherName), vorOrt);
    } else if (art == u"Protokoll des Speichers") {
      // No such file is made, so the refusal must come from the name alone, and the snapshot shows
      // whether one was created.
      name = ordner.filePath(speicherName) + QStringLiteral("-wal");
    } else if (art == u"Kopie des Speichers") {
      name = ordner.filePath(speicherName) + QStringLiteral(".kopie-1");
      QFile::copy(ordner.filePath(speicherName), name);
    }
    QStringList ausgaben{geaendert};
    if (befehl.option == u"--arbeitsblatt") {
      const QString loesungen = QStringLiteral("arbeit/ausgabe-loesungen.pdf");
      if (art.startsWith(QStringLiteral("Lösungen"))) {
        // Both outputs now lead to "arbeit/ausgabe.pdf". That file exists only for the kind with
        // "vorhandene"; otherwise the link points into nothing until the sheet is written.
        ohne = macheVerweis(QStringLiteral("ausgabe.pdf"), ordner.filePath(loesungen));
      }
      ausgaben << loesungen;
    }
    return {QStringList{befehl.option, name} + befehl.weitere, ausgaben, ohne};
  }

  // Only the outputs differ, and they hold something new. A successful export opens the store,
  // which may leave SQLite's companion files beside it; the store itself stays as it was.
  static void vergleiche(const QMap<QString, QByteArray>& vorher,
                         const QMap<QString, QByteArray>& nachher, const QStringList& ausgaben,
                         bool speicherOffen) {
    // Names from both snapshots, so that an entry that vanished or newly appeared is compared too.
    // A missing one yields an empty value, which differs from every recorded entry.
    QStringList namen = vorher.keys() + nachher.keys();
    namen.removeDuplicates();
    for (const QString& name : namen) {
      // Matches "fortschritt.sqlite-wal", but neither the store itself nor
      // "fortschritt.sqlite.kopie-1", which are still compared.
      if (speicherOffen && name.startsWith(speicherName + u'-')) {
        continue;
      }
      if (ausgaben.contains(name)) {
        // A failing check leaves only this function, not its caller, which is why the callers do
        // nothing after it.
        QVERIFY2(nachher.value(name).startsWith("Datei "), qPrintable(name));
        QVERIFY2(nachher.value(name) != vorher.value(name), qPrintable(name));
        continue;
      }
      QVERIFY2(nachher.value(name) == vorher.value(name),
               qPrintable(name + QStringLiteral(": ") +
                          QString::fromUtf8(vorher.value(name, "(fehlt)").left(60)) +
                          QStringLiteral(" → ") +
                          QString::fromUtf8(nachher.value(name, "(fehlt)").left(60))));
    }
  }

  // Filled once by initTestCase() and only copied from afterwards, so no row can spoil the store
  // of the next.
  QTemporaryDir vorlage_;
};

QTEST_GUILESS_MAIN(TestZiele)
#include "test_ziele.moc"
