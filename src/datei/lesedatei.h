// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QByteArray>
#include <QString>

// What reading a file a user named gave: its bytes, or why there are none.
struct Gelesen {
  enum class Fehler { keiner, ordner, pipe, geraet, socket, keineDatei, zuGross, system };

  Fehler fehler = Fehler::keiner;
  int fehlernummer = 0;  // the system's, for Fehler::system
  qint64 grenze = 0;     // the most that was to be read
  QByteArray daten;

  bool ok() const { return fehler == Fehler::keiner; }
  // Marks the read as failed for this reason, with nothing read; returns itself.
  Gelesen& scheitert(Fehler warum, int nummer = 0) {
    fehler = warum;
    fehlernummer = nummer;
    daten.clear();
    return *this;
  }
  // Why nothing was read, as a German sentence; empty when all was read.
  QString grund() const;
};

// Reads the whole of a regular file of at most `grenze` bytes. Anything else under the name (a
// folder, a pipe, a device, a socket) is refused without waiting on it, and reading stops one
// byte past `grenze`, so that a file that grows while it is read, or claims to be empty and is
// not, is refused as too large instead of filling the memory.
Gelesen liesBegrenzt(const QString& pfad, qint64 grenze);

// A size as a person reads it: "64 MiB", "12 KiB", "1000 Bytes"; in whole units only, so the
// figure stays exact.
QString groessenText(qint64 bytes);
