// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <sys/mount.h>

#include <cerrno>

#include "kleinerdatentraeger.h"

// Later calls find the mount by this path alone, so a relative one needs an unchanged working
// directory.
KleinerDatentraeger::KleinerDatentraeger(const QString& ordner, int kilobyte) : ordner_(ordner) {
  const QByteArray groesse = "size=" + QByteArray::number(kilobyte) + 'k';
  // The mount point must exist first; if either step fails, `bereit_` stays false.
  bereit_ = QDir().mkpath(ordner) && ::mount("tmpfs", QFile::encodeName(ordner).constData(),
                                             "tmpfs", 0, groesse.constData()) == 0;
}

KleinerDatentraeger::~KleinerDatentraeger() {
  // MNT_DETACH unmounts even while a file is still open there, where a plain unmount fails with
  // EBUSY.
  if (bereit_) {
    ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
  }
}

bool KleinerDatentraeger::nurLesen() {
  // Remounting keeps the files already written; it fails while one is open for writing.
  return ::mount("tmpfs", QFile::encodeName(ordner_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                 nullptr) == 0;
}

int KleinerDatentraeger::schreibschutzFehler() const {
  return EROFS;
}
