// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "ausfuhr/speicherschutz.h"

#include "fortschritt/sicherung.h"
#include "fortschritt/speicher.h"

// Builds the list by appending SQLite's fixed suffixes to the store's path, without checking that
// the files exist, so names not yet in use are listed too.
QStringList speicherDateien(const QString& speicher) {
  return QStringList{speicher, speicher + QStringLiteral("-wal"), speicher + QStringLiteral("-shm"),
                     speicher + QStringLiteral("-journal")} +
         speicherintern::sicherungen(speicher);
}

QStringList speicherDateien() {
  return speicherDateien(Speicher::standardPfad());
}
