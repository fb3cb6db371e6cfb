// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <sys/stat.h>

#include <QFile>

#include "datei/dateikennung.h"

namespace {

// Identifies a file by device and inode together, because inode numbers repeat across file
// systems. The two lookups differ only for a symbolic link in the last part of the path: lstat
// describes the link, stat its target.
Dateikennung kennung(const struct stat& status) {
  return Dateikennung{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

}  // namespace

std::optional<Dateikennung> dateiKennung(const QString& pfad) {
  struct stat status {};
  if (::lstat(QFile::encodeName(pfad).constData(), &status) != 0) {
    return std::nullopt;
  }
  return kennung(status);
}

std::optional<Dateikennung> zielKennung(const QString& pfad) {
  struct stat status {};
  // Fails for a link whose target is missing, though dateiKennung still identifies the link.
  if (::stat(QFile::encodeName(pfad).constData(), &status) != 0) {
    return std::nullopt;
  }
  return kennung(status);
}
