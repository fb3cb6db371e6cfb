// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// A second connection to a store that holds its write lock, as another program in the middle of
// a long write would, until `loese()` or the end of the scope.
class Schreibsperre {
 public:
  explicit Schreibsperre(const QString& pfad) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
    db.setDatabaseName(pfad);
    gehalten_ = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
  }
  ~Schreibsperre() {
    loese();
    QSqlDatabase::removeDatabase(name());
  }
  Schreibsperre(const Schreibsperre&) = delete;
  Schreibsperre& operator=(const Schreibsperre&) = delete;

  bool gehalten() const { return gehalten_; }
  void loese() {
    QSqlDatabase db = QSqlDatabase::database(name(), false);
    if (gehalten_) {
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      gehalten_ = false;
    }
    db.close();
  }

 private:
  static QString name() { return QStringLiteral("schreibsperre"); }

  bool gehalten_ = false;
};
