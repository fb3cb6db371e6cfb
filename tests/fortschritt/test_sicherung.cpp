// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <optional>
#include <tuple>

#include "dateihilfe.h"
#include "fortschritt/schreibschlange.h"
#include "fortschritt/sicherung.h"
#include "fortschritt/speicher.h"
#include "kleinerdatentraeger.h"
#include "testsystem.h"

using speicherintern::sicherungen;

namespace {

// Long enough that only a hand-over, versucheErneut() or the end tries again.
constexpr int nieVonSelbst = 3600 * 1000;
constexpr int testAnzahl = 20;
constexpr int fragenJeTest = 15;

Testkopf kopf() {
  return {QDateTime::currentDateTime(), 300, 0, {}, Testart::neu};
}

Eintrag frage(int nummer, const QString& text, Bewertung bewertung = Bewertung::richtig) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1 + nummer % 7;
  e.frage =
      text +
      QStringLiteral(": Wie viel sind %1 % von 3 200 ? Eine Frage in üblicher Länge.").arg(nummer);
  e.zuege = {{7, nummer % 7}, {9, 3}, {4, 1}};
  e.sollWert = 21.5;
  e.antwort = bewertung == Bewertung::offen ? QString() : QStringLiteral("21,5");
  e.bewertung = bewertung;
  e.millisekunden = bewertung == Bewertung::offen ? -1 : 1000 + nummer;
  return e;
}

QDateTime um(int minute) {
  return QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600).addSecs(60 * minute);
}

// Every row of the tables of pupils, tests and questions, read without changing the file.
QStringList zeilen(const QString& pfad) {
  QStringList liste;
  {
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zeilen"));
    db.setDatabaseName(pfad);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery abfrage(db);
      for (const char* sql :
           {"SELECT * FROM schueler ORDER BY id", "SELECT * FROM test ORDER BY id",
            "SELECT * FROM frage ORDER BY test, nummer"}) {
        if (!abfrage.exec(QLatin1String(sql))) {
          liste << abfrage.lastError().text();
        }
        while (abfrage.next()) {
          QStringList werte;
          for (int i = 0; i < abfrage.record().count(); ++i) {
            const QVariant wert = abfrage.value(i);
            werte << (wert.typeId() == QMetaType::QByteArray ? wert.toByteArray().toHex()
                                                             : wert.toString());
          }
          liste << werte.join(u'|');
        }
      }
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("zeilen"));
  return liste;
}

// The copies' file names, and whatever else lies beside the store under their prefix.
QStringList kopienImOrdner(const QString& pfad) {
  const QFileInfo datei(pfad);
  return datei.dir().entryList({datei.fileName() + QStringLiteral(".kopie*")},
                               QDir::Files | QDir::Hidden | QDir::System);
}

int seitenGroesse(const QByteArray& datei) {
  const int wert = qFromBigEndian<quint16>(datei.constData() + 16);
  return wert == 1 ? 65536 : wert;
}

// The store's file and its log as they lie on the disk, at `ziel`, with the copies beside it
// (under their numbers): a store whose program was killed, so that its last answers are in the
// log yet. Taken while the Speicher that wrote it is idle.
bool alsUnterbrochen(const QString& pfad, const QString& ziel) {
  if (!QDir().mkpath(QFileInfo(ziel).path()) || !QFile::copy(pfad, ziel) ||
      !QFile::copy(pfad + QStringLiteral("-wal"), ziel + QStringLiteral("-wal"))) {
    return false;
  }
  for (const QString& kopie : sicherungen(pfad)) {
    if (!QFile::copy(kopie, ziel + kopie.mid(pfad.size()))) {
      return false;
    }
  }
  return true;
}

enum class Schaden { abgeschnitten, ueberschrieben, leer, ganzUeberschrieben };

// Past its first page, the file is cut off or written over with 0xFF: nothing of it can be read.
// Or all of it, the first page too: then nothing even says it was a store of ours.
bool beschaedige(const QString& pfad, Schaden schaden) {
  QByteArray datei = inhalt(pfad);
  const int seite = seitenGroesse(datei);
  if (datei.size() <= seite) {
    return false;
  }
  switch (schaden) {
    case Schaden::abgeschnitten:
      datei.truncate(seite);
      break;
    case Schaden::ueberschrieben:
      datei.replace(seite, datei.size() - seite, QByteArray(datei.size() - seite, '\xff'));
      break;
    case Schaden::leer:
      datei.clear();
      break;
    case Schaden::ganzUeberschrieben:
      datei.fill('\xff');
      break;
  }
  return schreibe(pfad, datei);
}

// Runs statements on the store past any Speicher, as an older version or another program
// would.
bool vonHand(const QString& pfad, const QStringList& sql) {
  bool gut = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hand"));
    db.setDatabaseName(pfad);
    gut = db.open();
    QSqlQuery abfrage(db);
    for (const QString& zeile : sql) {
      gut = gut && abfrage.exec(zeile);
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("hand"));
  return gut;
}

QStringList namen(Speicher& speicher) {
  QStringList liste;
  for (const Schueler& schueler : speicher.schueler()) {
    liste << schueler.name;
  }
  return liste;
}

bool passt(const QString& text, const QString& muster) {
  if (QRegularExpression(QStringLiteral("^") + muster + QStringLiteral("$"))
          .match(text)
          .hasMatch()) {
    return true;
  }
  qWarning() << text;
  return false;
}

}  // namespace

// The store copied beside itself when a test ends, and a store damaged past reading rebuilt
// from the newest copy and what its log still holds.
class TestSicherung : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void kopieAmEndeJedesTests();
  void volleDiskLaesstDieKopien();
  void neuAusDerKopie_data();
  void neuAusDerKopie();
  void geloeschterSchuelerBleibtWeg_data();
  void geloeschterSchuelerBleibtWeg();

 private:
  std::optional<QTemporaryDir> ordner_;
};

void TestSicherung::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

// Each end of a test leaves a copy: one file without a log, for its owner only, with the rows
// of the store; the last two stay, and nothing else is left beside them.
void TestSicherung::kopieAmEndeJedesTests() {
  const QString pfad = ordner_->filePath(QStringLiteral("fortschritt.sqlite"));
  Schreibschlange schlange(pfad, nieVonSelbst);
  for (int t = 1; t <= 3; ++t) {
    const int test = schlange.beginneTest(kopf());
    schlange.speichereFrage(test, frage(1, QStringLiteral("T%1").arg(t)), {});
    schlange.speichereFrage(test, frage(2, QStringLiteral("T%1").arg(t), Bewertung::falsch), {});
    QVERIFY(schlange.warte(5000));
    QCOMPARE(sicherungen(pfad).size(), std::min(t - 1, 2));  // none while the test runs
    schlange.beendeTest(test);
    QVERIFY(schlange.warte(5000));

    const QStringList kopien = sicherungen(pfad);
    QCOMPARE(kopien.size(), std::min(t, 2));
    QCOMPARE(QFileInfo(kopien.first()).fileName(),
             QStringLiteral("fortschritt.sqlite.kopie-%1").arg(t));
    QCOMPARE(zeilen(kopien.first()), zeilen(pfad));
    const QString rechte = nurFuerDenBesitzer(kopien.first());
    QVERIFY2(rechte.isEmpty(), qPrintable(rechte));
    // The file format's read and write versions: 1 for a rollback journal, 2 for a log.
    const QByteArray kopf = inhalt(kopien.first());
    QCOMPARE(kopf.at(18), '\x01');
    QCOMPARE(kopf.at(19), '\x01');
  }
  QCOMPARE(kopienImOrdner(pfad), (QStringList{QStringLiteral("fortschritt.sqlite.kopie-2"),
                                              QStringLiteral("fortschritt.sqlite.kopie-3")}));
  QCOMPARE(schlange.meldung(), QString());

  // A whole store: opened in a place of its own, it has the three tests.
  const QString woanders = ordner_->filePath(QStringLiteral("woanders.sqlite"));
  QVERIFY(QFile::copy(sicherungen(pfad).first(), woanders));
  Speicher kopie(woanders);
  QCOMPARE(kopie.tests(kopie.aktuellerSchueler()).size(), 3);
  QCOMPARE(kopie.antworten(kopie.aktuellerSchueler()).size(), 6);
  QVERIFY(!kopie.beiseitegelegt());
}

// On a full disk the copy fails and leaves the copies before as they were, with nothing
// half-written beside them; the answers are kept all the same. Once there is room, the next
// test's end makes a copy again.
void TestSicherung::volleDiskLaesstDieKopien() {
  KleinerDatentraeger platte(ordner_->filePath(QStringLiteral("ort")), 1024);
  if (!platte.bereit()) {
    QSKIP("Ein tmpfs lässt sich hier nicht einhängen.");
  }
  const QString pfad = platte.filePath(QStringLiteral("fortschritt.sqlite"));
  Schreibschlange schlange(pfad, nieVonSelbst);
  for (int t = 1; t <= 2; ++t) {
    const int test = schlange.beginneTest(kopf());
    schlange.speichereFrage(test, frage(1, QStringLiteral("T%1").arg(t)), {});
    schlange.beendeTest(test);
    QVERIFY(schlange.warte(5000));
  }
  const QStringList vorher = sicherungen(pfad);
  QCOMPARE(vorher.size(), 2);
  const QByteArray neuere = inhalt(vorher[0]);
  const QByteArray aeltere = inhalt(vorher[1]);

  const int test = schlange.beginneTest(kopf());
  schlange.speichereFrage(test, frage(1, QStringLiteral("T3")), {});
  QVERIFY(schlange.warte(5000));
  QFile fuellung(platte.filePath(QStringLiteral("fuellung")));
  QVERIFY(fuellung.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  while (fuellung.write(QByteArray(4096, 'x')) == 4096) {
  }
  fuellung.close();
  schlange.beendeTest(test);
  QVERIFY(schlange.warte(5000));

  QCOMPARE(sicherungen(pfad), vorher);
  QCOMPARE(inhalt(vorher[0]), neuere);
  QCOMPARE(inhalt(vorher[1]), aeltere);
  QCOMPARE(kopienImOrdner(pfad).size(), 2);
  QVERIFY(
      passt(schlange.meldung(),
            QStringLiteral("Seit \\d\\d:\\d\\d lässt sich keine Sicherungskopie des "
                           "Fortschritts anlegen: Auf dem Datenträger ist kein Platz mehr\\.")));
  {
    Speicher leser(pfad);
    QCOMPARE(leser.antworten(leser.aktuellerSchueler()).size(), 3);
  }

  QVERIFY(fuellung.remove());
  const int naechster = schlange.beginneTest(kopf());
  schlange.beendeTest(naechster);
  QVERIFY(schlange.warte(5000));
  QCOMPARE(sicherungen(pfad).size(), 2);
  QCOMPARE(sicherungen(pfad).at(1), vorher[0]);
  QCOMPARE(schlange.meldung(), QString());
}

void TestSicherung::neuAusDerKopie_data() {
  QTest::addColumn<int>("schaden");
  QTest::addColumn<bool>("neuesteKaputt");  // the newest copy is damaged too: the one before
  QTest::addColumn<bool>("verfaelscht");    // a question in the copy no longer fits its checksum
  QTest::addColumn<bool>("logLeer");        // what came after the copy is in the file alone
  QTest::addColumn<int>("fragen");
  QTest::addColumn<QString>("schluss");  // of the note
  const int alle = testAnzahl * fragenJeTest + 2;
  const QString nichts = QStringLiteral("Keine Antwort ging verloren.");
  const int abgeschnitten = static_cast<int>(Schaden::abgeschnitten);
  const int ueberschrieben = static_cast<int>(Schaden::ueberschrieben);
  QTest::newRow("nach der ersten Seite abgeschnitten")
      << abgeschnitten << false << false << false << alle << nichts;
  QTest::newRow("nach der ersten Seite 0xFF")
      << ueberschrieben << false << false << false << alle << nichts;
  QTest::newRow("neueste Kopie beschädigt")
      << ueberschrieben << true << false << false << alle << nichts;
  QTest::newRow("eine Frage der Kopie verfälscht")
      << ueberschrieben << false << true << false << alle - 1
      << QStringLiteral("Eine Antwort ließ sich nicht retten.");
  QTest::newRow("nichts mehr im Log")
      << ueberschrieben << false << false << true << alle - 2
      << QStringLiteral("Was danach beantwortet wurde, ließ sich nicht retten.");
  // Nothing of the file tells that it was ours; the copies beside it do.
  QTest::newRow("leer") << static_cast<int>(Schaden::leer) << false << false << true << alle - 2
                        << QStringLiteral("Was danach beantwortet wurde, ließ sich nicht retten.");
  QTest::newRow("ganz 0xFF") << static_cast<int>(Schaden::ganzUeberschrieben) << false << false
                             << true << alle - 2
                             << QStringLiteral(
                                    "Was danach beantwortet wurde, ließ sich nicht retten.");
}

// The file of a store is destroyed past its first page while what was answered since the last
// copy is still in its log. The fresh store has everything: the copy's rows and, over them,
// those of the log, a question judged since in place of its open version. The note says what
// could not be saved.
void TestSicherung::neuAusDerKopie() {
  QFETCH(int, schaden);
  QFETCH(bool, neuesteKaputt);
  QFETCH(bool, verfaelscht);
  QFETCH(bool, logLeer);
  QFETCH(int, fragen);
  QFETCH(QString, schluss);
  const QString pfad = ordner_->filePath(QStringLiteral("a/fortschritt.sqlite"));
  const QString kaputt = ordner_->filePath(QStringLiteral("b/fortschritt.sqlite"));
  const QString zuletztOffen = frage(fragenJeTest, QStringLiteral("T%1").arg(testAnzahl)).frage;
  int ada = 0;
  {
    Speicher speicher(pfad);
    ada = *speicher.legeSchuelerAn(QStringLiteral("Ada"));
    QVERIFY(speicher.waehleSchueler(ada));
    int test = 0;
    for (int t = 1; t <= testAnzahl; ++t) {
      test = speicher.beginneTest({um(t * 30), 300, 0, {}, Testart::neu});
      for (int n = 1; n <= fragenJeTest; ++n) {
        const Bewertung bewertung =
            n == fragenJeTest && t == testAnzahl ? Bewertung::offen : Bewertung::richtig;
        QVERIFY(speicher.speichereFrage(test, frage(n, QStringLiteral("T%1").arg(t), bewertung),
                                        um(t * 30 + n)));
      }
    }
    QVERIFY2(speicher.sichere(), qPrintable(speicher.letzterFehler()));
    if (neuesteKaputt) {
      QVERIFY(speicher.sichere());
      const QString neueste = sicherungen(pfad).first();
      QByteArray datei = inhalt(neueste);
      const int seite = seitenGroesse(datei);
      datei.replace(2 * seite, seite, QByteArray(seite, '\xff'));
      QVERIFY(schreibe(neueste, datei));
    }
    if (verfaelscht) {
      // A letter of a question's text: the page stays well formed, only the checksum sees it.
      const QString neueste = sicherungen(pfad).first();
      QByteArray datei = inhalt(neueste);
      const qsizetype stelle = datei.indexOf(frage(3, QStringLiteral("T5")).frage.toUtf8());
      QVERIFY(stelle > 0);
      datei[stelle + 1] = '6';
      QVERIFY(schreibe(neueste, datei));
    }
    // From here on the log holds only what comes after the copy.
    QVERIFY(vonHand(pfad, {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")}));
    // After the copy: the question open then is judged, and a test begins.
    QVERIFY(speicher.speichereFrage(
        test, frage(fragenJeTest, QStringLiteral("T%1").arg(testAnzahl), Bewertung::falsch),
        um(testAnzahl * 30 + fragenJeTest)));
    const int neuer = speicher.beginneTest({um(2000), 300, 0, {}, Testart::neu});
    QVERIFY(speicher.speichereFrage(neuer, frage(1, QStringLiteral("Neu")), um(2001)));
    QVERIFY(speicher.speichereFrage(neuer, frage(2, QStringLiteral("Neu")), um(2002)));
    if (logLeer) {
      QVERIFY(vonHand(pfad, {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")}));
    }
    QVERIFY(alsUnterbrochen(pfad, kaputt));
  }
  QVERIFY(beschaedige(kaputt, static_cast<Schaden>(schaden)));

  Speicher speicher(kaputt);
  QCOMPARE(namen(speicher), (QStringList{QString(), QStringLiteral("Ada")}));
  QCOMPARE(speicher.aktuellerSchueler(), ada);
  const int tests = testAnzahl + (logLeer ? 0 : 1);
  QCOMPARE(speicher.tests(ada).size(), tests);
  const QList<Antwort> antworten = speicher.antworten(ada);
  QCOMPARE(antworten.size(), fragen);
  const auto zuletzt = std::ranges::find_if(
      antworten, [&zuletztOffen](const Antwort& antwort) { return antwort.frage == zuletztOffen; });
  QVERIFY(zuletzt != antworten.end());
  QCOMPARE(zuletzt->bewertung, logLeer ? Bewertung::offen : Bewertung::falsch);
  QVERIFY(speicher.beiseitegelegt());
  QCOMPARE(speicher.beiseitegelegt()->tests, tests);
  QCOMPARE(speicher.beiseitegelegt()->fragen, fragen);
  const QString hinweis = speicher.hinweis();
  QVERIFY2(hinweis.contains(QStringLiteral(" aus der Sicherungskopie vom ")) &&
               hinweis.endsWith(schluss),
           qPrintable(hinweis));
}

void TestSicherung::geloeschterSchuelerBleibtWeg_data() {
  QTest::addColumn<QString>("wie");
  // Through the program, which copies the store at once.
  QTest::newRow("im Programm") << "programm";
  // Past it, as an older version would, with the copy from before still beside the store.
  QTest::newRow("ohne neue Kopie") << "vonHand";
  // And a new pupil got its number, and a test of it its test's.
  QTest::newRow("Nummer neu vergeben") << "nummer";
}

// A pupil deleted after a copy was made does not come back with the rebuilt store, nor do its
// tests, not even under the numbers someone else's took.
void TestSicherung::geloeschterSchuelerBleibtWeg() {
  QFETCH(QString, wie);
  const QString pfad = ordner_->filePath(QStringLiteral("a/fortschritt.sqlite"));
  const QString kaputt = ordner_->filePath(QStringLiteral("b/fortschritt.sqlite"));
  int ada = 0;
  int cem = 0;
  {
    Speicher speicher(pfad);
    ada = *speicher.legeSchuelerAn(QStringLiteral("Ada"));
    const int bea = *speicher.legeSchuelerAn(QStringLiteral("Bea"));
    for (const auto& [wer, name, tests] :
         {std::tuple{ada, QStringLiteral("Ada"), 10}, std::tuple{bea, QStringLiteral("Bea"), 3}}) {
      QVERIFY(speicher.waehleSchueler(wer));
      for (int t = 1; t <= tests; ++t) {
        const int test = speicher.beginneTest({um(t * 30), 300, 0, {}, Testart::neu});
        for (int n = 1; n <= fragenJeTest; ++n) {
          QVERIFY(speicher.speichereFrage(test, frage(n, name), um(t * 30 + n)));
        }
      }
    }
    QVERIFY(speicher.sichere());
    if (wie == QStringLiteral("programm")) {
      QVERIFY(speicher.loescheSchueler(bea));
      // Once the log is in the file, the list of pupils without her goes with the file.
      QVERIFY(vonHand(pfad, {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")}));
    } else {
      QVERIFY(vonHand(pfad, {QStringLiteral("PRAGMA foreign_keys = ON"),
                             QStringLiteral("DELETE FROM schueler WHERE id = %1").arg(bea)}));
    }
    if (wie == QStringLiteral("nummer")) {
      cem = *speicher.legeSchuelerAn(QStringLiteral("Cem"));
      QCOMPARE(cem, bea);
      QVERIFY(speicher.waehleSchueler(cem));
      const int test = speicher.beginneTest({um(3000), 300, 0, {}, Testart::neu});
      QVERIFY(speicher.speichereFrage(test, frage(1, QStringLiteral("Cem")), um(3001)));
    }
    QVERIFY(speicher.waehleSchueler(ada));
    const int test = speicher.beginneTest({um(2000), 300, 0, {}, Testart::neu});
    QVERIFY(speicher.speichereFrage(test, frage(1, QStringLiteral("Ada")), um(2001)));
    QVERIFY(alsUnterbrochen(pfad, kaputt));
  }
  QVERIFY(beschaedige(kaputt, Schaden::ueberschrieben));

  Speicher speicher(kaputt);
  QCOMPARE(namen(speicher),
           cem == 0 ? (QStringList{QString(), QStringLiteral("Ada")})
                    : (QStringList{QString(), QStringLiteral("Ada"), QStringLiteral("Cem")}));
  QCOMPARE(speicher.antworten(ada).size(), 10 * fragenJeTest + 1);
  if (cem != 0) {
    QCOMPARE(speicher.tests(cem).size(), 1);
    const QList<Antwort> vonCem = speicher.antworten(cem);
    QCOMPARE(vonCem.size(), 1);
    QCOMPARE(vonCem.first().frage, frage(1, QStringLiteral("Cem")).frage);
  }
  QVERIFY(speicher.beiseitegelegt());
  QCOMPARE(speicher.beiseitegelegt()->tests, 11 + (cem != 0 ? 1 : 0));
}

QTEST_GUILESS_MAIN(TestSicherung)
#include "test_sicherung.moc"
