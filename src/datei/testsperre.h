// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QString>
#include <QtGlobal>

// A mark that something runs, visible to every other program instance: a lock on a small file,
// held as long as this object holds it and released by the system when the program ends in any
// way, a kill included, so that no mark outlives its program. The file itself stays; it holds
// nothing.
class Testsperre {
 public:
  Testsperre() = default;
  ~Testsperre();
  Testsperre(const Testsperre&) = delete;
  Testsperre& operator=(const Testsperre&) = delete;

  // Holds the lock on `pfad`, creating the file if needed, and lets go of one held before.
  // False if it cannot be taken (another instance holds it, or the folder is read-only).
  bool halte(const QString& pfad);
  void loese();
  const QString& pfad() const { return pfad_; }

  // Whether another program instance holds the lock on `pfad`; this instance's own locks do
  // not count.
  static bool vonAnderemGehalten(const QString& pfad);

 private:
  QString pfad_;
  // The system's handle of the locked file: a descriptor, or a Windows HANDLE.
  qintptr griff_ = -1;
};
