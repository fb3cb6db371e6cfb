// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The prozenttrainer authors
#include "plattform/ersatzheim.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "plattform/heimordner.h"

Ersatzheim::Ersatzheim() {
  if (hatHeimordner()) {
    return;
  }
  ordner =
      std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/prozenttrainer-XXXXXX"));
  if (!ordner->isValid()) {
    // Without a writable temporary folder there is no better place; Qt's own stays.
    ordner.reset();
    return;
  }
  // The XDG variables serve QStandardPaths and libraries such as fontconfig; one the user set
  // to a proper (absolute) folder stays theirs.
  struct Ort {
    const char* variable;
    const char* unterordner;
  };
  for (const Ort ort : {Ort{"XDG_CONFIG_HOME", "config"}, Ort{"XDG_CACHE_HOME", "cache"},
                        Ort{"XDG_DATA_HOME", "data"}, Ort{"XDG_STATE_HOME", "state"}}) {
    if (!QDir::isAbsolutePath(qEnvironmentVariable(ort.variable))) {
      vorher.append({ort.variable, qEnvironmentVariableIsSet(ort.variable)
                                       ? std::optional(qgetenv(ort.variable))
                                       : std::nullopt});
      qputenv(ort.variable, QFile::encodeName(ordner->filePath(QLatin1String(ort.unterordner))));
    }
  }
  const QString einstellungen = qEnvironmentVariable("XDG_CONFIG_HOME");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen);
}

Ersatzheim::~Ersatzheim() {
  // A program started in this one's place (starteNeu) makes a folder of its own; ours is gone.
  for (const Vorher& variable : vorher) {
    if (variable.wert) {
      qputenv(variable.variable, *variable.wert);
    } else {
      qunsetenv(variable.variable);
    }
  }
}

QString Ersatzheim::pfad() const {
  return ordner ? ordner->path() : QString();
}

void Ersatzheim::raeumeAuf() {
  if (ordner) {
    ordner->remove();
  }
}

QDir vorschlagsOrdner() {
  return !hatHeimordner() || QDir::home().isRoot() ? QDir::current() : QDir::home();
}
