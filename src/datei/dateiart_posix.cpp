// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <sys/stat.h>

#include <QFile>

#include "datei/dateiart.h"

// Sorts a name by the mode bits lstat reports. As lstat looks at the link itself, a link whose
// target is gone is still `verweis`, not `fehlt`.
Dateiart dateiArt(const QString& pfad) {
  struct stat status {};
  if (::lstat(QFile::encodeName(pfad).constData(), &status) != 0) {
    return Dateiart::fehlt;
  }
  if (S_ISREG(status.st_mode)) {
    return Dateiart::gewoehnlich;
  }
  if (S_ISDIR(status.st_mode)) {
    return Dateiart::ordner;
  }
  return S_ISLNK(status.st_mode) ? Dateiart::verweis : Dateiart::anderes;
}
