// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "fortschritt/rohabfrage.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QVariant>

namespace speicherintern {

// Runs one prepared statement directly on the SQLite handle inside a Qt connection. The
// constructor borrows the handle and prepares the statement, values are bound next, and then rows
// are stepped through and their columns read. A failure is kept in the error field, and without a
// statement binding and stepping just return false. The statement is owned here, the connection is
// not, so it must stay open meanwhile.
Rohabfrage::Rohabfrage(const QSqlDatabase& db, const char* sql) {
  const QVariant griff = db.driver() != nullptr ? db.driver()->handle() : QVariant();
  // The cast is only valid for this exact pointer type, so the name is checked first.
  if (griff.isValid() && qstrcmp(griff.typeName(), "sqlite3*") == 0) {
    verbindung_ = *static_cast<sqlite3* const*>(griff.constData());
  }
  if (verbindung_ == nullptr) {
    fehler_ =
        QSqlError(QStringLiteral("Keine SQLite-Verbindung"), QString(), QSqlError::ConnectionError);
    return;
  }
  if (sqlite3_prepare_v2(verbindung_, sql, -1, &anweisung_, nullptr) != SQLITE_OK) {
    merkeFehler();
    sqlite3_finalize(anweisung_);
    anweisung_ = nullptr;
  }
}

Rohabfrage::~Rohabfrage() {
  sqlite3_finalize(anweisung_);
}

// SQLite counts parameters from 1 but columns from 0, and refuses binding once stepping has begun.
bool Rohabfrage::binde(int stelle, qint64 wert) {
  if (anweisung_ == nullptr) {
    return false;
  }
  if (sqlite3_bind_int64(anweisung_, stelle, wert) != SQLITE_OK) {
    merkeFehler();
    return false;
  }
  return true;
}

bool Rohabfrage::naechste() {
  if (anweisung_ == nullptr) {
    return false;
  }
  const int ergebnis = sqlite3_step(anweisung_);
  if (ergebnis == SQLITE_ROW) {
    return true;
  }
  // A normal end leaves the error untouched, which lets callers tell it from a failure.
  if (ergebnis != SQLITE_DONE) {
    merkeFehler();
  }
  return false;
}

qint64 Rohabfrage::zahl(int spalte) const {
  return sqlite3_column_int64(anweisung_, spalte);
}

QByteArrayView Rohabfrage::bytes(int spalte) const {
  const void* daten = sqlite3_column_blob(anweisung_, spalte);
  return {static_cast<const char*>(daten), sqlite3_column_bytes(anweisung_, spalte)};
}

QString Rohabfrage::text(int spalte) const {
  const auto* daten = reinterpret_cast<const char*>(sqlite3_column_text(anweisung_, spalte));
  // The length is asked after the text, since fetching the text may convert the value and change
  // its size.
  const int laenge = sqlite3_column_bytes(anweisung_, spalte);
  if (daten == nullptr || laenge == 0) {
    return {};
  }
  return QString::fromUtf8(daten, laenge);
}

void Rohabfrage::merkeFehler() {
  // As Qt's driver reports it: the extended code as the native one.
  fehler_ =
      QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(verbindung_)),
                QSqlError::StatementError, QString::number(sqlite3_extended_errcode(verbindung_)));
}

}  // namespace speicherintern
