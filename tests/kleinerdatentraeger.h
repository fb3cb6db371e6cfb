// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#pragma once

#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QString>

// A tmpfs of a few kilobytes on a folder of the test's own, to fill up like a full disk or to
// make read-only; root may write where permission bits forbid it, but not past a full or
// read-only mount. Mounting needs root; where it is not allowed, `bereit()` is false and the
// test skips. It is unmounted however the test ends, before its folder goes.
class KleinerDatentraeger {
 public:
  KleinerDatentraeger(const QString& ordner, int kilobyte) : ordner_(ordner) {
    const QByteArray groesse = "size=" + QByteArray::number(kilobyte) + 'k';
    bereit_ = QDir().mkpath(ordner) && ::mount("tmpfs", QFile::encodeName(ordner).constData(),
                                               "tmpfs", 0, groesse.constData()) == 0;
  }
  ~KleinerDatentraeger() {
    if (bereit_) {
      ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
    }
  }
  KleinerDatentraeger(const KleinerDatentraeger&) = delete;
  KleinerDatentraeger& operator=(const KleinerDatentraeger&) = delete;

  bool bereit() const { return bereit_; }
  bool nurLesen() {
    return ::mount("tmpfs", QFile::encodeName(ordner_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
  }
  const QString& ordner() const { return ordner_; }
  QString filePath(const QString& name) const { return QDir(ordner_).filePath(name); }

 private:
  QString ordner_;
  bool bereit_ = false;
};
