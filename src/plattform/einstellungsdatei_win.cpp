// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include <QDir>

#include "plattform/einstellungsdatei.h"

// Settings go to an INI file only when XDG_CONFIG_HOME holds an absolute path, otherwise to Qt's
// native store.
std::unique_ptr<QSettings> kontoEinstellungen(const QString& organisation,
                                              const QString& anwendung) {
  const QString ordner = qEnvironmentVariable("XDG_CONFIG_HOME");
  // Unset, empty and relative values all fail this test.
  if (!QDir::isAbsolutePath(ordner)) {
    return std::make_unique<QSettings>(organisation, anwendung);
  }
  // With NativeFormat, Qt on Windows would take the path for a registry key.
  return std::make_unique<QSettings>(
      QDir(ordner).filePath(organisation + u'/' + anwendung + QStringLiteral(".conf")),
      QSettings::IniFormat);
}
