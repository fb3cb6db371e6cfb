// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

// What the store's files share and nothing else needs: the codes in the file, SQLite's result
// codes, running a statement, a transaction.

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "fortschritt/antwort.h"
#include "generation/aufgabenarten.h"
#include "protokoll/testprotokoll.h"

namespace speicherintern {

// PRAGMA application_id, "PtFs": a file of ours is known as ours before any table is read.
inline constexpr int anwendungsKennung = 0x50744673;
// The SQLite file header, and where in it the application id stands (big-endian).
inline constexpr qsizetype kopfLaenge = 100;
inline constexpr qsizetype kennungImKopf = 68;
// A second program instance writing the same file is waited for this long.
inline constexpr int sperrWartezeitMs = 5000;
// Between two tries to set up a file another instance is setting up too.
inline constexpr int neuerVersuchMs = 20;
// The version of the schema this program writes (the number of steps in speicherschema.cpp).
inline constexpr int schemaVersion = 5;

// SQLite's primary result codes that call for their own words.
inline constexpr int sqliteBusy = 5;
inline constexpr int sqliteLocked = 6;
inline constexpr int sqliteReadonly = 8;
inline constexpr int sqliteIoerr = 10;
inline constexpr int sqliteCorrupt = 11;
inline constexpr int sqliteFull = 13;
inline constexpr int sqliteCantopen = 14;
inline constexpr int sqliteConstraint = 19;
inline constexpr int sqliteNotadb = 26;

const QStringList& tabellen();

QString grundVon(const QSqlError& fehler);
bool unlesbar(const QSqlError& fehler);

int bewertungsCode(Bewertung bewertung);
Bewertung bewertungAus(int code);
int testartCode(Testart art);
Testart testartAus(int code);
int artenBits(const Aufgabenarten& arten);
Aufgabenarten artenAus(int bits);

// QVariant::toInt() goes through the generic conversion for the 64-bit integers SQLite hands
// over and costs several times toLongLong(); in a loop over 20 000 rows that shows.
inline int intWert(const QVariant& wert) {
  return static_cast<int>(wert.toLongLong());
}

inline QDateTime zeitAus(qint64 millisekunden, int versatz) {
  return QDateTime::fromMSecsSinceEpoch(millisekunden, Qt::OffsetFromUTC, versatz);
}

// A value written by hand into the file could be too large for a Real6; it must not throw.
Real6 real6Aus(double wert);

// Runs one statement with its values; the reason of a failure is in the query's lastError().
bool fuehreAus(QSqlQuery& abfrage, const QString& sql, const QVariantList& werte = {});
bool fuehreAlleAus(QSqlQuery& abfrage, const QStringList& sql);

// The newest file put aside beside the store at `pfad`, or nothing.
QString uebersehenesBeiseite(const QString& pfad);

// What a rescue saved from a damaged file; with `fehler` set, nothing was kept.
struct Rettung {
  int tests = 0;
  int fragen = 0;
  QSqlError fehler;
};

// Gives each question judged wrong without a mistake the one its draws and the answer as typed
// give away. A question that gives none away, or whose record cannot be read, stays without.
// Where the questions carry a checksum (pruefsumme.h), it is written anew with the mistake.
bool trageFehlerartenNach(const QSqlDatabase& db, QSqlError& fehler);

// Reads every row that can still be read of the damaged store at `alterPfad` (through a
// read-only connection named `verbindungsName`) and writes them, with a note for the pupil that
// names `alterPfad` and what was saved and lost, into `neu`, a fresh store just set up: all in
// one transaction, each row on its own, so that a row that does not fit leaves the rest.
// With `speicherPfad`, the store's own place, the newest good copy beside it (sicherung.h)
// comes first, and the rows read from the damaged store are added to it.
Rettung rette(const QString& alterPfad, const QString& verbindungsName, const QSqlDatabase& neu,
              const QString& speicherPfad = {});

// BEGIN IMMEDIATE takes the write lock at once, so that a check and the write after it see the
// same file even with a second program instance writing.
class Transaktion {
 public:
  explicit Transaktion(const QSqlDatabase& db) : db_(db) {}
  ~Transaktion() {
    if (offen_) {
      QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    }
  }
  Transaktion(const Transaktion&) = delete;
  Transaktion& operator=(const Transaktion&) = delete;

  bool beginne(QSqlError& fehler) {
    return schritt(QStringLiteral("BEGIN IMMEDIATE"), true, fehler);
  }
  bool schliesseAb(QSqlError& fehler) { return schritt(QStringLiteral("COMMIT"), false, fehler); }

 private:
  bool schritt(const QString& sql, bool offenDanach, QSqlError& fehler) {
    QSqlQuery abfrage(db_);
    if (!abfrage.exec(sql)) {
      fehler = abfrage.lastError();
      return false;
    }
    offen_ = offenDanach;
    return true;
  }

  QSqlDatabase db_;
  bool offen_ = false;
};

// The names in `ordner` that begin with `anfang`, of the entries `filter` lets through. Not
// through QDir's name filters, nor any other regular expression: the store's thread would keep
// a stack of the expressions' machine code, and MinGW's runtime frees such a thread-local only
// as the thread ends, which under load on Windows could end the whole process.
QStringList namenMitAnfang(const QDir& ordner, const QString& anfang, QDir::Filters filter,
                           Qt::CaseSensitivity gross = Qt::CaseSensitive);

}  // namespace speicherintern
