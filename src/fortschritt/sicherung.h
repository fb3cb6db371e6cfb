// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Copies of the store beside it, so that a store damaged past reading (a disk that wrote
// garbage over it, a file cut short) loses at most what was answered since the last copy. Each
// copy is a whole store in one file, without a log, readable by its owner only; the last two
// are kept, so that one damaged while it was written still leaves the one before.

namespace speicherintern {

inline constexpr int behalteneSicherungen = 2;

// The copies of the store at `pfad` ("fortschritt.sqlite.kopie-7"), the newest first. The
// number in the name grows with each copy: the order holds however the clock was set.
QStringList sicherungen(const QString& pfad);

// Copies the store open in `db`, as one moment of it, into a new copy beside `pfad`, and
// removes all but the `behalten` newest copies. The copy is written to a temporary file,
// checked, synced and only then renamed into place, so that a full disk leaves the copies before
// as they were and nothing else behind. False with a German reason in `grund` if it failed.
bool legeSicherungAn(const QSqlDatabase& db, const QString& pfad, int behalten, QString& grund);

// What a copy holds, in the columns a rescue reads from a damaged store; a question that does
// not match its checksum is left out.
struct Sicherungsstand {
  QDateTime angelegt;
  QList<QVariantList> schueler;  // id, name
  QList<QVariantList> tests;     // id, schueler, beginn, versatz, sekunden, nummer, arten, art
  QList<QVariantList> fragen;    // test, nummer, bewertung, daten, fehlerart, schritte
  QVariant aktueller;            // the pupil chosen, if the copy has one
};

// The newest copy of the store at `pfad` that SQLite's integrity check finds whole, read
// through a read-only connection named `verbindungsName`; nothing if there is none.
std::optional<Sicherungsstand> liesSicherung(const QString& pfad, const QString& verbindungsName);

}  // namespace speicherintern
