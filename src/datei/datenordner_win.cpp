// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>
#include <QStandardPaths>

#include "datei/datenordner.h"

// Qt for Windows asks only for the known folder and passes over XDG_DATA_HOME, which Windows
// never sets: whoever sets it (a portable setup, a test) means it, as on Linux.
QString datenOrdner() {
  const QString gesetzt = qEnvironmentVariable("XDG_DATA_HOME");
  if (QDir::isAbsolutePath(gesetzt)) {
    return QDir::cleanPath(gesetzt);
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
