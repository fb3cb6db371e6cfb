// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "dateihilfe.h"
#include "fortschritt/frageformat.h"
#include "fortschritt/pruefsumme.h"
#include "fortschritt/speicher.h"
#include "fortschritt/speicherintern.h"

namespace {

constexpr int fragen = 4;
constexpr int beschaedigte = 3;  // the question changed behind the store's back

Eintrag eintrag(int nummer) {
  Eintrag e;
  e.nummer = nummer;
  e.typ = 1;
  // Each text once in the file, so that a byte of it can be found there.
  e.frage = QStringLiteral("Wie viel sind 10 % von %1 ?").arg(nummer * 20);
  e.zuege = {{7, 0}, {9, nummer}};
  e.sollWert = 2 * nummer;
  e.antwort = QString::number(2 * nummer);
  e.bewertung = Bewertung::richtig;
  e.millisekunden = 4000 + nummer;
  if (nummer == beschaedigte) {
    e.antwort = QStringLiteral("60");
    e.bewertung = Bewertung::falsch;
    e.fehlerart = QStringLiteral("ohne-hundert");
  }
  return e;
}

QDateTime um(int minute) {
  return QDateTime(QDate(2027, 1, 4), QTime(9, 0), Qt::OffsetFromUTC, 3600).addSecs(60 * minute);
}

// Runs statements through a connection of its own, as another program would; the checksum is
// left as it was. The first value of the last statement, if it gives one.
QVariant vonHand(const QString& pfad, const QStringList& sql) {
  static int zaehler = 0;
  const QString name = QStringLiteral("von-hand-%1").arg(++zaehler);
  QVariant wert;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(pfad);
    if (db.open()) {
      QSqlQuery abfrage(db);
      for (const QString& zeile : sql) {
        if (!abfrage.exec(zeile)) {
          qWarning() << zeile << abfrage.lastError().text();
          wert = QStringLiteral("(Fehler)");
          break;
        }
        wert = abfrage.next() ? abfrage.value(0) : QVariant();
      }
    }
  }
  QSqlDatabase::removeDatabase(name);
  return wert;
}

// Changes one byte where `muster` stands in the file, the only place it stands, as a disk
// would. Only while no connection has the file open: a descriptor of ours closed under one
// would drop its locks.
bool kippe(const QString& pfad, const QByteArray& muster, qsizetype stelle, char maske) {
  QByteArray bytes = inhalt(pfad);
  const qsizetype fund = bytes.indexOf(muster);
  if (fund < 0 || bytes.indexOf(muster, fund + 1) >= 0) {
    qWarning() << "nicht genau einmal in der Datei:" << muster;
    return false;
  }
  bytes[fund + stelle] = static_cast<char>(bytes[fund + stelle] ^ maske);
  return schreibe(pfad, bytes);
}

QList<int> nummern(const QList<Antwort>& antworten) {
  QList<int> liste;
  for (const Antwort& antwort : antworten) {
    liste.append(antwort.nummer);
  }
  return liste;
}

QList<int> nummern(const QList<Eintrag>& eintraege) {
  QList<int> liste;
  for (const Eintrag& eintrag : eintraege) {
    liste.append(eintrag.nummer);
  }
  return liste;
}

}  // namespace

// A checksum per stored question: a question changed in the file, by SQL past the store or by a
// byte flipped on the disk, is never handed out as an answer but moved aside and named.
class TestPruefsumme : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void crc32WieZlib();
  void veraenderteFrageBeiseite_data();
  void veraenderteFrageBeiseite();
  void falscheNummerBeimOeffnenGefunden();
  void vieleBeschaedigteGezaehlt();
  void schritteAufBeschaedigterFrage();
  void version4Datei();
  void nachgetrageneFehlerartMitPruefsumme();

 private:
  QString pfad(const QString& name = QStringLiteral("fortschritt.sqlite")) const {
    return ordner_->filePath(name);
  }
  // A store of one test with the questions 1 to `fragen`; the test's id.
  int legeAn(const QString& pfad) const;

  std::optional<QTemporaryDir> ordner_;
};

void TestPruefsumme::init() {
  ordner_.emplace();
  QVERIFY(ordner_->isValid());
}

int TestPruefsumme::legeAn(const QString& pfad) const {
  Speicher speicher(pfad);
  const int test = speicher.beginneTest({um(0), 300, 0, {}, Testart::neu});
  for (int nummer = 1; nummer <= fragen; ++nummer) {
    if (!speicher.speichereFrage(test, eintrag(nummer), um(nummer))) {
      return 0;
    }
  }
  return test;
}

void TestPruefsumme::crc32WieZlib() {
  using speicherintern::crc32;
  QCOMPARE(crc32("123456789"), 0xcbf43926u);  // the check value of CRC-32
  QCOMPARE(crc32(""), 0u);
  QCOMPARE(crc32("6789", crc32("12345")), 0xcbf43926u);
  // Eight bytes at a time and the rest one by one give what one bit at a time gives.
  QByteArray bytes;
  for (int i = 0; i < 40; ++i) {
    quint32 bitweise = 0xffffffff;
    for (const char byte : std::as_const(bytes)) {
      bitweise ^= static_cast<uchar>(byte);
      for (int bit = 0; bit < 8; ++bit) {
        bitweise = (bitweise >> 1) ^ ((bitweise & 1) != 0 ? 0xedb88320 : 0);
      }
    }
    QCOMPARE(crc32(bytes), ~bitweise);
    bytes.append(static_cast<char>(i * 37 + 200));
  }
}

void TestPruefsumme::veraenderteFrageBeiseite_data() {
  QTest::addColumn<QStringList>("sql");    // run past the store; or else
  QTest::addColumn<QByteArray>("muster");  // a byte flipped in the file, in this text
  QTest::addColumn<int>("stelle");
  QTest::addColumn<int>("genannt");  // the number the damaged row reads with
  Eintrag anders = eintrag(beschaedigte);
  anders.frage = QStringLiteral("Wie viel sind 10 % von : ?");
  const QString daten = QString::fromLatin1(packeFrage(anders, um(beschaedigte)).toHex());
  const QString wo = QStringLiteral(" WHERE nummer = %1").arg(beschaedigte);
  QTest::newRow("Datensatz, andere Frage")
      << QStringList{QStringLiteral("UPDATE frage SET daten = x'%1'").arg(daten) + wo}
      << QByteArray() << 0 << 3;
  QTest::newRow("Fehlerart") << QStringList{QStringLiteral("UPDATE frage SET fehlerart = 'rest'") +
                                            wo}
                             << QByteArray() << 0 << 3;
  QTest::newRow("Bewertung falsch zu richtig")
      << QStringList{QStringLiteral("UPDATE frage SET bewertung = 1") + wo} << QByteArray() << 0
      << 3;
  QTest::newRow("Schritte") << QStringList{QStringLiteral("UPDATE frage SET schritte = '3/3'") + wo}
                            << QByteArray() << 0 << 3;
  // '6' of "60" becomes ':' (0x36 ^ 0x0c), a text still well formed: only the checksum sees it.
  QTest::newRow("Byte in der Datei: Frage") << QStringList{} << QByteArray("von 60 ?") << 4 << 3;
  QTest::newRow("Byte in der Datei: Fehlerart")
      << QStringList{} << QByteArray("ohne-hundert") << 5 << 3;
}

// The key: in the row before the record stand the number and the verdict, a byte each (the
// test's id 1 takes none). 3 becomes 15, out of order: every page stays well formed, and only the
// full check on opening sees it. The store is rescued, and the row does not come back under the
// number it does not belong to.
void TestPruefsumme::falscheNummerBeimOeffnenGefunden() {
  const int test = legeAn(pfad(QStringLiteral("heil.sqlite")));
  QVERIFY(test > 0);
  const QString beschaedigt = pfad(QStringLiteral("beschaedigt.sqlite"));
  QVERIFY(QFile::copy(pfad(QStringLiteral("heil.sqlite")), beschaedigt));
  QVERIFY(kippe(beschaedigt, packeFrage(eintrag(beschaedigte), um(beschaedigte)), -2, 0x0c));
  Speicher speicher(beschaedigt);
  const int schueler = speicher.aktuellerSchueler();
  QVERIFY(speicher.beiseitegelegt().has_value());
  QCOMPARE(nummern(speicher.antworten(schueler)), (QList<int>{1, 2, 4}));
  QVERIFY(speicher.hinweis().contains(QStringLiteral("beschädigt")));
}

void TestPruefsumme::veraenderteFrageBeiseite() {
  QFETCH(QStringList, sql);
  QFETCH(QByteArray, muster);
  QFETCH(int, stelle);
  QFETCH(int, genannt);
  const int test = legeAn(pfad(QStringLiteral("heil.sqlite")));
  QVERIFY(test > 0);
  // Closed, the store's log is merged into its file: what the disk holds is all in it.
  QVERIFY(!QFileInfo::exists(pfad(QStringLiteral("heil.sqlite-wal"))));
  const QString beschaedigt = pfad(QStringLiteral("beschaedigt.sqlite"));
  QVERIFY(QFile::copy(pfad(QStringLiteral("heil.sqlite")), beschaedigt));
  if (sql.isEmpty()) {
    QVERIFY(kippe(beschaedigt, muster, stelle, 0x0c));
  } else {
    QVERIFY(vonHand(beschaedigt, sql).isNull());
  }
  const QString meldung =
      QStringLiteral(
          "Die Antwort auf Frage %1 im Test vom 04.01.2027 um 9:00 Uhr ließ sich nicht lesen und "
          "ist beiseitegelegt. Die Datei ist an dieser Stelle beschädigt.")
          .arg(genannt);
  const QList<int> uebrig = {1, 2, 4};

  // Each read checks on its own: the full one, the one for counting and the record of a test.
  for (const QString& lesen :
       {QStringLiteral("antworten"), QStringLiteral("zumZaehlen"), QStringLiteral("protokoll")}) {
    const QString datei = pfad(lesen + QStringLiteral(".sqlite"));
    QVERIFY(QFile::copy(beschaedigt, datei));
    {
      Speicher speicher(datei);
      const int schueler = speicher.aktuellerSchueler();
      const QList<int> gelesen =
          lesen == QStringLiteral("protokoll")
              ? nummern(speicher.protokoll(test).eintraege)
              : nummern(speicher.antworten(schueler, lesen == QStringLiteral("antworten")
                                                         ? Lesart::ganz
                                                         : Lesart::zumZaehlen));
      QCOMPARE(gelesen, uebrig);
      QCOMPARE(speicher.letzterFehler(), meldung);
      // Aside, it is not found again; the rest is as it was.
      QCOMPARE(nummern(speicher.antworten(schueler)), uebrig);
      QCOMPARE(nummern(speicher.protokoll(test).eintraege), uebrig);
      QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
      QCOMPARE(speicher.antworten(schueler).at(1).frage, eintrag(2).frage);
    }
    // Kept in the file, only out of the way.
    QCOMPARE(vonHand(datei, {QStringLiteral("SELECT group_concat(test || '/' || nummer) FROM "
                                            "beiseite")})
                 .toString(),
             QStringLiteral("%1/%2").arg(test).arg(genannt));
    QCOMPARE(vonHand(datei, {QStringLiteral("SELECT count(*) FROM frage")}).toInt(), fragen - 1);
  }
}

void TestPruefsumme::vieleBeschaedigteGezaehlt() {
  const int test = legeAn(pfad());
  QVERIFY(test > 0);
  {
    Speicher speicher(pfad());
    for (int nummer = fragen + 1; nummer <= 6; ++nummer) {
      QVERIFY(speicher.speichereFrage(test, eintrag(nummer), um(nummer)));
    }
  }
  QVERIFY(vonHand(pfad(), {QStringLiteral("UPDATE frage SET bewertung = 3 WHERE nummer > 1")})
              .isNull());
  Speicher speicher(pfad());
  QCOMPARE(nummern(speicher.protokoll(test).eintraege), QList<int>{1});
  QCOMPARE(speicher.letzterFehler(),
           QStringLiteral("5 gespeicherte Antworten ließen sich nicht lesen und sind "
                          "beiseitegelegt: Frage 2 im Test vom 04.01.2027 um 9:00 Uhr, Frage 3 im "
                          "Test vom 04.01.2027 um 9:00 Uhr, Frage 4 im Test vom 04.01.2027 um "
                          "9:00 Uhr und 2 weitere. Die Datei ist an diesen Stellen beschädigt."));
  QCOMPARE(speicher.letzterGrund(), QStringLiteral("Die Datei ist an diesen Stellen beschädigt."));
}

void TestPruefsumme::schritteAufBeschaedigterFrage() {
  // New steps would give the damaged question a checksum that fits again.
  const int test = legeAn(pfad());
  QVERIFY(test > 0);
  QVERIFY(vonHand(pfad(), {QStringLiteral("UPDATE frage SET bewertung = 1 WHERE nummer = 3")})
              .isNull());
  Speicher speicher(pfad());
  QVERIFY(speicher.speichereSchritte(test, 2, QStringLiteral("2/4")));
  QVERIFY(!speicher.speichereSchritte(test, 3, QStringLiteral("2/4")));
  QCOMPARE(speicher.letzterFehler(),
           QStringLiteral("Die Schritte der Frage 3 ließen sich nicht speichern. Die Frage war "
                          "beschädigt und ist beiseitegelegt."));
  const QList<Antwort> antworten = speicher.antworten(speicher.aktuellerSchueler());
  QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
  QCOMPARE(nummern(antworten), (QList<int>{1, 2, 4}));
  QCOMPARE(antworten[1].schritte, QStringLiteral("2/4"));
}

void TestPruefsumme::version4Datei() {
  // A store of the version before checksums: brought up to date, every question gets its
  // checksum, and that checksum then catches a change.
  const int test = legeAn(pfad());
  QVERIFY(test > 0);
  QVERIFY(vonHand(pfad(), {QStringLiteral("ALTER TABLE frage DROP COLUMN pruefsumme"),
                           QStringLiteral("DROP TABLE beiseite"),
                           QStringLiteral("PRAGMA user_version = 4")})
              .isNull());
  {
    Speicher speicher(pfad());
    QCOMPARE(nummern(speicher.antworten(speicher.aktuellerSchueler())), (QList<int>{1, 2, 3, 4}));
    QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
  }
  QCOMPARE(vonHand(pfad(), {QStringLiteral("PRAGMA user_version")}).toInt(), 5);
  QCOMPARE(
      vonHand(pfad(), {QStringLiteral("SELECT count(*) FROM frage WHERE pruefsumme = 0")}).toInt(),
      0);
  QVERIFY(vonHand(pfad(), {QStringLiteral("UPDATE frage SET fehlerart = '' WHERE nummer = 3")})
              .isNull());
  Speicher speicher(pfad());
  QCOMPARE(nummern(speicher.protokoll(test).eintraege), (QList<int>{1, 2, 4}));
  QVERIFY2(speicher.letzterFehler().contains(QStringLiteral("Frage 3")),
           qPrintable(speicher.letzterFehler()));
}

void TestPruefsumme::nachgetrageneFehlerartMitPruefsumme() {
  // A store rescued from one kept before mistakes were gets them afterwards: each with a
  // checksum that fits the mistake.
  int test = 0;
  {
    Speicher speicher(pfad());
    test = speicher.beginneTest({um(0), 300, 0, {}, Testart::neu});
    Eintrag e = eintrag(1);
    e.frage = QStringLiteral("Wie viel sind 70 % von 3 000 ?");
    e.zuege = {{7, 0}, {9, 2}, {9, 4}, {9, 6}, {2, 1}};
    e.sollWert = 2100;
    e.antwort = QStringLiteral("900");
    e.bewertung = Bewertung::falsch;
    QVERIFY(speicher.speichereFrage(test, e, um(1)));
  }
  QSqlError fehler;
  bool nachgetragen = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alt"));
    db.setDatabaseName(pfad());
    QVERIFY(db.open());
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE frage SET fehlerart = ''")));
    nachgetragen = speicherintern::trageFehlerartenNach(db, fehler);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("alt"));
  QVERIFY2(nachgetragen, qPrintable(fehler.text()));
  Speicher speicher(pfad());
  const QList<Eintrag> eintraege = speicher.protokoll(test).eintraege;
  QVERIFY2(speicher.letzterFehler().isEmpty(), qPrintable(speicher.letzterFehler()));
  QCOMPARE(eintraege.size(), 1);
  QCOMPARE(eintraege.first().fehlerart, QStringLiteral("rest"));
}

QTEST_GUILESS_MAIN(TestPruefsumme)
#include "test_pruefsumme.moc"
