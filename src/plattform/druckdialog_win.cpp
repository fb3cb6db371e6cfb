// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/druckdialog.h"

QString ohneDruckerKeinDruckdialog() {
  return QStringLiteral("In Windows ist kein Drucker eingerichtet.");
}
