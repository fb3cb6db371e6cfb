// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "datei/umbenennen.h"
#include "fortschritt/csvexport.h"
#include "fortschritt/speicher.h"
#include "kleinerdatentraeger.h"
#include "schreibsperre.h"
#include "testsystem.h"

namespace {

// Puts a Speicher through a killed writer, two writers at once, a read-only place and a full disk,
// and checks what is kept and which message is given. Two tests let a helper program write,
// steered through Schreiber, and then open the same store themselves to count what arrived. The
// others write directly, with a small disk from KleinerDatentraeger, and are skipped where they
// need that disk and it is not ready. init() gives each test a new folder. The questions made here
// differ in number, answer and target value, so their size stays nearly the same while a disk
// fills up.
Eintrag eintrag(int nummer) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1;
  e.frage =
      QStringLiteral("Wie viel sind %1 % von 3 200 ? Eine Frage in üblicher Länge.").arg(nummer);
  e.zuege = {{1, 0}, {9, 3}, {4, 1}, {9, 2}, {2, 1}};
  e.sollWert = nummer;
  e.antwort = QString::number(nummer);
  e.bewertung = Bewertung::falsch;
  e.millisekunden = 4000;
  return e;
}

// The helper writing into `pfad`: its test id from its first line, then the numbers of the
// questions confirmed, one a line.
struct Schreiber {
  QProcess prozess;
  int test = 0;
  // The last number read. As the questions are numbered upwards from 1, it is also how many were
  // confirmed.
  int bestaetigt = 0;

  bool gelesen = false;  // the second store of the helper has read

  void starte(const QString& pfad, int anzahl, const QStringList& weitere = {}) {
    prozess.start(QStringLiteral(SCHREIBER), QStringList{pfad, QString::number(anzahl)} + weitere);
  }
  void lies() {
    while (prozess.canReadLine()) {
      const QByteArray zeile = prozess.readLine().trimmed();
      if (zeile == "gelesen") {
        gelesen = true;
      } else if (zeile.startsWith("test ")) {
        test = zeile.mid(5).toInt();
      } else {
        bestaetigt = zeile.toInt();
      }
    }
  }
};

}  // namespace

// What survives a killed program, two programs at once, and a disk that is read-only or full.
class TestDauerhaft : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void nachKillNeunIstAllesDa();
  void hundertKills();
  void einLeserNimmtDemSchreiberNichtDieSperren();
  void zweiProgrammeZugleich();
  void schuelerMitLaufendemTestBleibt();
  void schreibtInDieNeueDatei();
  void nurLesbarerOrt();
  void volleDisk();
  void beiseiteAufVollerDisk();

 private:
  std::optional<QTemporaryDir> ordner_;
};

void TestDauerhaft::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

void TestDauerhaft::nachKillNeunIstAllesDa() {
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  Schreiber schreiber;
  schreiber.starte(pfad, 0);
  QVERIFY2(schreiber.prozess.waitForStarted(), qPrintable(schreiber.prozess.errorString()));
  while (schreiber.bestaetigt < 300 && schreiber.prozess.state() == QProcess::Running) {
    schreiber.prozess.waitForReadyRead(100);
    schreiber.lies();
  }
  QVERIFY2(schreiber.bestaetigt >= 300, schreiber.prozess.readAllStandardError().constData());
  schreiber.prozess.kill();  // SIGKILL, TerminateProcess on Windows: in the middle of writing
  QVERIFY(schreiber.prozess.waitForFinished());
  QCOMPARE(schreiber.prozess.exitStatus(), QProcess::CrashExit);
  schreiber.lies();

  Speicher speicher(pfad);
  const Testprotokoll protokoll = speicher.protokoll(schreiber.test);
  QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
  // Every confirmed question, and at most the one under way besides.
  QVERIFY(protokoll.eintraege.size() >= schreiber.bestaetigt);
  QVERIFY(protokoll.eintraege.size() <= schreiber.bestaetigt + 1);
  for (int i = 0; i < schreiber.bestaetigt; ++i) {
    QCOMPARE(protokoll.eintraege[i].nummer, i + 1);
    QCOMPARE(protokoll.eintraege[i].frage,
             QStringLiteral("Frage %1 von Test %2").arg(i + 1).arg(schreiber.test));
  }
  QVERIFY(speicher.hinweis().isEmpty());  // not taken for a damaged file
}

// Killed a hundred times at random moments of writing into the same store, the program keeps
// every question it confirmed in every run.
void TestDauerhaft::hundertKills() {
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  constexpr int laeufe = 100;
  QHash<int, int> bestaetigtJeTest;
  for (int lauf = 0; lauf < laeufe; ++lauf) {
    Schreiber schreiber;
    schreiber.starte(pfad, 0);
    QVERIFY2(schreiber.prozess.waitForStarted(), qPrintable(schreiber.prozess.errorString()));
    // Killed after 1 to 23 questions, so that the kill falls at other moments of a write.
    const int bis = 1 + (lauf * 7) % 23;
    while (schreiber.bestaetigt < bis && schreiber.prozess.state() == QProcess::Running) {
      schreiber.prozess.waitForReadyRead(100);
      schreiber.lies();
    }
    QVERIFY2(schreiber.bestaetigt >= bis, schreiber.prozess.readAllStandardError().constData());
    schreiber.prozess.kill();
    QVERIFY(schreiber.prozess.waitForFinished());
    schreiber.lies();
    bestaetigtJeTest.insert(schreiber.test, schreiber.bestaetigt);
  }
  QCOMPARE(bestaetigtJeTest.size(), laeufe);
  Speicher speicher(pfad);
  for (auto test = bestaetigtJeTest.cbegin(); test != bestaetigtJeTest.cend(); ++test) {
    const Testprotokoll protokoll = speicher.protokoll(test.key());
    QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
    QVERIFY2(protokoll.eintraege.size() >= test.value(),
             qPrintable(QStringLiteral("Test %1: %2 von %3")
                            .arg(test.key())
                            .arg(protokoll.eintraege.size())
                            .arg(test.value())));
  }
  QVERIFY(speicher.hinweis().isEmpty());
}

// A second store of the same program opening the file beside the writing one, then another
// program closing its connection: that one must not take itself for the last, merge the log and
// delete it while the writer goes on writing into it.
void TestDauerhaft::einLeserNimmtDemSchreiberNichtDieSperren() {
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  Schreiber schreiber;
  schreiber.starte(pfad, 0, {QStringLiteral("mitleser")});
  QVERIFY2(schreiber.prozess.waitForStarted(), qPrintable(schreiber.prozess.errorString()));
  while (!schreiber.gelesen && schreiber.prozess.state() == QProcess::Running) {
    schreiber.prozess.waitForReadyRead(100);
    schreiber.lies();
  }
  QVERIFY2(schreiber.gelesen, schreiber.prozess.readAllStandardError().constData());
  {
    Schreibsperre anderesProgramm(pfad);
    QVERIFY(anderesProgramm.gehalten());
  }
  const int vorher = schreiber.bestaetigt;
  while (schreiber.bestaetigt < vorher + 50 && schreiber.prozess.state() == QProcess::Running) {
    schreiber.prozess.waitForReadyRead(100);
    schreiber.lies();
  }
  schreiber.prozess.kill();
  QVERIFY(schreiber.prozess.waitForFinished());
  schreiber.lies();
  QVERIFY(schreiber.bestaetigt >= vorher + 50);

  Speicher speicher(pfad);
  const Testprotokoll protokoll = speicher.protokoll(schreiber.test);
  QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
  QVERIFY(protokoll.eintraege.size() >= schreiber.bestaetigt);
}

void TestDauerhaft::zweiProgrammeZugleich() {
  // Both find no file and set it up at the same moment, then write side by side.
  const QString pfad = ordner_->filePath(QStringLiteral("neu/fortschritt.sqlite"));
  constexpr int jeProgramm = 200;
  Schreiber a;
  Schreiber b;
  a.starte(pfad, jeProgramm);
  b.starte(pfad, jeProgramm);
  // Both were started above, so waiting for the first does not hold up the second.
  for (Schreiber* schreiber : {&a, &b}) {
    QVERIFY(schreiber->prozess.waitForFinished(60000));
    schreiber->lies();
    QVERIFY2(schreiber->prozess.exitCode() == 0,
             schreiber->prozess.readAllStandardError().constData());
    QCOMPARE(schreiber->bestaetigt, jeProgramm);
  }
  QVERIFY(a.test != b.test);
  Speicher speicher(pfad);
  // Setting up a new store creates the first pupil. Had both programs done so, there would be two.
  QCOMPARE(speicher.schueler().size(), 1);
  // 200 from each program, 400 together, so no answer was lost to the other one's writing.
  QCOMPARE(speicher.antworten(speicher.aktuellerSchueler()).size(), 2 * jeProgramm);
  QCOMPARE(speicher.protokoll(a.test).eintraege.size(), jeProgramm);
  QVERIFY(speicher.hinweis().isEmpty());
  // Neither program may have taken the other's half-made file for a damaged one and moved it
  // aside.
  QVERIFY(QDir(QFileInfo(pfad).path())
              .entryList({QStringLiteral("*.unlesbar-*")}, QDir::Files)
              .isEmpty());
}

// Deleting a pupil from one instance while its test runs in another would lose every answer
// after it; the mark goes with that program, however it ends.
void TestDauerhaft::schuelerMitLaufendemTestBleibt() {
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  Schreiber schreiber;
  schreiber.starte(pfad, 0);
  QVERIFY2(schreiber.prozess.waitForStarted(), qPrintable(schreiber.prozess.errorString()));
  while (schreiber.bestaetigt < 1 && schreiber.prozess.state() == QProcess::Running) {
    schreiber.prozess.waitForReadyRead(100);
    schreiber.lies();
  }
  QCOMPARE(schreiber.bestaetigt, 1);
  Speicher speicher(pfad);
  const int schueler = speicher.aktuellerSchueler();
  QVERIFY(!speicher.loescheSchueler(schueler));
  QVERIFY2(speicher.letzterFehler().contains(QStringLiteral("anderen Fenster")),
           qPrintable(speicher.letzterFehler()));
  QCOMPARE(speicher.tests(schueler).size(), 1);

  // In the same instance the window decides: it knows whether its test still runs.
  const int eigener = speicher.beginneTest({});
  QVERIFY(eigener > 0);
  Speicher fenster(pfad);
  QVERIFY(!fenster.loescheSchueler(schueler));  // the other instance still runs its test

  schreiber.prozess.kill();
  QVERIFY(schreiber.prozess.waitForFinished());
  QVERIFY2(fenster.loescheSchueler(schueler), qPrintable(fenster.letzterFehler()));
}

// A file put aside and replaced by a fresh one (a rescue, by another store or another
// instance): what is written afterwards goes into the fresh file, not into the one put aside.
void TestDauerhaft::schreibtInDieNeueDatei() {
  if (!offeneDateiUmbenennbar()) {
    QSKIP(
        "Dieses System benennt keine Datei um, die SQLite offen hält; was ein Speicher "
        "schreibt, kann ihm dort niemand beiseitelegen.");
  }
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  const QString neu = ordner_->filePath(QStringLiteral("neu.sqlite"));
  Speicher schreiber(pfad);
  const int test = schreiber.beginneTest({});
  QVERIFY(schreiber.speichereFrage(test, eintrag(1), QDateTime::currentDateTime()));
  {
    QSqlDatabase kopierer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "kopierer");
    kopierer.setDatabaseName(pfad);
    QVERIFY(kopierer.open());
    QVERIFY(QSqlQuery(kopierer).exec(QStringLiteral("VACUUM INTO '%1'").arg(neu)));
    kopierer.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("kopierer"));
  // As a rescue puts a file aside: with its log and the log's index.
  for (const QString& anhang : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    QVERIFY(QFile::rename(pfad + anhang, pfad + QStringLiteral(".unlesbar-beiseite") + anhang));
  }
  QVERIFY(QFile::rename(neu, pfad));

  QVERIFY2(schreiber.speichereFrage(test, eintrag(2), QDateTime::currentDateTime()),
           qPrintable(schreiber.letzterFehler()));
  Speicher leser(pfad);
  QCOMPARE(leser.protokoll(test).eintraege.size(), 2);
}

void TestDauerhaft::nurLesbarerOrt() {
  const QString ort = ordner_->filePath(QStringLiteral("ort"));
  KleinerDatentraeger platte(ort, 1024);
  const QString rechteSperrenNicht = schreibrechtSperrt();
  const bool ueberRechte = rechteSperrenNicht.isEmpty();
  if (!ueberRechte && !platte.bereit()) {
    QSKIP(qPrintable(rechteSperrenNicht +
                     QStringLiteral(" Und ein tmpfs lässt sich hier nicht einhängen.")));
  }
  const QString pfad = ort + QStringLiteral("/fortschritt.sqlite");
  {
    Speicher speicher(pfad);
    QVERIFY(speicher.speichereFrage(
        speicher.beginneTest({QDateTime::currentDateTime(), 300, 0, {}, Testart::neu}), eintrag(1),
        QDateTime::currentDateTime()));
  }
  // Where they keep this process out, the folder's permission bits do, else a read-only disk;
  // the bits go back even when the test fails, or the temporary folder could not be removed.
  const auto zurueck = qScopeGuard([&] {
    if (ueberRechte) {
      QFile::setPermissions(ort, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  });
  if (ueberRechte) {
    QVERIFY(QFile::setPermissions(ort, QFile::ReadOwner | QFile::ExeOwner));
  } else {
    QVERIFY(platte.nurLesen());
  }
  const auto meldet = [](const Speicher& speicher, const QString& anfang,
                         const QStringList& gruende) {
    const QString& fehler = speicher.letzterFehler();
    bool grundGenannt = false;
    for (const QString& grund : gruende) {
      grundGenannt = grundGenannt || fehler.contains(grund);
    }
    if (!fehler.startsWith(anfang) || !grundGenannt) {
      qWarning() << fehler;
      return false;
    }
    return true;
  };

  // A store there is read as it is, and the pupil is told why nothing new is kept; none yet:
  // nothing to use, and a message why.
  Speicher spaeter(pfad);
  // The first call opens the store: reading is no failure, so that an export can go on.
  QCOMPARE(spaeter.schueler().size(), 1);
  QVERIFY2(spaeter.letzterFehler().isEmpty(), qPrintable(spaeter.letzterFehler()));
  QCOMPARE(spaeter.tests(spaeter.aktuellerSchueler()).size(), 1);
  QString exportFehler;
  QVERIFY2(exportiere(spaeter, ordner_->filePath(QStringLiteral("export.csv")), std::nullopt,
                      exportFehler),
           qPrintable(exportFehler));
  QCOMPARE(spaeter.antworten(spaeter.aktuellerSchueler()).size(), 1);
  QVERIFY(spaeter.nurLesend());
  const QString hinweis = spaeter.hinweis();
  QVERIFY2(hinweis.contains(QStringLiteral("nur lesen")) &&
               hinweis.contains(QStringLiteral("Neue Antworten werden nicht gespeichert")) &&
               (hinweis.contains(QStringLiteral("Der Datenträger ist schreibgeschützt.")) ||
                hinweis.contains(QStringLiteral("Es fehlen die Schreibrechte."))),
           qPrintable(hinweis));
  QCOMPARE(spaeter.beginneTest({}), 0);
  QVERIFY(meldet(spaeter, QStringLiteral("Der Test ließ sich nicht speichern."),
                 {QStringLiteral("schreibgeschützt")}));
  Speicher daneben(ort + QStringLiteral("/anderer.sqlite"));
  QVERIFY(daneben.schueler().isEmpty());
  QVERIFY(meldet(daneben, QStringLiteral("Die Fortschrittsdatei „"),
                 {QStringLiteral("Der Datenträger ist schreibgeschützt."),
                  QStringLiteral("Es fehlen die Schreibrechte.")}));
  Speicher darunter(ort + QStringLiteral("/unter/fortschritt.sqlite"));
  QVERIFY(darunter.tests(1).isEmpty());
  QVERIFY(meldet(darunter, QStringLiteral("Der Ordner „%1/unter“").arg(ort),
                 {QStringLiteral("nicht anlegen")}));
}

void TestDauerhaft::volleDisk() {
  const QString ort = ordner_->filePath(QStringLiteral("ort"));
  KleinerDatentraeger platte(ort, 160);
  if (!platte.bereit()) {
    QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
  }
  Speicher speicher(ort + QStringLiteral("/fortschritt.sqlite"));
  const int test = speicher.beginneTest({QDateTime::currentDateTime(), 300, 0, {}, Testart::neu});
  QVERIFY2(test > 0, qPrintable(speicher.letzterFehler()));
  // Something else takes some of the room and is deleted later.
  QFile fremd(ort + QStringLiteral("/fremd"));
  QVERIFY(fremd.open(QIODevice::WriteOnly));
  QCOMPARE(fremd.write(QByteArray(32 * 1024, 'x')), 32 * 1024);
  fremd.close();
  int geschrieben = 0;
  // The limit of 5000 ends the loop if the disk never fills up, and the check after it then fails.
  while (geschrieben < 5000 &&
         speicher.speichereFrage(test, eintrag(geschrieben + 1), QDateTime::currentDateTime())) {
    ++geschrieben;
  }
  QVERIFY(geschrieben > 0 && geschrieben < 5000);
  // The message names the question that was refused: after 37 stored ones it must say 38.
  QCOMPARE(speicher.letzterFehler(),
           QStringLiteral("Die Frage %1 ließ sich nicht speichern. Auf dem Datenträger ist kein "
                          "Platz mehr.")
               .arg(geschrieben + 1));
  // The refused question has left nothing behind, and those before it can still be read on the
  // full disk.
  QCOMPARE(speicher.protokoll(test).eintraege.size(), geschrieben);
  // With room again, writing goes on.
  QVERIFY(fremd.remove());
  // The same object goes on with the same question, so neither a new start nor a new test is
  // needed after the error.
  QVERIFY2(speicher.speichereFrage(test, eintrag(geschrieben + 1), QDateTime::currentDateTime()),
           qPrintable(speicher.letzterFehler()));
  QCOMPARE(speicher.protokoll(test).eintraege.size(), geschrieben + 1);
}

void TestDauerhaft::beiseiteAufVollerDisk() {
  const QString ort = ordner_->filePath(QStringLiteral("ort"));
  KleinerDatentraeger platte(ort, 160);
  if (!platte.bereit()) {
    QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
  }
  const QString pfad = ort + QStringLiteral("/fortschritt.sqlite");
  QFile unlesbar(pfad);
  QVERIFY(unlesbar.open(QIODevice::WriteOnly));
  // This content lacks the header every SQLite file begins with, so the store cannot open it as a
  // database.
  QCOMPARE(unlesbar.write(QByteArray(8192, '\x5a')), 8192);
  unlesbar.close();
  QFile fuellung(ort + QStringLiteral("/fuellung"));
  // Unbuffered, so that each write reaches the disk at once and the loop ends at the first block
  // that does not fit completely.
  QVERIFY(fuellung.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  while (fuellung.write(QByteArray(4096, 'x')) == 4096) {
  }
  fuellung.close();
  {
    // Put aside, but with no room for the fresh store and its note.
    Speicher voll(pfad);
    QVERIFY(voll.schueler().isEmpty());
    QVERIFY(voll.beiseitegelegt());
  }
  QVERIFY(fuellung.remove());
  Speicher spaeter(pfad);
  const QString hinweis = spaeter.hinweis();
  // The pupil must still learn where the old file went, although the start that moved it had no
  // room to note it down.
  QVERIFY2(hinweis.contains(pfad + QStringLiteral(".unlesbar-")), qPrintable(hinweis));
  // With room again, the fresh store is set up after all, with its first pupil.
  QCOMPARE(spaeter.schueler().size(), 1);
}

QTEST_GUILESS_MAIN(TestDauerhaft)
#include "test_dauerhaft.moc"
