// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <optional>

#include "dateihilfe.h"
#include "fortschritt/speicher.h"

namespace {

constexpr int testAnzahl = 20;
constexpr int fragenJeTest = 15;

Eintrag eintrag(int nummer) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1 + nummer % 7;
  e.frage =
      QStringLiteral("Wie viel sind %1 % von 3 200 ? Eine Frage in üblicher Länge.").arg(nummer);
  e.zuege = {{7, nummer % 7}, {9, 3}, {4, 1}};
  e.sollWert = 21.5;
  e.antwort = QStringLiteral("21,5");
  e.bewertung = Bewertung::richtig;
  e.millisekunden = 1000 + nummer;
  e.fehlerart = nummer % 3 == 0 ? QStringLiteral("stelle") : QString();
  e.schritte = nummer % 5 == 0 ? QStringLiteral("2/4") : QString();
  return e;
}

QDateTime um(int minute) {
  return QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600).addSecs(60 * minute);
}

// A number read from an SQLite page, big-endian as the file keeps it.
template <typename T>
T zahlAus(const QByteArray& bytes, qsizetype stelle) {
  return qFromBigEndian<T>(bytes.constData() + stelle);
}

// The number of a leaf page in the middle of the table of questions, found from its root page
// as the file format describes it: an interior page lists its children in its cells.
int blattDerFragen(const QString& pfad) {
  int wurzel = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("blatt"));
    db.setDatabaseName(pfad);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery abfrage(db);
      if (abfrage.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'frage'")) &&
          abfrage.next()) {
        wurzel = abfrage.value(0).toInt();
      }
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("blatt"));
  const QByteArray datei = inhalt(pfad);
  const int seite = zahlAus<quint16>(datei, 16);
  const QByteArray wurzelSeite = datei.mid(static_cast<qsizetype>(wurzel - 1) * seite, seite);
  const qsizetype kopf = wurzel == 1 ? 100 : 0;
  if (wurzel == 0 || wurzelSeite.size() != seite || wurzelSeite[kopf] != 0x02) {
    return 0;  // not an interior page of an index b-tree (WITHOUT ROWID)
  }
  const int zellen = zahlAus<quint16>(wurzelSeite, kopf + 3);
  const int zelle = zahlAus<quint16>(wurzelSeite, kopf + 12 + 2 * (zellen / 2));
  const int kind = static_cast<int>(zahlAus<quint32>(wurzelSeite, zelle));
  return datei.at(static_cast<qsizetype>(kind - 1) * seite) == 0x0a ? kind : 0;
}

bool ueberschreibe(const QString& pfad, int seitenNummer) {
  const QByteArray datei = inhalt(pfad);
  const int seite = zahlAus<quint16>(datei, 16);
  QFile f(pfad);
  return f.open(QIODevice::ReadWrite) && f.seek(static_cast<qint64>(seitenNummer - 1) * seite) &&
         f.write(QByteArray(seite, '\xa5')) == seite;
}

}  // namespace

// What the store does with a file damaged in part, with what is no file at its place, and
// with a store it may read but not write.
class TestRettung : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void beschaedigteSeite_data();
  void beschaedigteSeite();
  void keineDateiAmPfad_data();
  void keineDateiAmPfad();
  void uebersehenesBeiseiteWirdGenannt();

 private:
  QString pfad() const { return ordner_->path() + QStringLiteral("/daten/fortschritt.sqlite"); }

  std::optional<QTemporaryDir> ordner_;
};

void TestRettung::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

void TestRettung::beschaedigteSeite_data() {
  QTest::addColumn<bool>("schonOffen");   // damaged under a store already in use
  QTest::addColumn<bool>("vorDemTutor");  // of the version before mistakes and steps were kept
  QTest::newRow("beim Öffnen") << false << false;
  QTest::newRow("beim Lesen") << true << false;
  QTest::newRow("beim Öffnen, Version vor dem Tutor") << false << true;
}

void TestRettung::beschaedigteSeite() {
  QFETCH(bool, schonOffen);
  QFETCH(bool, vorDemTutor);
  int schueler = 0;
  {
    Speicher speicher(pfad());
    schueler = *speicher.legeSchuelerAn(QStringLiteral("Ada"));
    QVERIFY(speicher.waehleSchueler(schueler));
    for (int t = 0; t < testAnzahl; ++t) {
      const int test = speicher.beginneTest({um(t * 30), 300, 0, {}, Testart::neu});
      for (int n = 1; n <= fragenJeTest; ++n) {
        QVERIFY(speicher.speichereFrage(test, eintrag(n), um(t * 30 + n)));
      }
    }
  }
  if (vorDemTutor) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alt"));
    db.setDatabaseName(pfad());
    QVERIFY(db.open());
    QSqlQuery abfrage(db);
    for (const char* sql :
         {"ALTER TABLE frage DROP COLUMN fehlerart", "ALTER TABLE frage DROP COLUMN schritte",
          "PRAGMA user_version = 2", "PRAGMA wal_checkpoint(TRUNCATE)"}) {
      QVERIFY2(abfrage.exec(QLatin1String(sql)), qPrintable(abfrage.lastError().text()));
    }
    abfrage.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("alt"));
  const int blatt = blattDerFragen(pfad());
  QVERIFY2(blatt > 0, "keine Blattseite der Fragen gefunden");

  std::optional<Speicher> speicher;
  if (schonOffen) {
    speicher.emplace(pfad());
    QCOMPARE(speicher->schueler().size(), 2);
  }
  QVERIFY(ueberschreibe(pfad(), blatt));
  const QByteArray beschaedigt = inhalt(pfad());
  if (!schonOffen) {
    speicher.emplace(pfad());
  }

  // What survived is all there, the rest of the file too.
  const QList<Testuebersicht> tests = speicher->tests(schueler);
  QCOMPARE(tests.size(), testAnzahl);
  const QList<Antwort> antworten = speicher->antworten(schueler);
  QVERIFY2(antworten.size() < testAnzahl * fragenJeTest &&
               antworten.size() > testAnzahl * fragenJeTest / 2,
           qPrintable(QString::number(antworten.size())));
  // Each saved question whole, the tutor's mistake and steps with it.
  for (const Antwort& antwort : antworten) {
    const Eintrag erwartet = eintrag(antwort.nummer);
    QCOMPARE(antwort.frage, erwartet.frage);
    QCOMPARE(antwort.fehlerart, vorDemTutor ? QString() : erwartet.fehlerart);
    QCOMPARE(antwort.schritte, vorDemTutor ? QString() : erwartet.schritte);
  }
  QCOMPARE(speicher->aktuellerSchueler(), schueler);
  QVERIFY(speicher->beiseitegelegt());
  QCOMPARE(speicher->beiseitegelegt()->tests, testAnzahl);
  QCOMPARE(speicher->beiseitegelegt()->fragen, antworten.size());
  const QString ziel = speicher->beiseitegelegt()->ziel;
  QCOMPARE(inhalt(ziel), beschaedigt);
  const QString hinweis = speicher->hinweis();
  const int verloren = testAnzahl * fragenJeTest - static_cast<int>(antworten.size());
  QVERIFY2(hinweis.contains(ziel) &&
               hinweis.contains(QStringLiteral("Gerettet sind %1 Tests mit %2 Fragen")
                                    .arg(testAnzahl)
                                    .arg(antworten.size())) &&
               hinweis.contains(QStringLiteral("verloren sind 0 Tests")),
           qPrintable(hinweis));
  // Gaps inside a test are counted; a test's last questions may be lost unseen.
  QVERIFY2(hinweis.contains(QStringLiteral("mindestens")), qPrintable(hinweis));
  QVERIFY(verloren > 0);

  // New answers go to the fresh store and are seen there.
  const int neuerTest = speicher->beginneTest({um(2000), 300, 0, {}, Testart::neu});
  QVERIFY2(speicher->speichereFrage(neuerTest, eintrag(1), um(2001)),
           qPrintable(speicher->letzterFehler()));
  speicher.reset();
  Speicher wieder(pfad());
  QCOMPARE(wieder.antworten(schueler).size(), antworten.size() + 1);
  QCOMPARE(wieder.hinweis(), QString());
  QVERIFY(!wieder.beiseitegelegt());
}

void TestRettung::keineDateiAmPfad_data() {
  QTest::addColumn<QString>("art");
  QTest::addColumn<QString>("grund");
  QTest::newRow("Pipe") << "pipe"
                        << "Pipe";
  QTest::newRow("Ordner") << "ordner"
                          << "Ordner";
  QTest::newRow("Verknüpfung") << "link"
                               << "Verknüpfung";
}

void TestRettung::keineDateiAmPfad() {
  QFETCH(QString, art);
  QFETCH(QString, grund);
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  const QByteArray name = QFile::encodeName(pfad());
  // A link to a good store elsewhere: it could as well lead to a device.
  const QString anderswo = ordner_->filePath(QStringLiteral("anderswo.sqlite"));
  if (art == QStringLiteral("pipe")) {
    QCOMPARE(::mkfifo(name.constData(), 0600), 0);
  } else if (art == QStringLiteral("ordner")) {
    QVERIFY(QDir().mkpath(pfad()));
  } else {
    QVERIFY(Speicher(anderswo).legeSchuelerAn(QStringLiteral("Ada")));
    QCOMPARE(::symlink(QFile::encodeName(anderswo).constData(), name.constData()), 0);
  }

  Speicher speicher(pfad());
  QVERIFY(speicher.speichereFrage(speicher.beginneTest({um(0), 300, 0, {}, Testart::neu}),
                                  eintrag(1), um(1)));
  QCOMPARE(speicher.schueler().size(), 1);
  QVERIFY(speicher.beiseitegelegt());
  struct stat status {};
  QCOMPARE(::lstat(QFile::encodeName(speicher.beiseitegelegt()->ziel).constData(), &status), 0);
  QCOMPARE(S_ISFIFO(status.st_mode), art == QStringLiteral("pipe"));
  QCOMPARE(S_ISDIR(status.st_mode), art == QStringLiteral("ordner"));
  QCOMPARE(S_ISLNK(status.st_mode), art == QStringLiteral("link"));
  QCOMPARE(::lstat(name.constData(), &status), 0);
  QVERIFY(S_ISREG(status.st_mode));
  const QString hinweis = speicher.hinweis();
  QVERIFY2(hinweis.contains(grund) && hinweis.contains(speicher.beiseitegelegt()->ziel),
           qPrintable(hinweis));
  if (art == QStringLiteral("link")) {
    QCOMPARE(Speicher(anderswo).schueler().size(), 2);  // the file it led to is untouched
  }
}

void TestRettung::uebersehenesBeiseiteWirdGenannt() {
  // A store put aside while the disk was full: the fresh store could not be set up then, and
  // its note was lost with the program.
  QVERIFY(QDir().mkpath(QFileInfo(pfad()).path()));
  const QString alt = pfad() + QStringLiteral(".unlesbar-2026-03-02T09-00-00");
  QVERIFY(schreibe(alt, QByteArray(4096, 'x')));
  QVERIFY(schreibe(alt + QStringLiteral("-wal"), QByteArray(100, 'x')));
  QVERIFY(schreibe(pfad(), {}));  // left empty when the disk was full

  Speicher speicher(pfad());
  const QString hinweis = speicher.hinweis();
  QVERIFY2(hinweis.contains(QStringLiteral("„%1“").arg(alt)), qPrintable(hinweis));
  QCOMPARE(speicher.hinweis(), QString());
  QCOMPARE(Speicher(pfad()).hinweis(), QString());
}

QTEST_GUILESS_MAIN(TestRettung)
#include "test_rettung.moc"
