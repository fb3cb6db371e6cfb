// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QStandardPaths>

#include "datei/datenordner.h"

// Qt follows XDG_DATA_HOME itself.
QString datenOrdner() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
