// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace speicherintern {

// A query run on SQLite itself through the connection Qt Sql opened, for reading a pupil's
// whole history: Qt Sql copies every value of every row into a QVariant of its own, which took
// half the time of reading 20 000 questions. Debian's driver uses the system's SQLite, the
// library this one is linked with. Errors come as a QSqlError like Qt Sql's, with SQLite's code.
class Rohabfrage {
 public:
  Rohabfrage(const QSqlDatabase& db, const char* sql);
  ~Rohabfrage();
  Rohabfrage(const Rohabfrage&) = delete;
  Rohabfrage& operator=(const Rohabfrage&) = delete;

  bool bereit() const { return anweisung_ != nullptr; }
  bool binde(int stelle, qint64 wert);
  // The next row; false at the end or on an error (see fehler()).
  bool naechste();

  qint64 zahl(int spalte) const;
  // Valid until the next row.
  QByteArrayView bytes(int spalte) const;
  // A null string for NULL and for an empty text.
  QString text(int spalte) const;

  const QSqlError& fehler() const { return fehler_; }

 private:
  void merkeFehler();

  sqlite3* verbindung_ = nullptr;
  sqlite3_stmt* anweisung_ = nullptr;
  QSqlError fehler_;
};

}  // namespace speicherintern
