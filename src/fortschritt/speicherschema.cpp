// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <array>

#include "fortschritt/frageformat.h"
#include "fortschritt/pruefsumme.h"
#include "fortschritt/rohabfrage.h"
#include "fortschritt/speicher.h"
#include "fortschritt/speicherintern.h"
#include "tutor/fehlerarten.h"

using namespace speicherintern;

namespace {

// The first schema, a column for everything.
bool versionEins(const QSqlDatabase& db, QSqlError& fehler) {
  QSqlQuery abfrage(db);
  const bool gut = fuehreAlleAus(
      abfrage,
      {
          QStringLiteral(
              "CREATE TABLE schueler (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)"),
          QStringLiteral("CREATE TABLE einstellung (schluessel TEXT PRIMARY KEY, wert NOT NULL) "
                         "WITHOUT ROWID"),
          // beginn: milliseconds since 1970 UTC; versatz: seconds ahead of UTC then, so that
          // days and times read as the pupil lived them. arten: the kind boxes as bits.
          QStringLiteral("CREATE TABLE test (id INTEGER PRIMARY KEY, "
                         "schueler INTEGER NOT NULL REFERENCES schueler (id) ON DELETE CASCADE, "
                         "beginn INTEGER NOT NULL, versatz INTEGER NOT NULL, "
                         "sekunden INTEGER NOT NULL, nummer INTEGER NOT NULL, "
                         "arten INTEGER NOT NULL, art INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX test_schueler ON test (schueler)"),
          QStringLiteral("CREATE TABLE frage (id INTEGER PRIMARY KEY, "
                         "test INTEGER NOT NULL REFERENCES test (id) ON DELETE CASCADE, "
                         "nummer INTEGER NOT NULL, typ INTEGER NOT NULL, text TEXT NOT NULL, "
                         "zuege BLOB NOT NULL, soll REAL NOT NULL, antwort TEXT NOT NULL, "
                         "bewertung INTEGER NOT NULL, ms INTEGER NOT NULL, "
                         "zeitpunkt INTEGER NOT NULL, versatz INTEGER NOT NULL, "
                         "UNIQUE (test, nummer))"),
          QStringLiteral("INSERT INTO schueler (name) VALUES ('')"),
          QStringLiteral("INSERT INTO einstellung VALUES ('schueler', last_insert_rowid())"),
      });
  fehler = abfrage.lastError();
  return gut;
}

// Each question in one record (packeFrage) beside its test, number and verdict, clustered by
// test and number. Read through Qt Sql, every column of every row costs about 500
// instructions; with eleven columns, reading 20 000 questions took more than the whole budget
// for opening the progress window. The verdict stays a column for the counts of the test list.
bool versionZwei(const QSqlDatabase& db, QSqlError& fehler) {
  QSqlQuery abfrage(db);
  QSqlQuery schreiben(db);
  const auto misslungen = [&fehler](const QSqlQuery& welche) {
    fehler = welche.lastError();
    return false;
  };
  if (!fuehreAus(abfrage, QStringLiteral(
                              "CREATE TABLE frage2 ("
                              "test INTEGER NOT NULL REFERENCES test (id) ON DELETE CASCADE, "
                              "nummer INTEGER NOT NULL, bewertung INTEGER NOT NULL, "
                              "daten BLOB NOT NULL, PRIMARY KEY (test, nummer)) WITHOUT ROWID")) ||
      !fuehreAus(abfrage,
                 QStringLiteral("SELECT test, nummer, typ, text, zuege, soll, antwort, bewertung, "
                                "ms, zeitpunkt, versatz FROM frage")) ||
      !schreiben.prepare(QStringLiteral("INSERT INTO frage2 VALUES (?, ?, ?, ?)"))) {
    return misslungen(abfrage.lastError().isValid() ? abfrage : schreiben);
  }
  // SQL cannot build the record: every question is read and written anew.
  while (abfrage.next()) {
    Eintrag eintrag;
    eintrag.typ = intWert(abfrage.value(2));
    eintrag.frage = abfrage.value(3).toString();
    eintrag.zuege = entpackeZuege(abfrage.value(4).toByteArray()).value_or(Zuege{});
    eintrag.sollWert = real6Aus(abfrage.value(5).toDouble());
    eintrag.antwort = abfrage.value(6).toString();
    eintrag.millisekunden = abfrage.value(8).toLongLong();
    const QDateTime zeitpunkt = zeitAus(abfrage.value(9).toLongLong(), intWert(abfrage.value(10)));
    schreiben.addBindValue(abfrage.value(0));
    schreiben.addBindValue(abfrage.value(1));
    schreiben.addBindValue(abfrage.value(7));
    schreiben.addBindValue(packeFrage(eintrag, zeitpunkt));
    if (!schreiben.exec()) {
      return misslungen(schreiben);
    }
  }
  if (abfrage.lastError().isValid()) {
    return misslungen(abfrage);
  }
  abfrage.finish();
  if (!fuehreAlleAus(abfrage, {QStringLiteral("DROP TABLE frage"),
                               QStringLiteral("ALTER TABLE frage2 RENAME TO frage")})) {
    return misslungen(abfrage);
  }
  return true;
}

// Per question the typical mistake its answer gave away and, when it was worked through step by
// step, the steps right at the first try. Questions stored before keep both empty.
bool versionDrei(const QSqlDatabase& db, QSqlError& fehler) {
  QSqlQuery abfrage(db);
  const bool gut = fuehreAlleAus(
      abfrage,
      {
          QStringLiteral("ALTER TABLE frage ADD COLUMN fehlerart TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE frage ADD COLUMN schritte TEXT NOT NULL DEFAULT ''"),
      });
  fehler = abfrage.lastError();
  return gut;
}

}  // namespace

bool speicherintern::trageFehlerartenNach(const QSqlDatabase& db, QSqlError& fehler) {
  const bool mitPruefsumme =
      QSqlQuery(db).prepare(QStringLiteral("SELECT pruefsumme FROM frage LIMIT 0"));
  QSqlQuery lesen(db);
  if (!fuehreAus(lesen,
                 QStringLiteral("SELECT test, nummer, daten, schritte FROM frage WHERE "
                                "bewertung = ? AND fehlerart = ''"),
                 {bewertungsCode(Bewertung::falsch)})) {
    fehler = lesen.lastError();
    return false;
  }
  QList<QVariantList> gefunden;  // fehlerart, (pruefsumme,) test, nummer
  while (lesen.next()) {
    Antwort antwort;
    if (!entpackeFrage(lesen.value(2).toByteArray(), antwort)) {
      continue;
    }
    Eintrag eintrag = antwort.alsEintrag();
    eintrag.antwort = antwort.antwort;
    eintrag.bewertung = Bewertung::falsch;
    if (const std::optional<Fehler> gefundenerFehler = fehlerIn(eintrag)) {
      QVariantList zeile = {gefundenerFehler->code};
      if (mitPruefsumme) {
        zeile.append(pruefsumme(QVariantList{lesen.value(0), lesen.value(1),
                                             bewertungsCode(Bewertung::falsch), lesen.value(2),
                                             gefundenerFehler->code, lesen.value(3)}));
      }
      gefunden.append(zeile << lesen.value(0) << lesen.value(1));
    }
  }
  if (lesen.lastError().isValid()) {
    fehler = lesen.lastError();
    return false;
  }
  lesen.finish();
  QSqlQuery schreiben(db);
  const QString sql =
      mitPruefsumme
          ? QStringLiteral(
                "UPDATE frage SET fehlerart = ?, pruefsumme = ? WHERE test = ? AND nummer = ?")
          : QStringLiteral("UPDATE frage SET fehlerart = ? WHERE test = ? AND nummer = ?");
  for (const QVariantList& zeile : std::as_const(gefunden)) {
    if (!fuehreAus(schreiben, sql, zeile)) {
      fehler = schreiben.lastError();
      return false;
    }
  }
  return true;
}

namespace {

// The questions judged wrong before mistakes were kept get theirs, so that the pupil's most
// frequent mistakes and the export count the whole history.
bool versionVier(const QSqlDatabase& db, QSqlError& fehler) {
  return trageFehlerartenNach(db, fehler);
}

// A checksum per question (pruefsumme.h), computed here for the questions already kept, from
// their bytes as they are now; and a table for the questions found not to match their checksum
// when read, so that nothing the file held is deleted. They go with their test, like the
// questions, when a pupil is removed.
bool versionFuenf(const QSqlDatabase& db, QSqlError& fehler) {
  QSqlQuery abfrage(db);
  if (!fuehreAlleAus(
          abfrage,
          {
              QStringLiteral("ALTER TABLE frage ADD COLUMN pruefsumme INTEGER NOT NULL DEFAULT 0"),
              // The columns without types: whatever the damaged row held goes in as it was.
              QStringLiteral("CREATE TABLE beiseite (id INTEGER PRIMARY KEY, "
                             "test INTEGER NOT NULL REFERENCES test (id) ON DELETE CASCADE, "
                             "nummer, bewertung, daten, fehlerart, schritte, pruefsumme, "
                             "gefunden INTEGER NOT NULL)"),
              QStringLiteral("CREATE INDEX beiseite_test ON beiseite (test)"),
          })) {
    fehler = abfrage.lastError();
    return false;
  }
  abfrage.finish();
  struct Summe {
    qint64 pruefsumme = 0;
    qint64 test = 0;
    qint64 nummer = 0;
  };
  QList<Summe> summen;
  {
    // Through SQLite itself: the very bytes that reading the answers will check.
    Rohabfrage lesen(db, "SELECT test, nummer, bewertung, daten, fehlerart, schritte FROM frage");
    while (lesen.naechste()) {
      const Fragezeile zeile{lesen.zahl(0),  lesen.zahl(1),  lesen.zahl(2),
                             lesen.bytes(3), lesen.bytes(4), lesen.bytes(5)};
      summen.append({pruefsumme(zeile), zeile.test, zeile.nummer});
    }
    if (lesen.fehler().isValid()) {
      fehler = lesen.fehler();
      return false;
    }
  }
  if (!abfrage.prepare(
          QStringLiteral("UPDATE frage SET pruefsumme = ? WHERE test = ? AND nummer = ?"))) {
    fehler = abfrage.lastError();
    return false;
  }
  for (const Summe& summe : std::as_const(summen)) {
    abfrage.addBindValue(summe.pruefsumme);
    abfrage.addBindValue(summe.test);
    abfrage.addBindValue(summe.nummer);
    if (!abfrage.exec()) {
      fehler = abfrage.lastError();
      return false;
    }
  }
  return true;
}

// The schema, one step per version: step i takes a store of version i to version i + 1, so a
// file of any older version is brought up to date one step at a time, all steps and the
// version they reach in one transaction.
using Schritt = bool (*)(const QSqlDatabase& db, QSqlError& fehler);
constexpr std::array<Schritt, 5> schritte = {versionEins, versionZwei, versionDrei, versionVier,
                                             versionFuenf};
static_assert(schritte.size() == schemaVersion);

}  // namespace

bool Speicher::richteEin() {
  const QSqlDatabase db = QSqlDatabase::database(verbindung_, false);
  const QString was =
      QStringLiteral("Die Fortschrittsdatei „%1“ ließ sich nicht einrichten.").arg(pfad_);
  QSqlQuery abfrage(db);
  // WAL: a writer never blocks the readers, and a killed program loses no committed question.
  // synchronous=FULL syncs the log at every commit, so that a question judged survives a power
  // cut or a crash of the machine too; NORMAL would lose the questions since the last
  // checkpoint. One fsync per answer, a few milliseconds at most on a disk (docs/performance.md),
  // is nothing beside the seconds a pupil takes to answer.
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA journal_mode = WAL")) || !abfrage.next()) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  if (abfrage.value(0).toString() != QStringLiteral("wal")) {
    return fehler(was, QStringLiteral("Der Datenträger erlaubt kein Write-Ahead-Log."));
  }
  abfrage.finish();
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA synchronous = FULL")) ||
      !fuehreAus(abfrage, QStringLiteral("PRAGMA foreign_keys = ON")) ||
      !fuehreAus(abfrage, QStringLiteral("PRAGMA user_version")) || !abfrage.next()) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  if (intWert(abfrage.value(0)) == schemaVersion && neuerHinweis_.isEmpty()) {
    return true;
  }
  abfrage.finish();

  Transaktion transaktion(db);
  QSqlError sqlFehler;
  if (!transaktion.beginne(sqlFehler)) {
    return fehler(was, sqlGrund(sqlFehler));
  }
  // Asked again under the lock: another instance may have set the file up meanwhile.
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA user_version")) || !abfrage.next()) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  const int version = intWert(abfrage.value(0));
  abfrage.finish();
  if (version == 0 && neuerHinweis_.isEmpty()) {
    // A file put aside while the fresh store could not be set up (a full disk) was never
    // told of; a fresh store is where it is told, even if that tells of it once more.
    const QString beiseite = uebersehenesBeiseite(pfad_);
    if (!beiseite.isEmpty()) {
      neuerHinweis_ = QStringLiteral(
                          "Eine frühere Datei mit deinem Fortschritt war nicht lesbar. Sie liegt "
                          "unter „%1“. Dein Fortschritt beginnt von vorn.")
                          .arg(beiseite);
    }
  }
  if (version > schemaVersion) {
    // Only reached past the check in pruefe() by a file whose header was not yet up to date;
    // a newer program's store is never marked down.
    return fehler(was, QStringLiteral("Sie stammt von einer neueren Version des Prozenttrainers."));
  }
  for (int schritt = version; schritt < schemaVersion; ++schritt) {
    if (!schritte[schritt](db, sqlFehler)) {
      return fehler(was, sqlGrund(sqlFehler));
    }
  }
  if (!fuehreAus(abfrage, QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)) ||
      !fuehreAus(abfrage, QStringLiteral("PRAGMA application_id = %1").arg(anwendungsKennung))) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  if (!neuerHinweis_.isEmpty() &&
      !fuehreAus(abfrage,
                 QStringLiteral("INSERT OR REPLACE INTO einstellung VALUES ('hinweis', ?)"),
                 {neuerHinweis_})) {
    return fehler(was, sqlGrund(abfrage.lastError()));
  }
  if (!transaktion.schliesseAb(sqlFehler)) {
    return fehler(was, sqlGrund(sqlFehler));
  }
  neuerHinweis_.clear();
  return true;
}
