// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <sys/stat.h>

#include <QFile>

#include "datei/dateikennung.h"

std::optional<Dateikennung> dateiKennung(const QString& pfad) {
  struct stat status {};
  if (::lstat(QFile::encodeName(pfad).constData(), &status) != 0) {
    return std::nullopt;
  }
  return Dateikennung{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}
