// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/einstellungsdatei.h"

// Qt follows XDG_CONFIG_HOME here by itself.
std::unique_ptr<QSettings> kontoEinstellungen(const QString& organisation,
                                              const QString& anwendung) {
  return std::make_unique<QSettings>(organisation, anwendung);
}
