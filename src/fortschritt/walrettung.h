// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace speicherintern {

class Alleinzugriff;

// A store's log whose frames break off with sound ones behind them (walpruefung.h), before
// SQLite opens the store: SQLite would drop every frame after the break and delete the log.
// The steps of saving what it still holds; putting the store aside and the rescue itself are
// the Speicher's.
class Logrettung {
 public:
  Logrettung();
  ~Logrettung();
  Logrettung(const Logrettung&) = delete;
  Logrettung& operator=(const Logrettung&) = delete;

  // Whether the store at `pfad` has such a log that nobody uses: the file is then held
  // exclusively until gibFrei().
  bool beschaedigt(const QString& pfad);
  // The file and the repaired log, copied into a working folder beside the store that goes with
  // this object; why it failed in `grund`.
  bool kopiere(QString& grund);
  // Whether the copy is a store of ours, as its log has it or else its file header.
  bool vonUns(const QString& verbindung) const;
  void gibFrei();
  const QString& kopie() const { return kopie_; }
  // The note a rescue from the copy wrote into `db` names the files put aside at `ziel`.
  bool nenneAblage(const QSqlDatabase& db, const QString& ziel, QSqlError& fehler) const;

 private:
  std::unique_ptr<Alleinzugriff> datei_;
  QString pfad_;
  QByteArray log_;
  QByteArray kopf_;
  std::optional<QTemporaryDir> arbeit_;
  QString kopie_;
};

}  // namespace speicherintern
