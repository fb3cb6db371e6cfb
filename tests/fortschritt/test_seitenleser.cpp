// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "fortschritt/seitenfund.h"
#include "fortschritt/seitenleser.h"
#include "fortschritt/speicher.h"

using namespace speicherintern;

namespace {

constexpr int testAnzahl = 12;
constexpr int fragenJeTest = 10;
// A question text longer than a page of 512 or 4096 bytes holds: its row goes on in overflow
// pages.
constexpr int langerText = 5000;

Eintrag eintrag(int nummer) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1 + nummer % 7;
  e.frage = nummer == 3 ? QString(langerText, u'ä')
                        : QStringLiteral("Wie viel sind %1 % von 3 200 ?").arg(nummer);
  e.zuege = {{7, nummer % 7}, {9, 3}};
  e.sollWert = 21.5;
  e.antwort = QStringLiteral("21,5");
  e.bewertung = nummer % 4 == 0 ? Bewertung::falsch : Bewertung::richtig;
  e.millisekunden = 1000 + nummer;
  e.schritte = nummer % 5 == 0 ? QStringLiteral("2/4") : QString();
  return e;
}

QDateTime um(int minute) {
  return QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600).addSecs(60 * minute);
}

// The rows of the store, as SQL reads them and in the shape the page reader gives them.
struct Inhalt {
  QMap<qint64, QVariantList> schueler;
  QMap<qint64, QVariantList> tests;
  QMap<std::pair<qint64, qint64>, QVariantList> fragen;
  QMap<qint64, qint64> testSchueler;
  QVariant aktueller;

  bool operator==(const Inhalt&) const = default;
};

Inhalt perSql(const QSqlDatabase& db) {
  Inhalt inhalt;
  QSqlQuery abfrage(db);
  const auto zeilen = [&abfrage](const char* sql, int spalten) {
    QList<QVariantList> liste;
    if (!abfrage.exec(QLatin1String(sql))) {
      qWarning() << sql << abfrage.lastError().text();
    }
    while (abfrage.next()) {
      QVariantList zeile;
      for (int i = 0; i < spalten; ++i) {
        zeile.append(abfrage.value(i));
      }
      liste.append(zeile);
    }
    return liste;
  };
  for (const QVariantList& z : zeilen("SELECT id, name FROM schueler", 2)) {
    inhalt.schueler.insert(z[0].toLongLong(), z);
  }
  for (const QVariantList& z :
       zeilen("SELECT id, schueler, beginn, versatz, sekunden, nummer, arten, art FROM test", 8)) {
    inhalt.tests.insert(z[0].toLongLong(), z);
  }
  for (const QVariantList& z :
       zeilen("SELECT test, nummer, bewertung, daten, fehlerart, schritte FROM frage", 6)) {
    inhalt.fragen.insert({z[0].toLongLong(), z[1].toLongLong()}, z);
  }
  for (const QVariantList& z : zeilen("SELECT id, schueler FROM test", 2)) {
    inhalt.testSchueler.insert(z[0].toLongLong(), z[1].toLongLong());
  }
  const QList<QVariantList> aktueller =
      zeilen("SELECT wert FROM einstellung WHERE schluessel = 'schueler'", 1);
  inhalt.aktueller = aktueller.isEmpty() ? QVariant() : aktueller.first().first();
  return inhalt;
}

// What the pages gave; `imBaum` counts the rows found on a page of their own table's b-tree.
Inhalt ausSeiten(const Seitenfund& fund, int& imBaum) {
  Inhalt inhalt;
  const auto werte = [&imBaum](const auto& seiten, auto& ziel) {
    for (auto zeile = seiten.cbegin(); zeile != seiten.cend(); ++zeile) {
      ziel.insert(zeile.key(), zeile->werte);
      imBaum += zeile->imBaum ? 1 : 0;
    }
  };
  werte(fund.schueler, inhalt.schueler);
  werte(fund.tests, inhalt.tests);
  werte(fund.fragen, inhalt.fragen);
  inhalt.testSchueler = fund.testSchueler;
  inhalt.aktueller = fund.aktueller ? fund.aktueller->werte.first() : QVariant();
  return inhalt;
}

// Runs statements on a connection of the test's own.
bool fuehreSqlAus(QSqlDatabase& db, const QStringList& sql) {
  QSqlQuery abfrage(db);
  for (const QString& zeile : sql) {
    if (!abfrage.exec(zeile)) {
      qWarning() << zeile << abfrage.lastError().text();
      return false;
    }
  }
  return true;
}

bool ueberschreibe(const QString& pfad, qint64 stelle, const QByteArray& bytes) {
  QFile datei(pfad);
  return datei.open(QIODevice::ReadWrite) && datei.seek(stelle) &&
         datei.write(bytes) == bytes.size();
}

}  // namespace

// The page reader on files SQLite reads whole: it must find what SQL finds, no more and no less,
// whatever the page size, with the header gone, and with pages in the log.
class TestSeitenleser : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void wieSql_data();
  void wieSql();
  void seitenImLog();
  void fremdeZeilen();

 private:
  QString pfad() const { return ordner_->filePath(QStringLiteral("fortschritt.sqlite")); }
  void legeAn();
  QSqlDatabase verbinde();

  std::optional<QTemporaryDir> ordner_;
};

void TestSeitenleser::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

void TestSeitenleser::cleanup() {
  QSqlDatabase::database(QStringLiteral("pruefer"), false).close();
  QSqlDatabase::removeDatabase(QStringLiteral("pruefer"));
}

// Two pupils beside the unnamed one, their tests taking turns.
void TestSeitenleser::legeAn() {
  Speicher speicher(pfad());
  const int ada = *speicher.legeSchuelerAn(QStringLiteral("Ada"));
  const int bea = *speicher.legeSchuelerAn(QStringLiteral("Bea"));
  for (int t = 0; t < testAnzahl; ++t) {
    QVERIFY(speicher.waehleSchueler(t % 3 == 2 ? bea : ada));
    const int test = speicher.beginneTest({um(t * 30), 300, 0, {}, Testart::neu});
    for (int n = 1; n <= fragenJeTest; ++n) {
      QVERIFY2(speicher.speichereFrage(test, eintrag(n), um(t * 30 + n)),
               qPrintable(speicher.letzterFehler()));
    }
  }
  QVERIFY(speicher.waehleSchueler(ada));
}

QSqlDatabase TestSeitenleser::verbinde() {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pruefer"));
  db.setDatabaseName(pfad());
  if (!db.open()) {
    qWarning() << db.lastError().text();
  }
  return db;
}

void TestSeitenleser::wieSql_data() {
  QTest::addColumn<int>("seitengroesse");
  QTest::addColumn<bool>("ohneKopf");  // the file header overwritten: the page size guessed
  for (const int groesse : {512, 4096, 65536}) {
    QTest::addRow("%d Bytes", groesse) << groesse << false;
    QTest::addRow("%d Bytes, ohne Kopf", groesse) << groesse << true;
  }
}

void TestSeitenleser::wieSql() {
  QFETCH(int, seitengroesse);
  QFETCH(bool, ohneKopf);
  legeAn();
  Inhalt sql;
  {
    QSqlDatabase db = verbinde();
    QVERIFY(fuehreSqlAus(db, {QStringLiteral("PRAGMA journal_mode = DELETE"),
                              QStringLiteral("PRAGMA page_size = %1").arg(seitengroesse),
                              QStringLiteral("VACUUM")}));
    sql = perSql(db);
    db.close();
  }
  QCOMPARE(sql.fragen.size(), testAnzahl * fragenJeTest);
  if (ohneKopf) {
    QVERIFY(ueberschreibe(pfad(), 0, QByteArray(100, '\xff')));
  }

  Seitenleser leser;
  QVERIFY(leser.oeffne(pfad()));
  QCOMPARE(leser.seitengroesse(), seitengroesse);
  QCOMPARE(leser.kopfHeil(), !ohneKopf);
  const Seitenfund fund = durchsucheSeiten(pfad());
  int imBaum = 0;
  const Inhalt seiten = ausSeiten(fund, imBaum);
  QCOMPARE(seiten.schueler, sql.schueler);
  QCOMPARE(seiten.tests, sql.tests);
  QCOMPARE(seiten.fragen.keys(), sql.fragen.keys());
  QCOMPARE(seiten.fragen, sql.fragen);
  QCOMPARE(seiten.testSchueler, sql.testSchueler);
  QCOMPARE(seiten.aktueller, sql.aktueller);
  // The schema lies on the first page behind the header and still names every tree.
  QCOMPARE(imBaum, sql.schueler.size() + sql.tests.size() + sql.fragen.size());
  QCOMPARE(enthaeltUnsereZeilen(pfad()), true);
}

void TestSeitenleser::seitenImLog() {
  legeAn();
  // The rows changed since the last checkpoint lie in the log only, while the file still holds
  // the pages as they were: Bea removed, a test added, steps kept. A connection of our own keeps
  // the log from being merged when the store closes.
  QSqlDatabase db = verbinde();
  QVERIFY(fuehreSqlAus(db, {QStringLiteral("SELECT count(*) FROM frage")}));
  {
    Speicher speicher(pfad());
    const QList<Schueler> schueler = speicher.schueler();
    QCOMPARE(schueler.size(), 3);
    QVERIFY(speicher.loescheSchueler(schueler.last().id));
    const int test = speicher.beginneTest({um(1000), 600, 4711, {}, Testart::neu});
    for (int n = 1; n <= fragenJeTest; ++n) {
      QVERIFY(speicher.speichereFrage(test, eintrag(n), um(1000 + n)));
    }
    QVERIFY(speicher.speichereSchritte(1, 2, QStringLiteral("4/4")));
  }
  QVERIFY(QFile(pfad() + QStringLiteral("-wal")).size() > 0);
  const Inhalt sql = perSql(db);
  QVERIFY(!sql.testSchueler.values().contains(3));
  int imBaum = 0;
  QCOMPARE(ausSeiten(durchsucheSeiten(pfad()), imBaum), sql);

  // A frame cut off while it was written belongs to no commit.
  QFile log(pfad() + QStringLiteral("-wal"));
  QVERIFY(log.open(QIODevice::Append));
  QVERIFY(log.write(QByteArray(1000, '\x11')) == 1000);
  log.close();
  QCOMPARE(ausSeiten(durchsucheSeiten(pfad()), imBaum), sql);
}

void TestSeitenleser::fremdeZeilen() {
  // Another program's tables of the same shapes as ours: with the records of a question in none
  // of them, the file is not taken for a store of ours however damaged its header.
  QSqlDatabase db = verbinde();
  QVERIFY(
      fuehreSqlAus(db, {QStringLiteral("CREATE TABLE t (a INTEGER, b INTEGER, c INTEGER, d BLOB, "
                                       "e TEXT, f TEXT, PRIMARY KEY (a, b)) WITHOUT ROWID"),
                        QStringLiteral("CREATE TABLE u (id INTEGER PRIMARY KEY, name TEXT)")}));
  QSqlQuery abfrage(db);
  QVERIFY(abfrage.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, 1, ?, '', '')")));
  QRandomGenerator zufall(7);
  for (int i = 0; i < 200; ++i) {
    QByteArray blob(40, '\0');
    zufall.fillRange(reinterpret_cast<quint32*>(blob.data()), blob.size() / 4);
    abfrage.addBindValue(i / 10);
    abfrage.addBindValue(i % 10);
    abfrage.addBindValue(blob);
    QVERIFY(abfrage.exec());
  }
  QVERIFY(fuehreSqlAus(db, {QStringLiteral("INSERT INTO u (name) VALUES ('Ada')")}));
  db.close();
  QVERIFY(ueberschreibe(pfad(), 0, QByteArray(100, '\xff')));
  QVERIFY(!enthaeltUnsereZeilen(pfad()));
  QVERIFY(durchsucheSeiten(pfad()).fragen.isEmpty());

  // Nor is junk.
  QByteArray junk(16 * 4096, '\0');
  zufall.fillRange(reinterpret_cast<quint32*>(junk.data()), junk.size() / 4);
  QVERIFY(ueberschreibe(pfad(), 0, junk));
  QVERIFY(!enthaeltUnsereZeilen(pfad()));
}

QTEST_GUILESS_MAIN(TestSeitenleser)
#include "test_seitenleser.moc"
