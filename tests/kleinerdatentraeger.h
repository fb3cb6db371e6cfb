// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// A tmpfs of a few kilobytes on a folder of the test's own, to fill up like a full disk or to
// make read-only; root may write where permission bits forbid it, but not past a full or
// read-only mount. Mounting needs root; where it is not allowed, or on Windows, which mounts
// nothing on a folder this way, `bereit()` is false and the test skips. It is unmounted however
// the test ends, before its folder goes.
class KleinerDatentraeger {
 public:
  KleinerDatentraeger(const QString& ordner, int kilobyte);
  ~KleinerDatentraeger();
  KleinerDatentraeger(const KleinerDatentraeger&) = delete;
  KleinerDatentraeger& operator=(const KleinerDatentraeger&) = delete;

  bool bereit() const { return bereit_; }
  bool nurLesen();
  // What a write to it then fails with: EROFS, or EACCES under Wine, which reports Linux' EROFS
  // as access denied.
  int schreibschutzFehler() const;
  const QString& ordner() const { return ordner_; }
  QString filePath(const QString& name) const { return QDir(ordner_).filePath(name); }

 private:
  QString ordner_;
  bool bereit_ = false;
  int kilobyte_ = 0;
};
