// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "ausfuhr/speicherschutz.h"

#include "fortschritt/speicher.h"

// Appends SQLite's suffixes to the store's path, so "a.db" also yields "a.db-wal", whether or not
// such a file exists.
QStringList speicherDateien(const QString& speicher) {
  return {speicher, speicher + QStringLiteral("-wal"), speicher + QStringLiteral("-shm"),
          speicher + QStringLiteral("-journal")};
}

QStringList speicherDateien() {
  return speicherDateien(Speicher::standardPfad());
}
