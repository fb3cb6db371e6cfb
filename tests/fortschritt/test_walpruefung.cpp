// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <optional>

#include "dateihilfe.h"
#include "fortschritt/speicher.h"
#include "fortschritt/walpruefung.h"
#include "testsystem.h"

using speicherintern::pruefeWal;

namespace {

constexpr int testAnzahl = 20;
constexpr int fragenJeTest = 15;
constexpr int alleFragen = testAnzahl * fragenJeTest;
// The log's header, and each frame's header before its page.
constexpr qsizetype walKopf = 32;
constexpr qsizetype rahmenKopf = 24;
// A leaf page of an index b-tree: the questions' table is kept WITHOUT ROWID.
constexpr char indexBlatt = 0x0a;

Eintrag eintrag(int test, int nummer) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1 + nummer % 7;
  e.frage = QStringLiteral("Test %1: Wie viel sind %2 % von 3 200 ?").arg(test).arg(nummer);
  e.zuege = {{7, nummer % 7}, {9, test % 5}, {4, 1}};
  e.sollWert = 21.5;
  e.antwort = QStringLiteral("%1,5").arg(test);
  e.bewertung = nummer % 4 == 0 ? Bewertung::falsch : Bewertung::richtig;
  e.millisekunden = 1000 + nummer;
  e.fehlerart = nummer % 4 == 0 ? QStringLiteral("stelle") : QString();
  // The last one fills pages of its own, so that its transaction has frames before its commit.
  if (test == testAnzahl - 1 && nummer == fragenJeTest) {
    e.frage += QStringLiteral(" Eine lange Frage.").repeated(600);
  }
  return e;
}

QDateTime um(int minute) {
  return QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600).addSecs(60 * minute);
}

// All of an answer that the store keeps, to compare what comes back with what went in.
QString beschreibung(const Antwort& a) {
  return QStringLiteral("%1/%2 %3 | %4 | %5 | %6 | %7 | %8 | %9")
      .arg(a.testId)
      .arg(a.nummer)
      .arg(a.frage, a.antwort)
      .arg(static_cast<int>(a.bewertung))
      .arg(a.millisekunden)
      .arg(a.zeitpunkt.toString(Qt::ISODateWithMs), a.fehlerart, a.schritte);
}

quint32 zahl(const QByteArray& bytes, qsizetype stelle) {
  return qFromBigEndian<quint32>(bytes.constData() + stelle);
}

}  // namespace

// A store a crash left with every answer of the run still in its write-ahead log, and one byte
// of that log changed.
class TestWalpruefung : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void beschaedigtesLog_data();
  void beschaedigtesLog();
  void nurEinmalGerettet();
  void logImGebrauch();
  void festgehalten();

 private:
  // Where a case changes its byte, in the fixture's log.
  qsizetype stelle(const QString& ort) const;
  // The fixture's file with `wal` beside it in a folder of its own; its path, or empty.
  QString legeAn(const QString& name, const QByteArray& wal) const;
  QList<Antwort> oeffne(const QString& name, const QByteArray& wal, QString& hinweis,
                        std::optional<Beiseitegelegt>& beiseite);

  QTemporaryDir ordner_;
  QByteArray datei_;  // the store's file as the crash left it
  QByteArray wal_;    // and its log
  int schueler_ = 0;
  qsizetype seite_ = 0;
  QMap<QString, QString> erwartet_;  // every answer, by test and number
  QString letzte_;                   // the answer written last
};

void TestWalpruefung::initTestCase() {
  QVERIFY(ordner_.isValid());
  const QString pfad = ordner_.filePath(QStringLiteral("schreiben/fortschritt.sqlite"));
  {
    Speicher speicher(pfad);
    schueler_ = *speicher.legeSchuelerAn(QStringLiteral("Ada"));
    QVERIFY(speicher.waehleSchueler(schueler_));
  }
  // A reader holding its snapshot from before the answers: no checkpoint can take them out of
  // the log, and the writer closing is not the last connection, which would merge the log.
  QSqlDatabase halter =
      QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("halter"));
  halter.setDatabaseName(pfad);
  QVERIFY(halter.open());
  {
    QSqlQuery abfrage(halter);
    QVERIFY(abfrage.exec(QStringLiteral("BEGIN")));
    QVERIFY(abfrage.exec(QStringLiteral("SELECT count(*) FROM schueler")) && abfrage.next());
    {
      Speicher speicher(pfad);
      for (int t = 0; t < testAnzahl; ++t) {
        const int test = speicher.beginneTest({um(t * 30), 300, 0, {}, Testart::neu});
        QVERIFY(test > 0);
        for (int n = 1; n <= fragenJeTest; ++n) {
          QVERIFY2(speicher.speichereFrage(test, eintrag(t, n), um(t * 30 + n)),
                   qPrintable(speicher.letzterFehler()));
        }
      }
    }
    // As a crash leaves them: the log beside the file, with a connection still open.
    datei_ = inhalt(pfad);
    wal_ = inhalt(pfad + QStringLiteral("-wal"));
    abfrage.exec(QStringLiteral("ROLLBACK"));
  }
  halter.close();
  halter = {};
  QSqlDatabase::removeDatabase(QStringLiteral("halter"));
  seite_ = zahl(wal_, 8);
  QVERIFY(seite_ >= 512 && wal_.size() > walKopf + 100 * (rahmenKopf + seite_));

  QString hinweis;
  std::optional<Beiseitegelegt> beiseite;
  const QList<Antwort> alle = oeffne(QStringLiteral("heil"), wal_, hinweis, beiseite);
  QCOMPARE(alle.size(), alleFragen);
  QVERIFY(!beiseite);
  for (const Antwort& a : alle) {
    erwartet_.insert(QStringLiteral("%1/%2").arg(a.testId).arg(a.nummer), beschreibung(a));
  }
  letzte_ = beschreibung(alle.last());
  // Without its log, the file holds hardly any of them: the log is what is at stake.
  QVERIFY(oeffne(QStringLiteral("ohneLog"), {}, hinweis, beiseite).size() < alleFragen / 10);
  const speicherintern::Walbefund heil = pruefeWal(wal_);
  QCOMPARE(heil.rahmen, (wal_.size() - walKopf) / (rahmenKopf + seite_));
  QCOMPARE(heil.bruch, 0);
  QVERIFY(!heil.beschaedigt);
}

qsizetype TestWalpruefung::stelle(const QString& ort) const {
  const qsizetype schritt = rahmenKopf + seite_;
  const int anzahl = static_cast<int>((wal_.size() - walKopf) / schritt);
  const auto rahmen = [&](int k) { return walKopf + k * schritt; };
  if (ort.startsWith(QStringLiteral("Log:"))) {
    return ort.mid(4).toInt();
  }
  if (ort == QStringLiteral("letzter Rahmen")) {
    return rahmen(anzahl - 1) + rahmenKopf + seite_ / 2;
  }
  if (ort == QStringLiteral("letzte Transaktion")) {
    int commit = anzahl - 2;
    while (commit >= 0 && zahl(wal_, rahmen(commit) + 4) == 0) {
      --commit;
    }
    return commit < anzahl - 2 ? rahmen(commit + 1) + rahmenKopf + seite_ / 2 : -1;
  }
  if (ort.startsWith(QStringLiteral("Rahmenkopf:"))) {
    return rahmen(anzahl / 2) + ort.mid(11).toInt();
  }
  // A page of questions in the middle of the log that no later frame replaces, with the byte
  // in the cells at its end.
  for (int k = anzahl / 2; k < anzahl - 2; ++k) {
    const quint32 nummer = zahl(wal_, rahmen(k));
    bool ersetzt = false;
    for (int spaeter = k + 1; spaeter < anzahl && !ersetzt; ++spaeter) {
      ersetzt = zahl(wal_, rahmen(spaeter)) == nummer;
    }
    if (!ersetzt && nummer != 1 && wal_.at(rahmen(k) + rahmenKopf) == indexBlatt) {
      return rahmen(k) + rahmenKopf + seite_ - 8;
    }
  }
  return -1;
}

QString TestWalpruefung::legeAn(const QString& name, const QByteArray& wal) const {
  const QString pfad = ordner_.filePath(name + QStringLiteral("/fortschritt.sqlite"));
  if (!QDir().mkpath(QFileInfo(pfad).path()) || !schreibe(pfad, datei_) ||
      (!wal.isEmpty() && !schreibe(pfad + QStringLiteral("-wal"), wal))) {
    return {};
  }
  return pfad;
}

QList<Antwort> TestWalpruefung::oeffne(const QString& name, const QByteArray& wal, QString& hinweis,
                                       std::optional<Beiseitegelegt>& beiseite) {
  const QString pfad = legeAn(name, wal);
  if (pfad.isEmpty()) {
    return {};
  }
  Speicher speicher(pfad);
  const QList<Antwort> antworten = speicher.antworten(schueler_);
  hinweis = speicher.hinweis();
  beiseite = speicher.beiseitegelegt();
  return antworten;
}

void TestWalpruefung::beschaedigtesLog_data() {
  QTest::addColumn<QString>("ort");
  QTest::addColumn<int>("wert");            // the byte written there; -1 flips every bit
  QTest::addColumn<bool>("beschaedigt");    // a torn end is none
  QTest::addColumn<bool>("seitenschaden");  // answers on that page may be lost

  QTest::newRow("Seite eines Rahmens") << "Seite" << -1 << true << true;
  QTest::newRow("Seitennummer im Rahmenkopf") << "Rahmenkopf:3" << -1 << true << false;
  QTest::newRow("Commitgröße im Rahmenkopf") << "Rahmenkopf:6" << -1 << true << false;
  QTest::newRow("Salz im Rahmenkopf") << "Rahmenkopf:9" << -1 << true << false;
  QTest::newRow("Prüfsumme im Rahmenkopf") << "Rahmenkopf:21" << -1 << true << false;
  QTest::newRow("Seitengröße im Logkopf") << "Log:10" << -1 << true << false;
  QTest::newRow("Salz im Logkopf") << "Log:17" << -1 << true << false;
  QTest::newRow("Prüfsumme im Logkopf") << "Log:26" << -1 << true << false;
  // The case as it was found: SQLite replayed up to there and dropped the rest in silence.
  QTest::newRow("0x55 an Stelle 400000") << "Log:400000" << 0x55 << true << true;
  QTest::newRow("abgerissenes Ende") << "letzter Rahmen" << -1 << false << false;
  // Its frames may reach the disk in any order until its commit is synced.
  QTest::newRow("in der letzten Transaktion") << "letzte Transaktion" << -1 << false << true;
}

void TestWalpruefung::beschaedigtesLog() {
  QFETCH(QString, ort);
  QFETCH(int, wert);
  QFETCH(bool, beschaedigt);
  QFETCH(bool, seitenschaden);
  const qsizetype wo = stelle(ort);
  QVERIFY2(wo >= 0 && wo < wal_.size(), "keine passende Stelle im Log");
  QByteArray wal = wal_;
  wal[wo] = static_cast<char>(wert < 0 ? ~wal.at(wo) : wert);
  QVERIFY(wal != wal_);

  const speicherintern::Walbefund befund = pruefeWal(wal);
  QCOMPARE(befund.beschaedigt, beschaedigt);
  QVERIFY(befund.bruch > 0);
  QVERIFY(befund.dahinter > 0 || !beschaedigt);
  QCOMPARE(!befund.unsichereSeiten.isEmpty(), seitenschaden);

  QString hinweis;
  std::optional<Beiseitegelegt> beiseite;
  const QList<Antwort> antworten = oeffne(
      QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')), wal,
      hinweis, beiseite);
  // Whatever comes back is as it was written, but for rows on a page whose frame did not
  // check out: what the changed byte did to them is for the store's own checks to find.
  QSet<QString> zurueck;
  qsizetype veraendert = 0;
  for (const Antwort& a : antworten) {
    const QString schluessel = QStringLiteral("%1/%2").arg(a.testId).arg(a.nummer);
    zurueck.insert(schluessel);
    if (beschreibung(a) != erwartet_.value(schluessel)) {
      QVERIFY2(seitenschaden, qPrintable(beschreibung(a)));
      ++veraendert;
    }
  }

  if (!beschaedigt) {
    // A torn end loses the last transaction, never confirmed, and nothing is put aside.
    QCOMPARE(antworten.size(), alleFragen - 1);
    QVERIFY(!zurueck.contains(letzte_.section(QLatin1Char(' '), 0, 0)));
    QVERIFY(!beiseite);
    QCOMPARE(hinweis, QString());
    return;
  }

  // Every answer is back but those on the damaged page, no more than it held.
  const qsizetype verloren = alleFragen - antworten.size();
  if (seitenschaden) {
    const qsizetype rahmen =
        walKopf + (wo - walKopf) / (rahmenKopf + seite_) * (rahmenKopf + seite_);
    const qsizetype zellen = qFromBigEndian<quint16>(wal_.constData() + rahmen + rahmenKopf + 3);
    QVERIFY2(verloren + veraendert <= zellen,
             qPrintable(QStringLiteral("%1 verloren, %2 verändert").arg(verloren).arg(veraendert)));
  } else {
    QCOMPARE(verloren, 0);
  }
  QVERIFY(beiseite);
  QCOMPARE(beiseite->fragen, antworten.size());
  // The files put aside are those found, byte for byte.
  QCOMPARE(inhalt(beiseite->ziel), datei_);
  QCOMPARE(inhalt(beiseite->ziel + QStringLiteral("-wal")), wal);
  // No copy of the rescue is left beside them.
  QCOMPARE(QDir(QFileInfo(beiseite->ziel).path())
               .entryList({QStringLiteral("*.rettung-*")}, QDir::AllEntries | QDir::Hidden)
               .size(),
           0);
  QVERIFY2(hinweis.contains(QStringLiteral("Protokoll der letzten Antworten")) &&
               hinweis.contains(QStringLiteral("beschädigt")) &&
               hinweis.contains(QStringLiteral("„%1“").arg(beiseite->ziel)) &&
               hinweis.contains(QStringLiteral("„%1-wal“").arg(beiseite->ziel)) &&
               hinweis.contains(QStringLiteral("Gerettet sind %1 Tests mit %2 Fragen")
                                    .arg(testAnzahl)
                                    .arg(antworten.size())),
           qPrintable(hinweis));
}

void TestWalpruefung::nurEinmalGerettet() {
  // The drill's store and its writing thread's open the same file: the first one saves it, the
  // second one finds the fresh store in use and keeps to it.
  QByteArray wal = wal_;
  wal[stelle(QStringLiteral("Rahmenkopf:3"))] ^= 0x01;
  const QString pfad = legeAn(QStringLiteral("zweimal"), wal);
  QVERIFY(!pfad.isEmpty());
  Speicher erster(pfad);
  QCOMPARE(erster.antworten(schueler_).size(), alleFragen);
  QVERIFY(erster.beiseitegelegt());
  Speicher zweiter(pfad);
  QCOMPARE(zweiter.antworten(schueler_).size(), alleFragen);
  QVERIFY(!zweiter.beiseitegelegt());
  QCOMPARE(
      QDir(QFileInfo(pfad).path()).entryList({QStringLiteral("*.unlesbar-*")}, QDir::Files).size(),
      2);  // the file and its log, once
}

void TestWalpruefung::logImGebrauch() {
  // Another program has the file open: its log is in use and was read when the first one
  // opened it. Renaming it would take the file from under that program.
  QByteArray wal = wal_;
  wal[stelle(QStringLiteral("Rahmenkopf:3"))] ^= 0x01;
  const QString pfad = legeAn(QStringLiteral("imGebrauch"), wal);
  QVERIFY(!pfad.isEmpty());
  {
    QSqlDatabase anderes =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anderes"));
    anderes.setDatabaseName(pfad);
    QVERIFY(anderes.open());
    QSqlQuery abfrage(anderes);
    QVERIFY(abfrage.exec(QStringLiteral("SELECT count(*) FROM frage")) && abfrage.next());
    abfrage.finish();
    {
      Speicher speicher(pfad);
      QVERIFY(!speicher.schueler().isEmpty());
      QVERIFY(!speicher.beiseitegelegt());
    }
    anderes.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("anderes"));
}

void TestWalpruefung::festgehalten() {
  // A program holds the file open without leave to rename it, as Windows allows: the log cannot
  // be put aside then, and the store says so and leaves both files as they were, to be saved
  // once that program let go.
  QByteArray wal = wal_;
  wal[stelle(QStringLiteral("Rahmenkopf:3"))] ^= 0x01;
  const QString pfad = legeAn(QStringLiteral("festgehalten"), wal);
  QVERIFY(!pfad.isEmpty());
  Festhalter halter;
  if (const QString ohne = halter.halte(pfad); !ohne.isEmpty()) {
    QSKIP(qPrintable(ohne));
  }
  {
    Speicher speicher(pfad);
    QVERIFY(speicher.antworten(schueler_).isEmpty());
    QVERIFY(!speicher.beiseitegelegt());
    QVERIFY2(speicher.letzterFehler().contains(QStringLiteral("ließ sich nicht beiseitelegen")) &&
                 speicher.letzterFehler().contains(QStringLiteral("in Gebrauch")),
             qPrintable(speicher.letzterFehler()));
  }
  halter.loese();
  QCOMPARE(inhalt(pfad), datei_);
  QCOMPARE(inhalt(pfad + QStringLiteral("-wal")), wal);
  QCOMPARE(QDir(QFileInfo(pfad).path())
               .entryList({QStringLiteral("*.unlesbar-*"), QStringLiteral("*.rettung-*")},
                          QDir::AllEntries | QDir::Hidden)
               .size(),
           0);
  Speicher speicher(pfad);
  QCOMPARE(speicher.antworten(schueler_).size(), alleFragen);
  QVERIFY(speicher.beiseitegelegt());
}

QTEST_GUILESS_MAIN(TestWalpruefung)
#include "test_walpruefung.moc"
